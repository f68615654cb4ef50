// Stand-ins for game-world services whose modules are not built yet; each goes
// when its module arrives.
#include <algorithm>
#include <string>

#include "data/doors.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "game/current_map.h"
#include "game/debug_keys.h"
#include "game/doors_in_play.h"
#include "game/map_properties.h"
#include "game/map_states.h"
#include "game/tag_caches.h"
#include "game/walkabouts.h"
#include "game/walls.h"
#include "game/hero_movement.h"
#include "game/npc_movement.h"
#include "game/npc_use.h"
#include "game/party.h"
#include "game/play_time.h"
#include "game/script_timers.h"
#include "data/tags.h"
#include "game/textbox_state.h"
#include "gfx/sprite_cache.h"
#include "game/vehicles.h"

void move_heroes() {}
void move_npcs() {}
void debug_keys() {}
void update_playtime() {}
void tick_script_timers(int) {}
void rearm_timers() {}
void add_hero(int, int, int) {}
int find_party_slot(int v, int first, int last, int step) {
  if (step == 0) return -1;
  // The end test turns round with the sign of step, so last itself is included either way: first
  // 3, last 0, step -1 looks at 3, 2, 1 and 0.
  for (int s = first; step > 0 ? s <= last : s >= last; s += step) {
    if (s < 0 || s >= PARTY_SLOTS) continue;
    // An empty slot needs no case of its own: it stores 0, so v 0 finds it by plain equality.
    if (v == -1 ? party_slots[s] != 0 : party_slots[s] == v) return s;
  }
  return -1;
}
int rank_to_slot(int rank) {
  if (rank < 0 || rank > 3) return -1;
  for (int s = 0; s < 4; ++s)
    if (party_slots[s] != 0 && rank-- == 0) return s;
  return -1;
}
void reset_party_positions() {}
void load_tag_caches() {}
void update_hero_tags() {}

VehicleState vehicle_state;
int vehicle_in_transition() { return 0; }
int update_vehicle() { return 0; }

int used_npc = -1;
void use_npc(int, int, int) {}
void check_onkey_trigger(int) {}

void advance_textbox() {}
void clear_textbox() {
  unload_sprite_with_palette(textbox_state.portrait);  // the box's portrait goes back to the cache
  // Must follow the unload: the assignment overwrites the portrait, and the sprite could no longer
  // be handed back.
  textbox_state = TextboxState{};
}

// Map entry's neighbours: remembered states fall back to the package, the
// slices, sprites and trail are left alone, doors load as they will in play.
void save_map_tmp(int, const std::string&) {}
void save_npcl_tmp(int, const std::string&) {}
void save_npcd_tmp(int, const std::string&) {}
void save_tiles_tmp(int, const std::string&) {}
void save_pass_tmp(int, const std::string&) {}
// With no_fallback set the call changes nothing, so the map keeps the properties it has in memory.
void load_map_tmp(int n, const std::string&, bool no_fallback) {
  if (!no_fallback) load_map_properties(n);
}
void load_npcl_tmp(int n, const std::string&, bool no_fallback) {
  if (!no_fallback) load_map_npc_locations(n);
}
void load_npcd_tmp(int n, const std::string&, bool no_fallback) {
  if (!no_fallback) load_map_npc_definitions(n);
}
void load_tiles_tmp(int n, const std::string&, bool no_fallback) {
  if (!no_fallback) load_map_tiles(n);
}
void load_pass_tmp(int n, const std::string&, bool no_fallback) {
  if (!no_fallback) load_map_passability(n);
}
void reload_walkabout_sprites() {}
void interpolate_caterpillar() {}
void dismount_vehicle(int) {}
void update_npc_visibility() {}
void update_item_tags() {}
MapCamera camera;
// x and y are changed in place; unit is the size of one tile in the coordinates passed, so the
// same code serves pixels and tiles.
void confine_to_map(int& x, int& y, int unit) {
  // A map without size would divide by zero in the wrapping branch and give std::clamp an upper
  // bound below its lower one.
  if (map_width <= 0 || map_height <= 0) return;
  int w = unit * map_width, h = unit * map_height;
  if (gmap[GMAP_EDGE_MODE] == EDGE_WRAP) {
    // The remainder keeps the sign of x, so w is added and the remainder taken again: with w 200,
    // x -20 stays -20, becomes 180 and is kept; x 210 ends as 10.
    x = ((x % w) + w) % w;
    y = ((y % h) + h) % h;
    return;
  }
  // The upper bound is the near edge of the last tile, not the map's far edge, so a whole tile
  // still fits: 10 tiles of 20 stop at 180.
  x = std::clamp(x, 0, (map_width - 1) * unit);
  y = std::clamp(y, 0, (map_height - 1) * unit);
}
void load_door_positions(int map) {
  // Below format version 2 nothing is read, and map_doors keeps what it held before.
  if (gen[GEN_FORMAT_VERSION] >= 2) LoadDoors(game_prefix + ".dox", current_map.map_doors, map);
}

// Walkabouts and debug overlays arrive with their modules: nothing is drawn yet.
#include "game/debug_keys.h"
#include "game/walkabouts.h"
void cathero(int) {}
void draw_npcs(int) {}
void draw_npc_debug(int) {}
void tag_debugger(int) {}
