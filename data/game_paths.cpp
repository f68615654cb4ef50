#include "data/game_paths.h"

std::string game_prefix;
std::string game_path;
bool package_is_folder = false;
std::string program_base_name;
std::string working_folder;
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
}
