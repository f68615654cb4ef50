// Text boxes, doors, battles, teleports and NPC use deferred to the end of the
// tick's scripts; the game's end and reset; values shown over the map; the
// backdrop shown instead of the map; getting off the vehicle.
#include "script/commands/command_families.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "data/bitset.h"
#include "data/general_data.h"
#include "data/util.h"
#include "game/world/caterpillar.h"
#include "game/world/current_map.h"
#include "game/world/game_flags.h"
#include "game/world/shown_value.h"
#include "game/world/textbox_state.h"
#include "game/world/working_files.h"
#include "menus/menu_hooks.h"
#include "script/npc_references.h"
#include "script/script_hooks.h"
#include "script/script_services.h"

namespace {

constexpr int TRAIL_POSITIONS_SET = 4;  // one per active hero
constexpr int TILE_PIXELS = 20;

int arg(int k) { return command_args[k]; }

// value + 1 held in an int (a bad number is refused later by whoever uses it).
int plus_one(int value) { return static_cast<int>(std::min<int64_t>(int64_t{value} + 1, INT_MAX)); }

// Tiles to pixels, computed wide and held in an int; the map entry then keeps it on the map.
int tile_pixels(int tiles) {
  return static_cast<int>(std::clamp<int64_t>(int64_t{tiles} * TILE_PIXELS, INT_MIN, INT_MAX));
}

void teleport_to_map() {
  if (arg(0) < 0 || arg(0) > gen[GEN_LAST_MAP]) return;
  current_map.map = arg(0);
  for (int n = 0; n < TRAIL_POSITIONS_SET; ++n) {
    caterpillar_x[n] = tile_pixels(arg(1));
    caterpillar_y[n] = tile_pixels(arg(2));
  }
  deferred_teleport = 1;
  begin_command_wait(0);
}

bool deferred_command(int id) {
  switch (id) {
    case 11: deferred_textbox = arg(0); return true;  // showtextbox
    case 15:                                          // usedoor
      deferred_door = plus_one(arg(0));
      begin_command_wait(0);
      return true;
    case 16:  // fightformation
      if (arg(0) < 0 || arg(0) > gen[GEN_LAST_FORMATION]) {
        script_result = -1;
        return true;
      }
      deferred_battle = arg(0) + 1;
      begin_command_wait(0);
      return true;
    case 35: {  // usenpc
      const int instance = npc_reference(arg(0), 0);
      if (instance < 0) return true;
      deferred_usenpc = instance + 1;
      begin_command_wait(0);
      return true;
    }
    case 61: teleport_to_map(); return true;
    default: return false;
  }
}

bool end_command(int id) {
  switch (id) {
    case 73: quit_flag = 1; break;    // gameover
    case 438: reset_flag = -1; break;  // back to the title
    default: return false;
  }
  begin_command_wait(0);
  return true;
}

bool shown_value_command(int id) {
  switch (id) {
    case 77: shown_value_text = std::to_string(arg(0)); return true;  // showvalue
    case 79: shown_value_text.clear(); return true;                   // shownovalue
    case 210:                                                         // showstring
      if (arg(0) >= 0 && arg(0) <= 31) shown_value_text = plotstrings[arg(0)].text;
      return true;
    default: return false;
  }
}

}  // namespace

bool flow_commands(int id) {
  if (deferred_command(id) || end_command(id) || shown_value_command(id)) return true;
  switch (id) {
    case 32:  // showbackdrop
      gen[GEN_SCRIPT_BACKDROP] = std::clamp(plus_one(arg(0)), 0, std::max(0, gen[GEN_BACKDROP_COUNT]));
      load_map_backdrop();
      return true;
    case 33:  // showmap
      gen[GEN_SCRIPT_BACKDROP] = 0;
      load_map_backdrop();
      return true;
    case 34: script_hooks.dismount_vehicle(caterpillar_dir[0]); return true;  // dismountvehicle
    case 63: case 169:  // resumerandomenemies
      setbit(gen, GEN_SUSPEND_BITS, SUSPEND_RANDOM_ENEMIES, 0);
      current_map.battle_counter = randomnear(100, 60);
      return true;
    case 80: script_result = current_map.map; return true;  // currentmap
    case 86: menu_hooks.advance_textbox(); return true;      // advancetextbox
    case 320: script_result = textbox_state.shown ? textbox_state.box_id : -1; return true;  // currenttextbox
    default: return false;
  }
}
