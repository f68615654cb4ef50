// Which game package to play, which folder becomes current, and where the
// saved game goes.
#pragma once

#include <string>
#include <vector>

// A command-line entry that names nothing playable, as typed, and why.
struct RefusedEntry {
  std::string path;
  std::string reason;
};

struct PackageChoice {
  bool found = false;
  std::string game_path;       // the ".rpg" file or ".rpgdir" folder
  std::string working_folder;  // set only for a folder played in place
  bool package_given = false;  // from the command line or the program's name
  bool package_is_folder = false;
  std::vector<RefusedEntry> refused;  // the entries looked at that could not be played
};

// The command-line arguments from index 1 on, then a package named like the
// program beside it (never for a program named "game"). Relative arguments are
// taken in current_folder. Returns found = false when the browser must choose;
// either way lists the entries it passed over.
PackageChoice choose_package(const std::vector<std::string>& cmdline_files, const std::string& current_folder,
                             const std::string& program_folder, const std::string& program_base_name);

// The package's folder when a file can be created there, else the program's
// folder when writable, else the documents folder.
std::string choose_current_folder(const std::string& game_path, const std::string& program_folder,
                                  const std::string& documents_folder);

// The saved-game file: the package path with ".sav" for its extension, or the
// same name in the documents folder when the package's folder is not writable.
std::string choose_save_file(const std::string& game_path, const std::string& documents_folder);

// True when a folder holds "archinym.lmp" (in any letter case).
bool folder_is_package(const std::string& folder);
