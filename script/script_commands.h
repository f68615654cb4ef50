// The command dispatch chain: every command node reaches game_commands, which
// performs the command on command_args and leaves its value in script_result.
#pragma once

#include <string>

// Performs command id; the stepper calls it once the node's arguments are evaluated.
void game_commands(int id);
// The display name of a script command.
std::string command_name(int id);
