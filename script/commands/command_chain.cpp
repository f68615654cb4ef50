// The order the dispatchers are tried in.
#include "script/commands/command_families.h"

void perform_command(int id) {
  if (perform_game_command(id)) return;
  if (npc_commands(id)) return;
  if (common_commands(id)) return;
  if (position_commands(id)) return;
  hero_commands(id);
}
