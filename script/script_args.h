// Range checks of script command arguments, and error reports from code that
// scripts and the engine share.
#pragma once

#include <string>

// -1 when min <= value <= max; otherwise reports "<context>: invalid <what> <value>"
// (to the script error reporter at level 4, or the debug log) and gives 0.
int check_script_arg(int value, int min, int max, const std::string& what, const std::string& context,
                     bool script_error);
// The id of the script command being executed, -1 when no command node runs.
int running_command();
// Sends a message to the debug log outside scripts, else (prefixed with the running
// command's name) to the script error reporter at the level.
void report_script_error(std::string& message, int level);

// The shared checks of command arguments: true when the value is acceptable,
// otherwise the level-4 report "<command>: invalid <what> <value>" and false.
bool valid_item_slot(int slot);  // 0 .. last_inventory_slot()
bool valid_item_id(int id);      // 0 .. gen[82]
bool valid_hero_party_slot(int slot, int minimum = 0);  // minimum .. 40
bool valid_plotstring_id(int id);                        // 0 .. 31
bool valid_formation_id(int id);                         // 0 .. gen[37]
bool valid_formation_slot(int formation, int slot);      // and 0 .. 7
