// The per-run temporary folder, and copying one lump out of a package of
// either form (lumped archive or package folder).
#pragma once

#include <ctime>
#include <string>

#include "data/lumps.h"

// The per-run temporary folder, ending with "/"; set when a package opens.
extern std::string temp_folder;

// At start-up: creates and returns a new per-run folder, ending with "/", named
// "veldaris" + yyyymmddhhmmss + "." + 0..999 + ".tmp" inside the first writable
// of "TEMP", "TMP", "TMPDIR", "/tmp" and the program folder. It is made with
// mode 0700 and never an existing one. When nothing works it logs and returns
// a name under "/tmp" that it could not create.
std::string find_temp_folder();

// Copies the lump of a package into the folder as a file of the same name: an
// archive through unlump_matching (wildcards honoured), a package folder by a
// file copy, skipped when only_if_present is set and the lump is missing.
// Returns how it ended (a lump missing from a folder is UNLUMP_OK).
UnlumpResult extract_package_lump(const std::string& package, const std::string& lump, const std::string& folder,
                                  bool only_if_present);

// A whole number 0..n-1 for file names, from a source of its own: the game's
// generator is re-seeded with a fixed value at times and would repeat names.
int temp_random_below(int n);

// Tests: replaces the wall clock of the folder names (nullptr: the real one).
using TempFolderClock = std::time_t (*)();
void temp_folder_set_clock(TempFolderClock clock);
