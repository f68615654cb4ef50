// What start-up calls in the package browser, the upgrade and the version
// warning. Those screens arrive with their module.
#pragma once

#include <string>

// The file browser; returns the chosen path, empty when the player cancels.
std::string browse_files(int kind, const std::string& start_folder, const std::string& mask,
                         const std::string& temp_folder, int fade_in_countdown, const std::string& help_key);
// Brings the unpacked package up to the current format; may change the font.
void upgrade_package(int* font);
// Warns about a package of another format version.
void warn_package_version(int version, int gen95);
