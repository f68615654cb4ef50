/*
 * Builds and clears the global state that the movement tests run on. The constructor clears the
 * globals, then lays out the map and stands the party on it; the destructor clears them again, so
 * what a test set in them does not reach the next one. Tile arguments become pixel positions at 20
 * to a tile.
 */
#include "tests/game/walk_fixture.h"

#include <deque>

#include "data/general_data.h"
#include "data/tilemap.h"
#include "data/util.h"
#include "game/world/current_map.h"
#include "game/hero_movement.h"
#include "game/world/map_properties.h"
#include "game/npc_use.h"
#include "game/world/party.h"
#include "game/world/textbox_state.h"
#include "game/vehicles.h"

namespace {

std::deque<double> random_values;

double next_random() {
  if (random_values.empty()) return 0.0;
  double v = random_values.front();
  random_values.pop_front();
  return v;
}

void clear_walk_state() {
  for (int& w : gen) w = 0;
  for (int& w : gmap) w = 0;
  map_width = map_height = 0;
  pass_map = TileMap{};
  for (NPCInstance& npc : npc_instances) npc = NPCInstance{};
  for (NPCType& def : npc_defs) def = NPCType{};
  current_map = CurrentMap{};
  vehicle_state = VehicleState{};
  textbox_state.shown = 0;
  used_npc = -1;
  foemap_close();
  random_values.clear();
  set_random_source(nullptr);
}

}  // namespace

WalkTest::WalkTest() {
  clear_walk_state();
  // Must come after the clearing, which zeroes the map size and edge mode and empties the pass
  // map.
  map(10, 10, EDGE_CROP);
  for (int& s : hero_speed) s = 4;
  leader_at(5, 5);
}

WalkTest::~WalkTest() { clear_walk_state(); }

void WalkTest::map(int w, int h, int edge) {
  map_width = w;
  map_height = h;
  gmap[GMAP_EDGE_MODE] = edge;
  InitTilemap(pass_map, w, h, 0);
}

void WalkTest::wall(int tx, int ty, int bits) { writeblock(pass_map, tx, ty, bits); }

void WalkTest::leader_at(int tx, int ty) {
  // The four ranks sit five entries apart, at 0, 5, 10 and 15, so 16 entries cover them all.
  for (int i = 0; i < 16; ++i) {
    caterpillar_x[i] = 20 * tx;
    caterpillar_y[i] = 20 * ty;
    caterpillar_dir[i] = 2;
  }
  for (int h = 0; h < 4; ++h) hero_xgo[h] = hero_ygo[h] = 0;
}

NPCInstance& WalkTest::place_npc(int n, int tx, int ty, int def, int dir) {
  NPCInstance& npc = npc_instances[n];
  npc = NPCInstance{};
  npc.x = 20 * tx;
  npc.y = 20 * ty;
  npc.id = def + 1;
  npc.dir = dir;
  return npc;
}

void WalkTest::script_random(const std::vector<double>& values) {
  random_values.assign(values.begin(), values.end());
  set_random_source(next_random);
}

void start_step(int dir, int& xgo, int& ygo) {
  // The pending amount has the opposite sign to the movement: a step right from x 100 starts with
  // xgo at -20 and ends at x 120.
  xgo = dir == 3 ? 20 : dir == 1 ? -20 : 0;
  ygo = dir == 0 ? 20 : dir == 2 ? -20 : 0;
}
