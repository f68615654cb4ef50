// The common dispatcher: the families that share it, then the ids whose family
// is not built yet.
#include "script/commands/command_families.h"
#include "script/script_commands.h"

bool common_commands(int id) {
  if (!is_common_command_id(id)) return false;
  if (wait_and_switch_commands(id) || tag_money_item_commands(id) || audio_palette_commands(id) ||
      plotstring_commands(id) || global_clock_timer_commands(id) || walking_party_commands(id))
    return true;
  if (slice_tree_commands(id) || slice_content_commands(id)) return true;
  if (input_commands(id) || enemy_formation_commands(id)) return true;
  unsupported_command(id);
  return true;
}
