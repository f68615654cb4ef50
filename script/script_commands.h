// The command dispatch chain: every command node reaches game_commands, which
// hands the id to the one dispatcher that owns it; that dispatcher performs the
// command on command_args and leaves its value in script_result.
#pragma once

#include <string>

// Performs command id; the stepper calls it once the node's arguments are evaluated.
// Ids no dispatcher owns do nothing and give 0.
void game_commands(int id);
// The display name of a script command: "commands.bin", the built-in table, else "cmd" + id.
std::string command_name(int id);
// Forgets the cached names (a package's "commands.bin" may differ).
void command_names_reset();

// Which dispatcher owns an id; the sets are disjoint.
bool is_game_command_id(int id);
bool is_npc_command_id(int id);
bool is_common_command_id(int id);
bool is_position_command_id(int id);
bool is_hero_command_id(int id);

// The dispatchers after game_commands, tried in this order. Each performs only
// its own ids and returns whether it did.
bool perform_game_command(int id);  // the game-flow and menu commands
bool npc_commands(int id);
bool common_commands(int id);
bool position_commands(int id);
bool hero_commands(int id);

// A command family not built yet: the command is reported (once per id) and gives 0.
void unsupported_command(int id);
// Start-up, leaving a package, tests: no command reported yet.
void unsupported_commands_reset();
