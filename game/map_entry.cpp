/*
 * Moves play onto current_map.map: stores what the left map should remember, loads the new map's
 * properties, then its tiles, NPCs, zones and doors. The properties come before the rest because
 * their words in gmap choose the music, the source of tiles and NPCs, and the script. The party is
 * placed next, and the map's script starts after that, with the map in place.
 */
#include "game/map_entry.h"

#include <vector>

#include "data/bitset.h"
#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/map_lumps.h"
#include "data/records.h"
#include "data/tilemap.h"
#include "data/util.h"
#include "game/world/current_map.h"
#include "game/doors_in_play.h"
#include "game/hero_movement.h"
#include "game/world/map_properties.h"
#include "game/map_states.h"
#include "game/npc_use.h"
#include "data/tags.h"
#include "game/world/tag_caches.h"
#include "game/vehicles.h"
#include "game/world/walkabouts.h"
#include "gfx/audio/audio.h"
#include "script/script_services.h"

namespace {

// Hero h stands at trail entry 5 * h, so the four heroes use entries 0, 5, 10 and 15.
constexpr int TRAIL_POINTS = 16;

void remember_left_map(int left) {
  if (gmap[GMAP_NPC_STATE] == STATE_REMEMBER) {
    save_npcd_tmp(left, "map");
    save_npcl_tmp(left, "map");
  }
  if (gmap[GMAP_TILE_STATE] == STATE_REMEMBER) {
    save_tiles_tmp(left, "map");
    save_pass_tmp(left, "map");
  }
}

void start_map_music(bool after_battle) {
  if (readbit(gen, GEN_SUSPEND_BITS, SUSPEND_MAP_MUSIC)) return;
  // The word is a song number plus one: 5 plays song 4 and 0 is silence. With -1 the current song
  // plays on, except after a battle, which brings back the song from before it.
  int music = gmap[GMAP_MUSIC];
  if (music > 0) {
    change_song(music - 1);
  } else if (music == 0) {
    stop_song();
  } else if (music == -1 && after_battle) {
    if (current_map.prebattle_song == -1) {
      stop_song();
    } else {
      change_song(current_map.prebattle_song);
    }
  }
}

void open_foemap(int map) {
  // A missing file closes the old one too: its zones must not leak into this map.
  if (!foemap_open(map_lump_name(map, "e"))) fatal_error("Oh no! Map " + std::to_string(map) + " foemap is missing");
}

void place_party(bool after_battle, bool after_load) {
  if (!after_battle && !current_map.reentry) dismount_vehicle(caterpillar_dir[0]);
  // The whole trail gathers on the leader, so no follower keeps a position from the left map.
  if (!after_battle && !after_load) {
    for (int i = 1; i < TRAIL_POINTS; ++i) {
      caterpillar_x[i] = caterpillar_x[0];
      caterpillar_y[i] = caterpillar_y[0];
      caterpillar_dir[i] = caterpillar_dir[0];
    }
    for (int& z : caterpillar_z) z = 0;
  }
  if (after_load) {
    interpolate_caterpillar();
    hero_xgo[0] = 0;
    hero_ygo[0] = 0;
    hero_speed[0] = 4;
  }
  // A reentry keeps the ride, so height and speed are set again from the vehicle; its speed 3
  // becomes 10, others stay as given.
  if (vehicle_state.active && current_map.reentry) {
    for (int i = 0; i < TRAIL_POINTS; i += 5) caterpillar_z[i] = vehicle_state.dat.Elevation;
    hero_speed[0] = vehicle_state.dat.Speed == 3 ? 10 : vehicle_state.dat.Speed;
  }
}

void start_map_script(bool after_battle) {
  int script = after_battle ? gmap[GMAP_AFTERBATTLE_SCRIPT] : gmap[GMAP_AUTORUN_SCRIPT];
  if (script <= 0) return;
  int arg = after_battle ? current_map.last_battle_result : gmap[GMAP_AUTORUN_ARG];
  if (start_script(script, current_script_index + 1, true, after_battle ? "afterbattle" : "map", 1) == 1) {
    set_script_arg(0, arg);
  }
}

}  // namespace

void enter_map(int after_battle_flag, int after_load_flag) {
  bool after_battle = after_battle_flag != 0, after_load = after_load_flag != 0;
  int map = current_map.map;
  // Must precede load_map_tmp, which overwrites gmap: the left map's own words decide what is
  // saved.
  if (current_map.previous_map >= 0) remember_left_map(current_map.previous_map);
  current_map.previous_map = map;
  load_map_tmp(map, "map", false);
  start_map_music(after_battle);
  current_map.name = get_map_name(map);
  if (gmap[GMAP_TILE_STATE] >= STATE_FROM_PACKAGE) {
    load_map_tiles(map);
    load_map_passability(map);
  } else {
    load_tiles_tmp(map, "map", false);
    load_pass_tmp(map, "map", false);
  }
  // After a battle the NPCs in memory carry on where they stood.
  if (!after_battle) {
    current_map.name_countdown = gmap[GMAP_NAME_TICKS];
    if (gmap[GMAP_NPC_STATE] >= STATE_FROM_PACKAGE) {
      load_map_npc_definitions(map);
      load_map_npc_locations(map);
    } else {
      load_npcd_tmp(map, "map", false);
      load_npcl_tmp(map, "map", false);
    }
  }
  open_foemap(map);
  load_door_positions(map);
  place_party(after_battle, after_load);
  used_npc = -1;
  update_hero_tags();
  update_item_tags();
  start_map_script(after_battle);
  // Cleared only now, since place_party reads it.
  current_map.reentry = 0;
}

