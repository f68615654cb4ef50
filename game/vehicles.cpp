// The ridden vehicle's phases: boarding, rising, riding, falling, choosing a
// landing tile, stepping ahead and leaving, one step of each per tick.
#include "game/vehicles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "data/bitset.h"
#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/npcs.h"
#include "data/tags.h"
#include "data/tilemap.h"
#include "data/util.h"
#include "game/world/current_map.h"
#include "game/hero_movement.h"
#include "game/world/map_properties.h"
#include "game/world/party.h"
#include "game/textbox_show.h"
#include "game/world/textbox_state.h"
#include "game/world/walls.h"
#include "gfx/controls.h"
#include "script/script_services.h"

namespace {

constexpr int TILE = 20;
constexpr int TRAIL_POINTS = 16;

// The landing point of a step ahead, kept from the tick that chose it to the arrival.
int landing_x = 0, landing_y = 0;

int sign(int v) { return (v > 0) - (v < 0); }
// A pixel coordinate's tile, rounded down.
int tile_of(int px) { return static_cast<int>(std::floor(px / static_cast<double>(TILE))); }
// A stored speed of 3 rides at 10, as NPC speeds do.
int riding_speed(int speed) { return speed == 3 ? 10 : speed; }
int pass_bits(int tx, int ty) { return readblock(pass_map, tx, ty); }

// A height step of rising or falling: half the way to the elevation (halves
// to the even neighbour), at least 1 and at most 4 pixels.
int height_step(int elevation, int height) {
  int half = static_cast<int>(std::nearbyint((static_cast<double>(elevation) - height) / 2.0));
  return std::max(1, std::min(4, half));
}

// What OnMount and OnDismount ask for, as update_vehicle's result: a box as box + 1, a script negative.
void take_action_result(int action, int& result) {
  if (action < 0) result = action;
  if (action > 0) result = action + 1;
}

// The leader starts one step in direction dir.
void leader_step(int dir) {
  switch (dir) {
    case 0: hero_ygo[0] = TILE; break;
    case 1: hero_xgo[0] = -TILE; break;
    case 2: hero_ygo[0] = -TILE; break;
    case 3: hero_xgo[0] = TILE; break;
    default: break;
  }
}

// Every trail point on the leader's, on the ground.
void trail_to_leader() {
  for (int i = 1; i < TRAIL_POINTS; ++i) {
    caterpillar_x[i] = caterpillar_x[0];
    caterpillar_y[i] = caterpillar_y[0];
    caterpillar_dir[i] = caterpillar_dir[0];
  }
  for (int& z : caterpillar_z) z = 0;
}

// The flag stays set until every rank was at the elevation when the tick began.
void rise() {
  VehicleState& v = vehicle_state;
  int there = 0;
  for (int r = 0; r < 4; ++r) {
    int& z = caterpillar_z[5 * r];
    if (z < v.dat.Elevation) {
      z += height_step(v.dat.Elevation, z);
    } else {
      ++there;
    }
  }
  if (there == 4) v.rising = 0;
}

// The descent starts slowly and speeds up; the flag stays set until every rank
// was down when the tick began.
void fall() {
  VehicleState& v = vehicle_state;
  int down = 0;
  for (int r = 0; r < 4; ++r) {
    int& z = caterpillar_z[5 * r];
    if (z > 0) {
      z -= height_step(v.dat.Elevation, z);
    } else {
      ++down;
    }
  }
  if (down < 4) return;
  for (int r = 0; r < 4; ++r) caterpillar_z[5 * r] = 0;
  v.falling = 0;
  v.dismount = -1;
}

void choose_landing_tile() {
  VehicleState& v = vehicle_state;
  v.dismount = 0;
  int tx = tile_of(caterpillar_x[0]), ty = tile_of(caterpillar_y[0]);
  bool ahead = v.dat.DismountAhead != 0;
  if (ahead && v.dat.DismountAheadNoStep) {
    step_position(tx, ty, caterpillar_dir[0], 1);
    confine_to_map(tx, ty, 1);
  }
  if (!vehicle_pass_test(v.dat.DismountTo, pass_bits(tx, ty), -1)) {
    // Refused: the party stays on; a raised vehicle goes back up.
    if (v.dat.Elevation > 0) v.rising = -1;
    return;
  }
  trail_to_leader();
  if (ahead) {
    v.ahead = -1;
    landing_x = TILE * tx;
    landing_y = TILE * ty;
  } else {
    v.cleanup = -1;
  }
}

void leave(NPCInstance& npc, int& result) {
  VehicleState& v = vehicle_state;
  take_action_result(v.dat.OnDismount, result);
  if (v.dat.RidingTag > 1) set_tag(v.dat.RidingTag, false);
  if (v.dat.DismountAhead && !v.dat.DismountAheadNoStep) leader_step(caterpillar_dir[0]);
  hero_speed[0] = riding_speed(v.old_speed);
  npc.xgo = npc.ygo = 0;
  clear_vehicle_state(v);
  trail_to_leader();
  current_map.battle_counter = randomnear(100, 60);
}

// What a riding key does: -1 the menu, 0 get off, n > 0 script n; anything else nothing.
void key_action(int control, int action, int& result) {
  VehicleState& v = vehicle_state;
  if (control_state[control] <= 1 || hero_xgo[0] != 0 || hero_ygo[0] != 0) return;
  if (action == -1) {
    result = 1;
  } else if (action == 0) {
    hero_xgo[0] = hero_ygo[0] = 0;
    if (v.dat.Elevation <= 0) {
      v.dismount = -1;
    } else {
      v.falling = -1;
    }
  } else if (action > 0) {
    result = -action;
  }
}

// A step from p towards target: round a wrapping map's edge when that way is shorter.
int step_towards(int p, int target, int map_pixels) {
  int go = TILE * sign(p - target);
  if (gmap[GMAP_EDGE_MODE] == EDGE_WRAP && std::abs(static_cast<long long>(p) - target) > map_pixels / 2) go = -go;
  return go;
}

}  // namespace

void vehicles_reset() {
  landing_x = landing_y = 0;
}

void board_vehicle(int npc, int vehicle, int x, int y) {
  VehicleState& v = vehicle_state;
  if (v.active) return;  // a second boarding would lose the ride's speed and tag
  clear_vehicle_state(v);
  LoadVehicle(game_lump(".veh"), v.dat, vehicle);
  // The rule is tested on the vehicle's own tile.
  if (!vehicle_pass_test(v.dat.MountFrom, pass_bits(tile_of(x), tile_of(y)), -1)) return;
  v.active = -1;
  v.npc = npc;
  v.old_speed = hero_speed[0];
  hero_speed[0] = 10;
  v.mounting = -1;
  if (v.dat.RidingTag > 1) set_tag(v.dat.RidingTag, true);
}

void vehicle_approach(int& flag, bool leaving, int x, int y, int& result) {
  VehicleState& v = vehicle_state;
  int present = party_size(3);
  int arrived = 4 - std::clamp(present, 0, 4);
  for (int j = 0; j < present && j < 4; ++j) {
    int& px = caterpillar_x[5 * j];
    int& py = caterpillar_y[5 * j];
    // A hero within a step's reach of the point stops on it.
    int reach = std::max(hero_speed[j], 4);
    if (std::abs(static_cast<long long>(px) - x) < reach) {
      hero_xgo[j] = hero_ygo[j] = 0;
      px = x;
    }
    if (std::abs(static_cast<long long>(py) - y) < reach) {
      hero_xgo[j] = hero_ygo[j] = 0;
      py = y;
    }
    if (px != x && hero_xgo[j] == 0) hero_xgo[j] = step_towards(px, x, TILE * map_width);
    if (py != y && hero_ygo[j] == 0) hero_ygo[j] = step_towards(py, y, TILE * map_height);
    if (px == x && py == y) ++arrived;
  }
  if (arrived < 4) return;
  flag = 0;
  take_action_result(v.dat.OnMount, result);
  hero_speed[0] = riding_speed(v.dat.Speed);
  for (int j = 0; j < 4; ++j) hero_xgo[j] = hero_ygo[j] = 0;
  if (leaving) v.cleanup = -1;
  if (v.dat.Elevation > 0) v.rising = -1;
}

int update_vehicle() {
  VehicleState& v = vehicle_state;
  // The number may come from a saved game.
  if (v.npc < 0 || v.npc >= NPC_INSTANCE_COUNT) {
    debug("update_vehicle: vehicle NPC " + std::to_string(v.npc) + " out of range");
    dismount_vehicle(caterpillar_dir[0]);
    return 0;
  }
  NPCInstance& npc = npc_instances[v.npc];
  int result = 0;
  if (v.mounting && npc.xgo == 0 && npc.ygo == 0) vehicle_approach(v.mounting, false, npc.x, npc.y, result);
  if (v.rising) rise();
  if (v.falling) fall();
  if (v.dismount) choose_landing_tile();
  if (v.cleanup) leave(npc, result);
  if (v.ahead) vehicle_approach(v.ahead, true, landing_x, landing_y, result);
  if (v.active && !vehicle_in_transition() && !textbox_state.shown && !readbit(gen, GEN_SUSPEND_BITS, SUSPEND_PLAYER)) {
    key_action(CTL_USE, v.dat.UseKeyAction, result);
    key_action(CTL_CANCEL, v.dat.MenuKeyAction, result);
  }
  return result;
}

void dismount_vehicle(int dir) {
  VehicleState& v = vehicle_state;
  if (!v.active) return;
  if (v.dat.DismountAhead && !v.dat.DismountAheadNoStep) leader_step(dir);
  if (v.dat.OnDismount > 0) {
    int box = v.dat.OnDismount;
    show_textbox(box);
  } else if (v.dat.OnDismount < 0) {
    start_script(-v.dat.OnDismount, current_script_index + 1, true, "dismount", 1);
  }
  if (v.dat.RidingTag > 1) set_tag(v.dat.RidingTag, false);
  hero_speed[0] = riding_speed(v.old_speed);
  clear_vehicle_state(v);
  for (int i = 1; i < TRAIL_POINTS; ++i) {
    caterpillar_x[i] = caterpillar_x[0];
    caterpillar_y[i] = caterpillar_y[0];
  }
  current_map.battle_counter = randomnear(100, 60);
}
