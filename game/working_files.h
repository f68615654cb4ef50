// The working files of a game: the lump prefix, the working copies, and their
// removal when a game ends.
#pragma once

#include <string>

// Deletes the regular files of the working folder (only its ".tmp" and ".bmd"
// files when the package is a folder played in place) and of the temporary
// folder. Links are removed, never followed; folders stay.
void delete_working_files_in(const std::string& working, const std::string& temp, bool package_is_folder);
