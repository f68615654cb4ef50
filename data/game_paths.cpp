#include "data/game_paths.h"

#include <algorithm>

#include "data/temp_folder.h"
#include "platform/platform.h"

std::string working_folder;
std::string game_prefix;
std::vector<std::string> created_working_files;

// A folder made on another system may hold its lumps in any letter case: the exact
// name costs one stat, the folder is scanned only when that name is missing.
std::string game_lump(const std::string& ext) { return plat_resolve_case(game_prefix + ext); }

std::string working_lump(const std::string& name) { return plat_find_case_insensitive(working_folder, name); }

std::string script_lump(const std::string& name) {
  std::string own = working_lump(name);
  if (plat_is_file(own) || temp_folder.empty()) return own;
  std::string unpacked = plat_path_join(temp_folder, name);
  return plat_is_file(unpacked) ? unpacked : own;
}

void note_working_file(const std::string& path) {
  if (plat_exists_nofollow(path)) return;  // the user's file, or one already noted
  if (std::find(created_working_files.begin(), created_working_files.end(), path) == created_working_files.end())
    created_working_files.push_back(path);
}

std::string game_path;
bool package_is_folder = false;
std::string program_base_name;
std::string save_file;
bool package_given = false;

void game_paths_reset() {
  game_prefix.clear();
  game_path.clear();
  package_is_folder = false;
  program_base_name.clear();
  working_folder.clear();
  save_file.clear();
  package_given = false;
  created_working_files.clear();
}
