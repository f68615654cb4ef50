// Stand-in until the npc commands are built: each is reported as unsupported
// and gives 0.
#include "script/commands/command_families.h"
#include "script/script_commands.h"

bool npc_commands(int id) {
  if (!is_npc_command_id(id)) return false;
  unsupported_command(id);
  return true;
}
