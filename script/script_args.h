// Range checks of script command arguments, and error reports from code that
// scripts and the engine share.
#pragma once

#include <string>

// -1 when min <= value <= max; otherwise reports "<context>: invalid <what> <value>"
// (to the script error reporter at level 4, or the debug log) and gives 0.
int check_script_arg(int value, int min, int max, const std::string& what, const std::string& context,
                     bool script_error);
// Sends a message to the debug log outside scripts, else (prefixed with the running
// command's name) to the script error reporter at the level.
void report_script_error(std::string& message, int level);
