// Paths and choices of the run that many modules build file names from, set
// while a package is opened, and the one lookup through which every lump of the
// package is found.
#pragma once

#include <string>
#include <vector>

// The folder the package's lumps are in: the run's "playing.tmp" for a lumped
// package, the package folder itself for one played in place.
extern std::string working_folder;
// The working folder plus the package's lump prefix: lump files are game_prefix + ".gen" and so on.
extern std::string game_prefix;

// The file of the lump game_prefix + ext (ext with its dot, ".gen"), in the letter case the folder holds it.
std::string game_lump(const std::string& ext);
// The file of the lump `name` ("binsize.bin") of the working folder, in the letter case the folder holds it.
std::string working_lump(const std::string& name);
// Both give the path as asked when no file matches, so that a saver creates that name.
// A file the script lump may hold too ("lookup1.bin", "plotscr.lst"): the package's
// own lump when it has one, else the copy unpacked into the temporary folder, else
// working_lump(name).
std::string script_lump(const std::string& name);

// Files this run created in the working folder (full paths), oldest first.
extern std::vector<std::string> created_working_files;
// Call just before creating a working file at path: remembers it when nothing is there yet.
void note_working_file(const std::string& path);

// The ".rpg" file or ".rpgdir" folder being played.
extern std::string game_path;
// The package is a folder played in place (its lumps are the working files).
extern bool package_is_folder;
// The program's file name without folder or extension.
extern std::string program_base_name;
// The saved-game file of the package.
extern std::string save_file;
// The package came from the command line or the program's name (leaving it ends the program).
extern bool package_given;

// On leaving a package: every path empty, both choices false, no working file noted.
void game_paths_reset();
