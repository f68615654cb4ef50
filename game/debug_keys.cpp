#include "game/debug_keys.h"

int walk_through_walls = 0;
std::string debug_speed_text;
int tag_debugger_on = 0;
int npc_debug_on = 0;

void debug_keys_reset() {
  walk_through_walls = 0;
  debug_speed_text.clear();
  tag_debugger_on = 0;
  npc_debug_on = 0;
}
