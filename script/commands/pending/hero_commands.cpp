// Stand-in until the hero and party commands are built: no rank names a hero,
// and each command is reported as unsupported.
#include "script/commands/command_families.h"
#include "script/script_commands.h"

int rank_to_hero(int) { return -1; }

bool hero_commands(int id) {
  if (!is_hero_command_id(id)) return false;
  unsupported_command(id);
  return true;
}
