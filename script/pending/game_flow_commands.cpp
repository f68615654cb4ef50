// Stand-in until the game-flow and menu commands are built: each is reported
// as unsupported and gives 0.
#include "script/script_commands.h"

bool perform_game_command(int id) {
  if (!is_game_command_id(id)) return false;
  unsupported_command(id);
  return true;
}
