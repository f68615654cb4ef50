/*
 * Decides whether walls apply to a rank's step: the pass bits of the hero's tile go through the
 * rule test, and a rule that holds lifts the walls.
 */
#include "game/world/vehicle_state.h"

#include "data/tilemap.h"
#include "game/world/caterpillar.h"
#include "game/world/walls.h"

int vehicle_pass_test(int rule, int pass_bits, int default_result) {
  bool a = pass_bits & PASS_VEHICLE_A, b = pass_bits & PASS_VEHICLE_B;
  bool holds = false;
  switch (rule) {
    case 1: holds = a; break;
    case 2: holds = b; break;
    case 3: holds = a && b; break;
    case 4: holds = a || b; break;
    case 5: holds = !a; break;
    case 6: holds = !b; break;
    case 7: holds = !a && !b; break;
    case 8: holds = true; break;
    // Rule 0 lands here, so an OverrideWalls of 0 keeps the walls on.
    default: return default_result;
  }
  return holds ? -1 : 0;
}

int vehicle_terrain_check(int rank) {
  if (rank < 0 || rank > 3) return 0;
  // Pending 20 starts a tile; 15 is mid-tile and needs no test.
  if (!whole_tile_step(hero_xgo[rank]) && !whole_tile_step(hero_ygo[rank])) return 0;
  if (walk_through_walls) return 0;
  // A definition loaded by a boarding that its tile refused is not ridden: its flags do not count.
  if (!vehicle_state.active) return -1;
  if (vehicle_state.dat.PassThrough) return 0;
  // Ranks are five trail points apart: rank 2 at x 140 reads entry 10, column 7.
  int bits = readblock(pass_map, caterpillar_x[5 * rank] / 20, caterpillar_y[5 * rank] / 20);
  return vehicle_pass_test(vehicle_state.dat.OverrideWalls, bits, 0) ? 0 : -1;
}
