/*
 * Takes the leader from a door to where it leads. use_door settles on a door index, from its
 * argument or from the tile under the leader; use_door_link then picks a link, switches
 * current_map to the destination, loads that map's doors to find the landing spot and enters the
 * map. The links are read before cm.map changes because they belong to the map being left. The
 * checks that can refuse also come before that change, so a refusal leaves the leader in place.
 */
#include "game/doors_in_play.h"

#include "data/debug_log.h"
#include "data/doors.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/map_lumps.h"
#include "data/tags.h"
#include "data/util.h"
#include "game/world/current_map.h"
#include "game/hero_movement.h"
#include "game/map_entry.h"
#include "game/tick.h"
#include "game/vehicles.h"
#include "gfx/screen_fades.h"

namespace {

bool door_exists(const Door& door) { return door.flags & 1; }

}  // namespace

void use_door(int n) {
  if (vehicle_state.active && !vehicle_state.dat.EnableDoors && n == 0) return;
  int d = -1;
  if (n > 0) {
    if (!door_number_valid(n - 1) || !door_exists(current_map.map_doors[n - 1])) return;
    d = n - 1;
  } else {
    // The stored row is one more than the tile row.
    int tx = caterpillar_x[0] / 20, ty = caterpillar_y[0] / 20 + 1;
    // The first match wins. A leader at pixel 40, 60 is on column 2, row 3, and so matches a door
    // stored as x 2, y 4.
    for (int i = 0; i < DOOR_COUNT && d < 0; ++i) {
      const Door& door = current_map.map_doors[i];
      if (door_exists(door) && door.x == tx && door.y == ty) d = i;
    }
    if (d < 0) return;
  }
  use_door_link(d);
}

void use_door_link(int d) {
  CurrentMap& cm = current_map;
  cm.reentry = 0;
  int old_map = cm.map;
  LoadDoorLinks(map_lump_name(cm.map, "d"), cm.map_door_links);
  const DoorLink* link = nullptr;
  for (const DoorLink& l : cm.map_door_links) {
    if (l.source == d && door_number_valid(l.dest_door) && check_tag(l.tag_condition1, -1) && check_tag(l.tag_condition2, -1)) {
      link = &l;
      break;
    }
  }
  if (!link) return;
  // A map past the last one is not in the package: the party would stand on nothing.
  if (link->dest_map > gen[GEN_LAST_MAP]) {
    debug("use_door_link: door " + std::to_string(d) + " leads to map " + std::to_string(link->dest_map) +
          ", past the last map " + std::to_string(gen[GEN_LAST_MAP]));
    return;
  }
  cm.map = link->dest_map;
  int dest_door = link->dest_door;
  // Replaces the door table with the destination map's, which is the one dest_door indexes.
  LoadDoors(game_lump(".dox"), cm.map_doors, cm.map);
  const Door& door = cm.map_doors[dest_door];
  caterpillar_x[0] = door.x * 20;
  // Takes off the extra stored row: y 4 gives 60.
  caterpillar_y[0] = door.y * 20 - 20;
  fade_out(0, 0, 0);
  fade_in_pending = 2;
  // Stays 0 when the map changes; -1 marks a door that leads back into the same map.
  if (cm.map == old_map) cm.reentry = -1;
  enter_map(0, 0);
  cm.battle_counter = randomnear(100, 60);
}

void load_door_positions(int map) {
  if (gen[GEN_FORMAT_VERSION] >= 2) LoadDoors(game_lump(".dox"), current_map.map_doors, map);
}
