// The working files of a game: the lump prefix, the working copies, and their
// removal when a game ends.
#pragma once

#include <string>

// Deletes the regular files of the working folder and of the temporary folder;
// of a package folder played in place, only the files this run noted as created
// there (note_working_file), never the user's own. Links are removed, never
// followed; folders stay. The notes of the working folder are dropped.
void delete_working_files_in(const std::string& working, const std::string& temp, bool package_is_folder);

// When a package opens and at each title: game_prefix := the working folder +
// the first line of "archinym.lmp" (lower case; at most its first 10 bytes are
// read) when it is a plain lump name of at most 8 characters, else + the
// package's lower-cased file name without extension; shows the package title
// in the window and frees the box borders.
// Returns the prefix name it chose.
std::string read_archinym();
// The lump prefix from the first line of "archinym.lmp" when that line is usable
// (1 to 8 lower-case letters, digits, "_" and "-" after lower-casing), else the fallback.
std::string archinym_prefix(const std::string& first_line, const std::string& fallback);
// At each title: copies the enemy and formation lumps to "dt1.tmp" and "for.tmp"
// in the temporary folder (a missing lump leaves no copy).
void copy_enemy_formation_tmp();
// Loads the text-box backdrop (gen 58), else the script backdrop (gen 50), into
// page 3; page 3 keeps what it had when neither is set.
void load_map_backdrop();
// delete_working_files_in for the run's working and temporary folders.
void delete_working_files();
