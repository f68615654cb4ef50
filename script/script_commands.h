// The command dispatch chain: every command node reaches game_commands, which
// hands the id to the one dispatcher that owns it (the command families above);
// that dispatcher performs the command on command_args and leaves its value in
// script_result.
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

// The command families live above the menus and the battle, which they use:
// start-up installs the routine that hands an id to its dispatcher
// (script/commands/command_families.h). None installed: every command gives 0.
void set_command_performer(void (*perform)(int id));

// A command family not built yet: the command is reported (once per id) and gives 0.
void unsupported_command(int id);
// Start-up, leaving a package, tests: no command reported yet.
void unsupported_commands_reset();
