#include "game/doors_in_play.h"

#include "data/doors.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "game/current_map.h"

void load_door_positions(int map) {
  if (gen[GEN_FORMAT_VERSION] >= 2) LoadDoors(game_lump(".dox"), current_map.map_doors, map);
}
