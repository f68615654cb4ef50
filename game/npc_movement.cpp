/*
 * Moves the map's NPCs by one tick. For each shown NPC, choose_step may give an idle one a pending
 * step in xgo and ygo; step_npc then tests a step at its start, walks it at the NPC's speed and
 * handles touching the leader. A pending step is counted in pixels and must reach zero before a
 * new one is chosen. used_npc is shared with the NPC use code, and the NPC it names chooses no new
 * step.
 */
#include "game/npc_movement.h"

#include "data/general_data.h"
#include "data/npcs.h"
#include "data/util.h"
#include "game/hero_movement.h"
#include "game/world/map_properties.h"
#include "game/npc_use.h"
#include "game/world/textbox_state.h"
#include "game/vehicles.h"
#include "game/world/walls.h"

namespace {

constexpr int TILE = 20;
// The is_near range shared by wandering and touching.
constexpr int NEAR = 20;

// bit is a bit number, not a mask.
bool suspended(int bit) { return (gen[GEN_SUSPEND_BITS] >> bit) & 1; }
int percent_roll() { return static_cast<int>(random_unit() * 100); }
int random_dir() { return static_cast<int>(random_unit() * 4); }
// A facing turned by quarter turns, held to 0..3 whatever it was.
int turned(int dir, int quarters) { return ((dir + quarters) % 4 + 4) % 4; }

// xgo and ygo are taken off the position as the NPC walks, so their sign is opposite to the
// travel: facing 0 goes up, to a smaller y, with ygo = +20.
void start_step(NPCInstance& npc) {
  switch (npc.dir) {
    case 0: npc.ygo = TILE; break;
    case 1: npc.xgo = -TILE; break;
    case 2: npc.ygo = -TILE; break;
    case 3: npc.xgo = TILE; break;
    default: break;
  }
}

// One axis of a chase: towards the leader, or round a wrapping map when the way
// across the edge is shorter; a random facing when level.
int chase_dir(int npc_pos, int leader_pos, int map_tiles, int towards_smaller, int towards_larger) {
  // When level on this axis the random facing may be any of the four, also one along the other
  // axis.
  int dir = leader_pos < npc_pos ? towards_smaller : leader_pos > npc_pos ? towards_larger : random_dir();
  if (gmap[GMAP_EDGE_MODE] == EDGE_WRAP) {
    // Half the map in pixels: 10 per tile of 20. On a map 30 tiles wide half is 300; with the NPC
    // at x 40 and the leader at x 500, 500 - 300 = 200 is more than 40, so the NPC goes left
    // across the edge, 140 pixels instead of 460.
    long long half = 10LL * map_tiles;
    if (leader_pos - half > npc_pos) dir = towards_smaller;
    if (leader_pos + half < npc_pos) dir = towards_larger;
  }
  return dir;
}

// An idle NPC's next step by its movement type.
void choose_step(int n, NPCInstance& npc, const NPCType& type) {
  // Spinning covers no distance, so it alone is allowed without a speed.
  if (type.move_type <= 0 || (type.speed <= 0 && type.move_type != NPC_SPIN)) return;
  if (n == used_npc || suspended(SUSPEND_NPCS) || npc.xgo != 0 || npc.ygo != 0) return;
  switch (type.move_type) {
    case NPC_WANDER: {
      // Chances in 100 for each idle tick; a wanderer near the leader sets off less often.
      int chance = is_near(npc.x, npc.y, caterpillar_x[0], caterpillar_y[0], NEAR) ? 5 : 25;
      if (percent_roll() < chance) {
        npc.dir = random_dir();
        start_step(npc);
      }
      break;
    }
    case NPC_PACE:
    case NPC_TURN_RIGHT:
    case NPC_TURN_LEFT:
    case NPC_RANDOM_TURN:
      start_step(npc);
      break;
    case NPC_CHASE:
    case NPC_AVOID: {
      // Each new step picks its axis by an even chance, so a diagonal chase goes in zigzags.
      // Avoiding takes the same choice turned half round: 3 becomes (3 + 2) % 4 = 1.
      int dir = percent_roll() < 50 ? chase_dir(npc.y, caterpillar_y[0], map_height, 0, 2)
                                    : chase_dir(npc.x, caterpillar_x[0], map_width, 3, 1);
      npc.dir = type.move_type == NPC_AVOID ? turned(dir, 2) : dir;
      start_step(npc);
      break;
    }
    case NPC_SPIN:
      npc.dir = turned(npc.dir, 1);
      break;
    default:
      break;
  }
}

// The tests at the start of a tile step. A wall or another NPC in the way ends
// the step and the NPC turns; the leader in the way ends it too, but the NPC
// turns only on walk frame 3, and otherwise the move still runs (with nothing
// left to walk).
enum StepTest { STEP_GOES, STEP_ENDS };

StepTest test_step(int n, NPCInstance& npc, const NPCType& type) {
  // The pending step is dropped together with the turn, so the new facing is first walked after a
  // later choose_step.
  if (!suspended(SUSPEND_NPC_WALLS) && check_wall(npc.x / TILE, npc.y / TILE, npc.xgo, npc.ygo, false)) {
    npc.xgo = npc.ygo = 0;
    npc_change_direction(npc, type);
    return STEP_ENDS;
  }
  // This bit lifts both tests below, other NPCs and the leader; walls have a bit of their own.
  if (suspended(SUSPEND_OBSTRUCTION)) return STEP_GOES;
  for (int m = 0; m < NPC_MAP_PLACEMENTS; ++m) {
    const NPCInstance& other = npc_instances[m];
    if (m == n || other.id <= 0) continue;
    if (same_tile(npc.x, npc.y, npc.xgo, npc.ygo, other.x, other.y, other.xgo, other.ygo)) {
      npc.xgo = npc.ygo = 0;
      npc_change_direction(npc, type);
      return STEP_ENDS;
    }
  }
  // An NPC used by stepping on it may share the leader's tile, so the leader does not block it.
  if (type.activation != NPC_STEP_ON &&
      same_tile(npc.x, npc.y, npc.xgo, npc.ygo, caterpillar_x[0], caterpillar_y[0], hero_xgo[0], hero_ygo[0])) {
    npc.xgo = npc.ygo = 0;
    if (npc.frame != 3) return STEP_GOES;
    npc_change_direction(npc, type);
    return STEP_ENDS;
  }
  return STEP_GOES;
}

void step_npc(int n, NPCInstance& npc, const NPCType& type) {
  npc.frame = next_walk_frame(npc.frame);
  // Only the start of a step is tested; once under way it is not stopped by something that moves
  // into its path.
  bool starts = whole_tile_step(npc.xgo) || whole_tile_step(npc.ygo);
  if (!starts || test_step(n, npc, type) == STEP_GOES) {
    walk_pending_step(npc.x, npc.y, npc.xgo, npc.ygo, type.speed);
    if (wrap_or_clamp_position(npc.x, npc.y, npc.xgo, npc.ygo)) npc_change_direction(npc, type);
  }
  // Reached only on ticks that began with a pending step, even if the test has just cancelled it.
  // used_npc is set first because use_npc takes the instance from it when it is not negative.
  if (type.activation == NPC_TOUCH && !textbox_state.shown &&
      is_near(npc.x, npc.y, caterpillar_x[0], caterpillar_y[0], NEAR)) {
    used_npc = n;
    use_npc(1, npc.x, npc.y);
  }
}

}  // namespace

NPCType* npc_type_of(const NPCInstance& npc) {
  // Ids count from 1, so id 1 is npc_defs[0].
  if (npc.id <= 0 || npc.id > NPC_DEF_COUNT) return nullptr;
  return &npc_defs[npc.id - 1];
}

void npc_change_direction(NPCInstance& npc, const NPCType& type) {
  switch (type.move_type) {
    case NPC_PACE: npc.dir = turned(npc.dir, 2); break;
    case NPC_TURN_RIGHT: npc.dir = turned(npc.dir, 1); break;
    case NPC_TURN_LEFT: npc.dir = turned(npc.dir, -1); break;
    case NPC_RANDOM_TURN: npc.dir = random_dir(); break;
    // Other types, such as wandering and chasing, keep their facing; their next choose_step picks
    // a new one.
    default: break;
  }
}

void move_npcs() {
  for (int n = 0; n < NPC_MAP_PLACEMENTS; ++n) {
    NPCInstance& npc = npc_instances[n];
    const NPCType* type = npc_type_of(npc);
    if (!type) continue;
    if (vehicle_state.active && n == vehicle_state.npc) {
      if (!vehicle_state.mounting && !vehicle_state.cleanup && !vehicle_state.ahead) {
        npc.x = caterpillar_x[0];
        npc.y = caterpillar_y[0];
        npc.dir = caterpillar_dir[0];
        npc.frame = hero_walk_frame[0];
      }
    } else {
      choose_step(n, npc, *type);
    }
    // A step already pending is walked to its end even for the NPC in use, which only choose_step
    // holds back.
    if (npc.xgo != 0 || npc.ygo != 0) step_npc(n, npc, *type);
  }
}
