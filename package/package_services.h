// What start-up calls in the package browser, which arrives with its module.
#pragma once

#include <string>

// The file browser; returns the chosen path, empty when the player cancels.
std::string browse_files(int kind, const std::string& start_folder, const std::string& mask,
                         const std::string& temp_folder, int fade_in_countdown, const std::string& help_key);
