// Stand-in until the game-flow commands are built: the menu commands are tried,
// every other id is reported as unsupported and gives 0.
#include "script/commands/command_families.h"
#include "script/script_commands.h"

bool perform_game_command(int id) {
  if (!is_game_command_id(id)) return false;
  if (menu_commands(id)) return true;
  unsupported_command(id);
  return true;
}
