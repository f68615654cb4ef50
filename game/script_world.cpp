/*
 * Connects the script interpreter to the map, battle, NPC and text box code by filling a table of
 * hooks. The table starts from the defaults, so a hook not assigned here keeps its default. The
 * error reporter receives its exit and its dialog through two separate hooks.
 */
#include "game/script_world.h"

#include <algorithm>

#include "battle/battle.h"
#include "data/npcs.h"
#include "data/util.h"
#include "game/world/caterpillar.h"
#include "game/world/current_map.h"
#include "game/doors_in_play.h"
#include "game/hero_movement.h"
#include "game/map_entry.h"
#include "game/map_states.h"
#include "game/npc_use.h"
#include "game/textbox_show.h"
#include "game/world/textbox_state.h"
#include "game/tick.h"
#include "game/vehicles.h"
#include "game/world/walls.h"
#include "gfx/input.h"
#include "game/exit.h"
#include "game/script_error_dialog.h"
#include "script/script_errors.h"
#include "script/script_hooks.h"

namespace {

void door_from_script(int door) {
  use_door(door);
  if (fade_in_pending == 0) {
    // Zones 1..255 are formation sets 0..254, as for a step.
    int zone = std::min(leader_battle_zone(), ZONE_RATE_COUNT);
    // Zone 0 has no rate to charge and would index entry -1. The counter stops at 0: 30 less a
    // rate of 50 gives 0.
    if (zone > 0)
      current_map.battle_counter = std::max(current_map.battle_counter - current_map.zone_rate_table[zone - 1], 0);
  }
  update_camera();
}

void fight_from_script(int formation) {
  // Cleared first, so that a value left from earlier does not go into this battle.
  dead_flag = 0;
  current_map.last_battle_result = battle(formation, dead_flag);
  enter_map(-1, 0);
  // Drawn after enter_map, so this value stands whatever the entry did to the counter.
  current_map.battle_counter = randomnear(100, 60);
  fade_in_pending = 3;
  poll_keys();
}

}  // namespace

void script_world_install() {
  ScriptHooks h = default_script_hooks();
  h.show_textbox = [](int box) { show_textbox(box); };
  h.use_door = door_from_script;
  h.fight = fight_from_script;
  h.teleport = [] {
    enter_map(0, 0);
    // The entry kept the leader on the map; the trail a script set follows it.
    for (int n = 1; n < 4; ++n) {
      caterpillar_x[n] = caterpillar_x[0];
      caterpillar_y[n] = caterpillar_y[0];
    }
    current_map.battle_counter = randomnear(100, 60);
  };
  h.use_npc = [](int instance) {
    // use_npc gets no instance among its arguments; used_npc carries it and has to be set before
    // the call.
    used_npc = instance;
    use_npc(2, 0, 0);
  };
  h.dismount_vehicle = dismount_vehicle;
  h.save_map_state = [](int n, int bits, const char* prefix) { save_map_state(n, bits, prefix); };
  h.load_map_state = [](int n, int bits, const char* prefix, bool no_fallback) {
    load_map_state(n, bits, prefix, no_fallback);
  };
  h.delete_map_state = delete_map_state;
  set_script_hooks(h);
  set_scripterr_exit_hook([] { exit_program(false); });
  set_scripterr_dialog_hook(script_error_dialog);
}
