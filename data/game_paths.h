// Paths and choices of the run that many modules build file names from, set
// while a package is opened.
#pragma once

#include <string>

// The working folder plus the package's lump prefix: lump files are game_prefix + ".gen" and so on.
extern std::string game_prefix;
// The ".rpg" file or ".rpgdir" folder being played.
extern std::string game_path;
// The package is a folder played in place (its lumps are the working files).
extern bool package_is_folder;
// The program's file name without folder or extension.
extern std::string program_base_name;
// The folder the package is unpacked into (the package folder itself when played in place).
extern std::string working_folder;
// The saved-game file of the package.
extern std::string save_file;
// The package came from the command line or the program's name (leaving it ends the program).
extern bool package_given;

// On leaving a package: every path empty and both choices false.
void game_paths_reset();
