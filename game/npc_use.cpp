// Using NPCs and the on-key trigger.
#include "game/npc_use.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include "data/debug_log.h"
#include "data/npcs.h"
#include "data/tags.h"
#include "game/hero_movement.h"
#include "game/world/current_map.h"
#include "game/world/inventory.h"
#include "game/npc_movement.h"
#include "game/world/tag_caches.h"
#include "game/textbox_show.h"
#include "game/world/textbox_state.h"
#include "game/vehicles.h"
#include "game/world/npc_state.h"
#include "game/world/walls.h"
#include "gfx/controls.h"
#include "gfx/input.h"
#include "script/script_services.h"

namespace {

constexpr int TILE = 20;
constexpr int WAITING = 1;           // a script instance's state while it waits
constexpr int WAIT_FOR_KEY = 9;      // the command it waits on

int sign(int v) { return (v > 0) - (v < 0); }

// Whether instance npc answers a use at pixel x, y. One part-way through a
// step along one axis also answers for the tile it is heading to, and for the
// tile it is leaving, to which it then walks back.
bool answers_at(NPCInstance& npc, int x, int y) {
  if (npc.x == x && npc.y == y) return true;
  bool off_x = npc.x % TILE != 0, off_y = npc.y % TILE != 0;
  if (off_x == off_y) return false;
  int dx = npc.x - npc.xgo, dy = npc.y - npc.ygo;
  confine_to_map(dx, dy, TILE);
  if (dx == x && dy == y) return true;
  if (dx + TILE * sign(npc.xgo) != x || dy + TILE * sign(npc.ygo) != y) return false;
  npc.xgo = -sign(npc.xgo) * (TILE - std::abs(npc.xgo));
  npc.ygo = -sign(npc.ygo) * (TILE - std::abs(npc.ygo));
  return true;
}

// The first shown NPC that answers at x, y, or -1; with the key, NPCs used by
// stepping on them do not answer, and neither does the ridden vehicle.
int find_npc_at(int cause, int x, int y) {
  for (int n = 0; n < NPC_MAP_PLACEMENTS; ++n) {
    NPCInstance& npc = npc_instances[n];
    const NPCType* def = npc_type_of(npc);
    if (!def || (vehicle_state.active && n == vehicle_state.npc)) continue;
    if (cause == USE_BY_KEY && def->activation == NPC_STEP_ON) continue;
    if (answers_at(npc, x, y)) return n;
  }
  return -1;
}

}  // namespace

void use_npc(int cause, int x, int y) {
  if (cause == USE_BY_KEY) {
    x = caterpillar_x[0];
    y = caterpillar_y[0];
    step_and_wrap(x, y, caterpillar_dir[0], TILE, TILE);
  }
  if (used_npc < 0 && cause != USE_BY_SCRIPT) {
    used_npc = find_npc_at(cause, x, y);
    if (used_npc < 0) return;
  }
  if (used_npc < 0) return;
  // Touch and scripts name the instance; a script's number may be anything.
  const NPCType* found = used_npc < NPC_INSTANCE_COUNT ? npc_type_of(npc_instances[used_npc]) : nullptr;
  if (!found) {
    debug("use_npc: NPC " + std::to_string(used_npc) + " is not a shown NPC");
    used_npc = -1;
    return;
  }
  const NPCType def = *found;
  NPCInstance& npc = npc_instances[used_npc];
  if (def.item > 0) add_items(def.item, 1);
  used_npc_old_dir = -1;
  if (cause != USE_BY_SCRIPT && def.facing < 2) {
    used_npc_old_dir = npc.dir;
    npc.dir = ((caterpillar_dir[0] + 2) % 4 + 4) % 4;
  }
  if (int tag = one_time_tag(def)) set_tag(tag, true);
  if (def.script > 0 && start_script(def.script, current_script_index + 1, true, "NPC", 1) == 1) {
    set_script_arg(0, def.script_arg);
    set_script_arg(1, -(used_npc + 1));
  }
  if (def.vehicle > 0) board_vehicle(used_npc, def.vehicle - 1, x, y);
  if (def.text_box > 0) {
    int box = def.text_box;
    show_textbox(box);
  } else {
    used_npc = -1;  // nothing stays in use
  }
  update_hero_tags();
  update_item_tags();
  // With a box shown, its closing does it.
  if (!textbox_state.shown) update_npc_visibility();
}

void check_onkey_trigger(int script, const MouseInfo& mouse) {
  bool down = mouse_enabled && mouse.clicks != 0;
  for (int c = CTL_UP; c <= CTL_CANCEL && !down; ++c) down = control_state[c] != 0;
  for (int k = 1; k <= 127 && !down; ++k) down = key_state(k) != 0;
  if (!down) return;
  if (current_script_index >= 0 && current_script_index < static_cast<int>(std::size(script_instances))) {
    const ScriptInstance& running = script_instances[current_script_index];
    if (running.state == WAITING && running.saved_id == WAIT_FOR_KEY) return;
  }
  start_script(script, current_script_index + 1, true, "on-key", 1);
}
