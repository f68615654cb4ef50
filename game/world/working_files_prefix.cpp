#include <unistd.h>

#include "data/debug_log.h"
#include "data/file_prims.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/lump_reader.h"
#include "data/names.h"
#include "data/temp_folder.h"
#include "data/util.h"
#include "game/world/working_files.h"
#include "gfx/boxes.h"
#include "gfx/pages.h"
#include "gfx/sprite_cache.h"
#include "platform/platform.h"

std::string archinym_prefix(const std::string& first_line, const std::string& fallback) {
  std::string line = plat_lower(first_line);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  // The prefix names every file the game reads and writes: only letters, digits, "_" and "-" will do.
  if (line.size() > 8 || !lump_name_allowed(line) || line.find('.') != std::string::npos) return fallback;
  return line;
}

// The prefix rule uses at most 8 characters and a CR LF line end: nothing past
// them is read, however long the file.
constexpr size_t ARCHINYM_READ_MAX = 10;

// The first line of the file, without its line feed, from at most ARCHINYM_READ_MAX
// bytes; too_long when the line goes on past them. False when the file cannot be read.
static bool read_archinym_line(const std::string& path, std::string& line, bool& too_long) {
  FileHandle f(path, FILE_READ);
  if (!f.is_open()) return false;
  char buf[ARCHINYM_READ_MAX];
  size_t got = f.read(buf, sizeof buf);
  line.assign(buf, got);
  size_t lf = line.find('\n');
  too_long = lf == std::string::npos && got == sizeof buf;
  if (lf != std::string::npos) line.resize(lf);
  return true;
}

std::string read_archinym() {
  std::string fallback = plat_lower(stripextension(pathlastpart(game_path)));
  std::string prefix = fallback;
  std::string line;
  bool too_long = false;
  if (read_archinym_line(working_lump("archinym.lmp"), line, too_long)) {
    std::string usable = too_long ? "" : archinym_prefix(line, "");
    if (usable.empty())
      debug("read_archinym: unusable lump prefix in archinym.lmp, using " + fallback);
    else
      prefix = usable;
  }
  game_prefix = plat_path_join(working_folder, prefix);
  window_title_set(read_browse_title(game_path));
  unload_box_borders();
  return prefix;
}

static void copy_file_replacing(const std::string& from, const std::string& to) {
  int in = plat_open_read(from);
  if (in < 0) return;  // a missing lump leaves no working copy
  int fd = plat_open_write_nofollow(to, true);
  if (fd < 0) {
    ::close(in);
    debug("copy_enemy_formation_tmp: cannot write " + to);
    return;
  }
  bool ok = plat_copy_fd(in, fd);
  ::close(in);
  ::close(fd);
  if (!ok) debug("copy_enemy_formation_tmp: cannot write " + to);
}

void copy_enemy_formation_tmp() {
  copy_file_replacing(game_lump(".dt1"), temp_folder + "dt1.tmp");
  copy_file_replacing(game_lump(".for"), temp_folder + "for.tmp");
}

void load_map_backdrop() {
  int n = gen[GEN_TEXTBOX_BACKDROP] != 0 ? gen[GEN_TEXTBOX_BACKDROP] : gen[GEN_SCRIPT_BACKDROP];
  if (n == 0) return;
  Frame* page = page_frame(3, "load_map_backdrop");
  if (!page) return;
  loadpage(game_lump(".mxs"), n - 1, page);
}

void delete_working_files() { delete_working_files_in(working_folder, temp_folder, package_is_folder); }
