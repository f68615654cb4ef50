// The game dispatcher: the families that share it, then the ids whose family
// is not built yet.
#include "script/commands/command_families.h"
#include "script/script_commands.h"

bool perform_game_command(int id) {
  if (!is_game_command_id(id)) return false;
  if (flow_commands(id) || map_tile_commands(id) || equip_hero_commands(id) || screen_save_commands(id) ||
      menu_commands(id))
    return true;
  unsupported_command(id);
  return true;
}
