/*
 * Runs one game package after another: open_package sets up and loads one, play_package goes
 * between title and game until either asks to leave, and leave_package clears up. The steps of
 * open_package pass their results on through globals, so their order matters: the chosen game_path
 * and working_folder decide where lumps are unpacked, and the general data in gen is read by later
 * steps. A package from the browser leads back to the browser, while one named on the command line
 * or by the program's name ends the program when it is left.
 */
#include "game/package_loop.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "data/bsave.h"
#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "game/game_state.h"
#include "gfx/layer_tilesets.h"
#include "data/lumps.h"
#include "data/names.h"
#include "gfx/screen_fades.h"
#include "data/temp_folder.h"
#include "data/tilemap.h"
#include "data/uicolors.h"
#include "data/util.h"
#include "data/wordstack.h"
#include "game/call_trace.h"
#include "game/command_line.h"
#include "game/world/current_map.h"
#include "gfx/text_entry.h"
#include "game/exit.h"
#include "game/general_data_load.h"
#include "game/main.h"
#include "game/world/map_slices.h"
#include "game/package_choice.h"
#include "game/world/textbox_state.h"
#include "game/tick.h"
#include "game/title.h"
#include "game/world/working_files.h"
#include "gfx/audio/audio.h"
#include "gfx/backends/backend.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/pal16.h"
#include "gfx/palette.h"
#include "gfx/sprite_cache.h"
#include "gfx/timing.h"
#include "package/browser.h"
#include "data/documents.h"
#include "package/upgrade.h"
#include "package/version_warning.h"
#include "platform/platform.h"
#include "script/script_services.h"
#include "slices/slice.h"

// Holds the built-in font first, then the package's own, which open_package loads over it.
int font_data[1025];

static std::string program_argv0;
static int errlvl_option = 0;  // the "errlvl" option's level; 0 none

// Call this once the command line has been read: it keeps the option's level, because open_package
// overwrites error_suppression_level for each game.
void package_loop_init(const std::string& argv0) {
  program_argv0 = argv0;
  errlvl_option = error_suppression_level;
}

// The program's path and the errlvl option are kept, since the next pass needs them again.
void package_loop_reset() { std::fill(std::begin(font_data), std::end(font_data), 0); }

// Steps 1 to 6: a clean working folder and the built-in look.
static void prepare_pass() {
  if (!plat_is_dir(temp_folder)) plat_makedir(temp_folder, 0700);
  // Set again on every pass, because choose_game may have pointed working_folder at a package
  // folder. The clean-up below then works on playing.tmp and not on that package.
  working_folder = plat_path_join(temp_folder, "playing.tmp");
  program_base_name = stripextension(pathlastpart(program_argv0));
  if (plat_is_dir(working_folder))
    delete_working_files_in(working_folder, temp_folder, false);
  else
    plat_makedir(working_folder, 0700);
  for (int j = 0; j <= 1; ++j) joystick_available[j] = joystick_read(joystick_config, j);
  draw_page = 1;
  view_page = 0;
  tick_ms = 55;
  current_song = -1;
  gen[GEN_JOY_CALIBRATED] = 0;
  load_default_master_palette(master_palette);
  LoadUIColors(uicolors, -1);
  // font_data must be filled before fonts_from_bitmap builds the fonts from it.
  getdefaultfont(font_data);
  window_title_set("V.E.L.DAR.I.S");
  fonts_from_bitmap(font_data);
  build_key_chars();
  mouse_show();
  default_controls();
  // Both must be cleared here: a choice in the browser never sets package_given, and sets
  // package_is_folder only for a folder.
  package_given = false;
  package_is_folder = false;
}

// Said where the one who typed the command sees it, and kept in the log.
static void report_unplayable(const std::string& path, const std::string& reason) {
  std::fprintf(stderr, "%s: cannot be played: %s\n", path.c_str(), reason.c_str());
  std::fflush(stderr);
  debug("open_package: " + path + " cannot be played: " + reason);
}

// Step 7: the command line, the program's name, else the browser.
static void choose_game() {
  PackageChoice c = choose_package(cmdline_files, plat_current_folder(), plat_program_folder(), program_base_name);
  // Refused entries are reported even when another package was found.
  for (const RefusedEntry& r : c.refused) report_unplayable(r.path, r.reason);
  if (c.found) {
    game_path = c.game_path;
    package_given = c.package_given;
    package_is_folder = c.package_is_folder;
    // For a .rpg file working_folder stays at playing.tmp, where unpack_game puts the lumps.
    if (c.package_is_folder) working_folder = c.working_folder;
    return;
  }
  trace_step("browse_files");
  std::string start_in_last_folder;
  int fade_in_countdown = 1;
  game_path = browse_files(7, start_in_last_folder, "*.rpg", temp_folder, fade_in_countdown, "browse_rpg");
  if (game_path.empty()) {
    debug("no game package to play");
    // Nothing named on the command line could be played: that is an error.
    exit_program(false, c.refused.empty() ? 0 : 1);
  }
  if (plat_is_dir(game_path)) {
    package_is_folder = true;
    working_folder = game_path;
  }
}

static void loading_notice() {
  // The box goes over what the browser left on the screen; with no browser before it, the palette
  // is set instead.
  if (!package_given)
    edgeboxstyle(4, 3, 312, 14, 0, view_page, false, false);
  else
    master_palette_set(master_palette);
  text_draw_edged("Loading...", center_text_x("Loading...", 160), 6, uicolors[UI_TEXT], view_page);
  page_present(view_page);
}

// The log so far is closed before it is archived; the lines after that head the game's own log.
static void restart_log_for_game() {
  end_debug_log();
  archive_debug_log();
  debug_minor(game_version_banner());
  debug_minor("Runtime info: " + backend_info + "  " + music_backend_info);
  debug_minor("Playing game " + pathlastpart(game_path) + " (" + read_browse_title(" ") + ") " + date_time_text());
}

// A package that could not be unpacked whole is not played on as if nothing happened.
static void unpack(const std::string& archive, const std::string& folder) {
  UnlumpResult r = unlump_all(archive, folder);
  if (r != UNLUMP_OK) fatal_error("could not unpack " + archive);
}

// Why a package named on the command line (or by the program's name) is no
// package at all; "" when it may be played. A damaged one that yields lumps is
// left to the fatal-error screen, as it is when chosen in the browser.
static std::string not_a_package(UnlumpResult r) {
  if (r == UNLUMP_UNREADABLE) return "the file cannot be read";
  if (lumpfile_has_match(game_path, "")) return "";
  // Reached only when no lump matched; the result tells a file of another kind from an archive
  // with nothing in it.
  return r == UNLUMP_CORRUPT ? "it is not a lumped game package" : "it holds no lumps, so it is not a game package";
}

// Step 11.
static void unpack_game() {
  UnlumpResult r = unlump_all(game_path, working_folder);
  // A package that was named rather than browsed to gets a message on stderr and exit code 1 when
  // it is no package at all. Other failures, and every failure after the browser, go to
  // fatal_error.
  if (package_given) {
    std::string problem = not_a_package(r);
    if (!problem.empty()) {
      report_unplayable(game_path, problem);
      exit_program(false, 1);
    }
  }
  if (r != UNLUMP_OK) fatal_error("could not unpack " + game_path);
}

void open_package() {
  trace_step("prepare");
  prepare_pass();
  trace_step("choose package");
  choose_game();
  // The current folder and the save file both follow from game_path, so the choice must be made
  // before this.
  plat_change_folder(choose_current_folder(game_path, plat_program_folder(), documents_folder));
  save_file = choose_save_file(game_path, documents_folder);
  trace_step("loading notice");
  loading_notice();
  // A package folder is read where it lies, so there is nothing to unpack.
  if (!package_is_folder) {
    trace_step("unlump_all");
    unpack_game();
  }
  restart_log_for_game();
  trace_step("read_archinym");
  read_archinym();
  std::string font = game_lump(".fnt");
  trace_step("loadbsave font");
  loadbsave(font, font_data, "font missing from " + game_prefix);
  trace_step("load_general_data");
  // Comes before the steps below that read the format version and the error level from gen.
  load_general_data();
  trace_step("upgrade_package");
  upgrade_package(font_data);
  std::string hsp = game_lump(".hsp");
  // Scripts are optional. They are unpacked into temp_folder rather than working_folder, which may
  // be the player's own package folder.
  if (plat_is_file(hsp)) {
    trace_step("unlump scripts");
    unpack(hsp, temp_folder);
  }
  fade_out(0, 0, 0);
  fade_in_pending = 1;
  trace_step("warn_package_version");
  warn_package_version(gen[GEN_FORMAT_VERSION], gen[GEN_FORMAT_VERSION]);
  // Built a second time because font_data now holds the package's font in place of the built-in
  // one.
  fonts_from_bitmap(font_data);
  trace_step("load_zone_rates");
  load_zone_rates();
  trace_step("load_global_strings");
  load_global_strings();
  load_stat_names(stat_names);
  // The command-line option wins. Otherwise the package's value is one higher than the level: 3
  // gives 2, while 0 gives -1 and is held to 0.
  error_suppression_level = errlvl_option != 0 ? errlvl_option : clampint(gen[GEN_ERROR_LEVEL] - 1, 0, 5);
  // No script is running. New scripts start at current_script_index + 1, so the first one takes
  // index 0.
  current_script_index = -1;
  scripts_loaded_count = 0;
  script_words_cached = 0;
  trace_step("killscripts_and_cache");
  killscripts_and_cache();
  script_name_cache_clear();
  // Freed before it is set up, so that a second package does not start on the first one's stack.
  wordstack_free();
  wordstack_init();
  trace_step("SetupGameSlices");
  SetupGameSlices();
  reset_flag = 0;
}

void play_package() {
  for (;;) {
    if (title_pass() == TITLE_LEAVE) return;
    // Any other result goes round to the title again with the same package still open.
    if (tick_loop() == TICK_LEAVE) return;
  }
}

void leave_package() {
  trace_step("leave package");
  game_state_reset_all();
  // For a given package the program ends here, so the steps below serve only the return to the
  // browser.
  if (package_given) exit_program(true);
  delete_working_files();
  fade_out(0, 0, 0);
  stop_song();
  for (int p = 0; p <= 3; ++p) page_clear(p, -1);
  SliceDebugReport(0);
  game_paths_reset();
}

// Has no way out of its own: the program ends inside one of the three calls, for example when the
// browser returns no package.
void package_loop() {
  for (;;) {
    open_package();
    play_package();
    leave_package();
  }
}
