/*
 * Walks the program's arguments once, treating those that begin with a dash as options and keeping
 * the rest in cmdline_files. An option passes along a chain of handlers, each answering how many
 * arguments it used; 0 hands it to the next one, and the final count moves the walk forward. An
 * option that no handler takes is kept in cmdline_files as well. Relative folders are resolved
 * against start_folder, so that has to be set before the walk.
 */
#include "game/command_line.h"

#include <cstdio>
#include <cstdlib>

#include "data/debug_log.h"
#include "data/util.h"
#include "gfx/backends/backend.h"
#include "platform/platform.h"
#include "script/script_services.h"

std::vector<std::string> cmdline_files(1);
std::string start_folder;

// Cuts the prefix from the caller's own string, so a caller that still needs the typed form passes
// a copy. Both "-log" and "--log" become "log"; a lone "-" becomes an empty name and still counts
// as an option.
int option_prefix_test(std::string& text) {
  if (text.empty() || text[0] != '-') return 0;
  text.erase(0, text.size() > 1 && text[1] == '-' ? 2 : 1);
  return -1;
}

std::string absolute_folder_path(const std::string& path, bool add_slash) {
  std::string result = plat_is_absolute(path) ? path : start_folder + "/" + path;
  if (add_slash && (result.empty() || result.back() != '/')) result += '/';
  return result;
}

std::string version_text() {
  return "rpgplayer game player, version 1.0, gfx_sdl gfx_px music_sdl Linux\n"
         "Copyright the authors of this player.\n"
         "This program is free software; see the licence that came with it.\n"
         "The source code is kept with the program's distribution.\n"
         "The copyright and licence of game data vary from game to game.\n";
}

// The backends this run could load, in the order they are tried.
static std::string available_backends() {
  std::string names;
  for (const GfxBackendInfo* entry : backend_order)
    if (backend_available(entry)) names += std::string(entry->name) + " ";
  return names;
}

std::string help_text() {
  std::string t =
      "-? -help            Display this help screen\n"
      "-v -version         Show version and build info\n"
      "-log foldername     Log debug messages to a specific folder\n"
      "-gfx backendname    Select graphics backend. This build supports:\n"
      "                      " + available_backends() + " (tried in that order)\n"
      "-f -fullscreen      Start in full-screen mode if possible\n"
      "-w -windowed        Start in windowed mode (default)\n";
  t += " Backend-specific options for gfx_" + gfx_backend_name + ": (use -gfx to see others)\n";
  if (gfx_describe_options) {
    const char* own = gfx_describe_options();
    // A library backend may end its lines with CR LF; lines here end with LF alone.
    if (own) t += removechars(own, "\r");
  }
  t += "\n";
  return t;
}

int version_help_log_options(const std::string& option, const std::string& value) {
  if (option == "v" || option == "version") {
    show_text_and_exit(version_text(), 0);
    return 1;
  }
  if (option == "?" || option == "help") {
    show_text_and_exit(help_text(), 0);
    return 1;
  }
  if (option == "log") {
    std::string folder = absolute_folder_path(value, true);
    if (plat_is_dir(folder) && plat_folder_writable(folder)) {
      log_folder = folder;
      return 2;
    }
    show_text_and_exit("log dir \"" + folder + "\" is not valid.\na valid argument to -log must be a writable folder that exists.", 1);
    return 2;
  }
  return 0;
}

int parse_errlvl_option(const std::string& option, const std::string& value) {
  if (option != "errlvl") return 0;
  // Text that is not an integer is left for the walk: "-errlvl foo" uses up only the option, and
  // foo is then looked at as an argument of its own.
  if (!isintstring(value)) return 1;
  error_suppression_level = parseintdefault(value, 4);
  return 2;
}

// Asks the handlers in order; the count of arguments the first taker used.
static int take_option(const std::string& opt, const std::string& value) {
  // The backend handlers are asked first, so a name they claim does not reach the handlers of this
  // file.
  int used = backend_option(opt, value);
  if (used == 0 && gfx_setoption) used = gfx_setoption(opt.c_str(), value.c_str());
  if (used == 0) used = version_help_log_options(opt, value);
  if (used == 0) used = parse_errlvl_option(opt, value);
  // A backend may answer with any int. Anything outside 0 to 2, such as -1 or 3, counts as the
  // option alone, so the walk cannot step backwards or jump past unread arguments.
  return used < 0 || used > 2 ? 1 : used;
}

void parse_command_line(int argc, char** argv) {
  for (int i = 1; i < argc;) {
    std::string arg = argv[i] ? argv[i] : "";
    // An empty argument is skipped; it does not end the walk.
    if (arg.empty()) {
      ++i;
      continue;
    }
    int used = 0;
    std::string opt = arg;
    if (option_prefix_test(opt)) {
      std::string value = i + 1 < argc && argv[i + 1] ? argv[i + 1] : "";
      // The prefix test changes its argument, so a copy is probed and value keeps its dash until
      // it is judged.
      std::string probe = value;
      bool has_value = i + 1 < argc;
      if (option_prefix_test(probe)) {
        value.clear();
        has_value = false;
      }
      used = take_option(opt, value);
      // A missing value, or one that is itself an option, is never skipped over.
      if (used == 2 && !has_value) used = 1;
    }
    if (used == 0) {
      // Stores arg rather than opt, so an option nobody took keeps its dash. Setting used to 1 is
      // also what keeps the loop moving.
      cmdline_files.push_back(arg);
      used = 1;
    }
    i += used;
  }
}
