/*
 * Works out a game's lump prefix and reaches the game's files through it. read_archinym sets
 * game_prefix, from which the formation copies and the map backdrop build their paths, so it has
 * to run before them. The copies go to the temporary folder, which delete_working_files passes on
 * for clearing along with the working folder.
 */
#include <unistd.h>

#include <fstream>

#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/lump_reader.h"
#include "data/names.h"
#include "data/temp_folder.h"
#include "data/util.h"
#include "game/working_files.h"
#include "gfx/boxes.h"
#include "gfx/pages.h"
#include "gfx/sprite_cache.h"
#include "platform/platform.h"

std::string archinym_prefix(const std::string& first_line, const std::string& fallback) {
  std::string line = plat_lower(first_line);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  // The prefix names every file the game reads and writes: only a plain lump name will do.
  if (line.size() > 8 || !lump_name_allowed(line)) return fallback;
  return line;
}

std::string read_archinym() {
  std::string fallback = plat_lower(stripextension(pathlastpart(game_path)));
  std::string prefix = fallback;
  std::string archinym = plat_find_case_insensitive(working_folder, "archinym.lmp");
  std::ifstream in(archinym, std::ios::binary);
  if (in) {
    std::string line;
    std::getline(in, line);
    prefix = archinym_prefix(line, fallback);
    // The line is cut at its CR first, so a CR LF ending alone logs nothing.
    if (prefix != plat_lower(line.substr(0, line.find('\r'))))
      debug("read_archinym: unusable lump prefix in archinym.lmp, using " + fallback);
  }
  game_prefix = plat_path_join(working_folder, prefix);
  window_title_set(read_browse_title(game_path));
  unload_box_borders();
  return prefix;
}

static void copy_file_replacing(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return;  // a missing lump leaves no working copy
  int fd = plat_open_write_nofollow(to, true);
  if (fd < 0) {
    debug("copy_enemy_formation_tmp: cannot write " + to);
    return;
  }
  std::vector<char> buf(65536);
  bool ok = true;
  while (ok && in) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    // The last read may fill only part of the buffer and fail the stream, so the count decides
    // what is written: 70000 bytes go out as 65536 and then 4464.
    std::streamsize n = in.gcount();
    if (n > 0) ok = lump_write_all(fd, buf.data(), static_cast<size_t>(n));
  }
  ::close(fd);
  if (!ok) debug("copy_enemy_formation_tmp: cannot write " + to);
}

void copy_enemy_formation_tmp() {
  copy_file_replacing(plat_resolve_case(game_prefix + ".dt1"), temp_folder + "dt1.tmp");
  copy_file_replacing(plat_resolve_case(game_prefix + ".for"), temp_folder + "for.tmp");
}

void load_map_backdrop() {
  // The text box backdrop wins over the script's. Either number is stored plus one: 5 loads record
  // 4, and 0 in both leaves page 3 as it is.
  int n = gen[GEN_TEXTBOX_BACKDROP] != 0 ? gen[GEN_TEXTBOX_BACKDROP] : gen[GEN_SCRIPT_BACKDROP];
  if (n == 0) return;
  Frame* page = page_frame(3, "load_map_backdrop");
  if (!page) return;
  loadpage(game_prefix + ".mxs", n - 1, page);
}

void delete_working_files() { delete_working_files_in(working_folder, temp_folder, package_is_folder); }
