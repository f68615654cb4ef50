#include "game/hero_movement.h"

#include <algorithm>
#include <iterator>

#include "data/general_data.h"
#include "data/npcs.h"
#include "data/tilemap.h"
#include "game/world/current_map.h"
#include "game/doors_in_play.h"
#include "game/world/map_properties.h"
#include "game/npc_movement.h"
#include "game/npc_use.h"
#include "game/world/party.h"
#include "game/tick.h"
#include "game/vehicles.h"
#include "game/world/walls.h"
#include "script/script_services.h"

namespace {

constexpr int TILE = 20;
constexpr int NEAR = 20;

bool suspended(int bit) { return (gen[GEN_SUSPEND_BITS] >> bit) & 1; }
bool caterpillar_on() { return (gen[GEN_OPTION_BITS] >> OPT_CATERPILLAR) & 1; }

// The pushes a hero facing up, right, down and left gives, by push type 1..7
// (0 not pushable): all ways, up and down, left and right, then one way each.
bool push_allowed(int push_type, int dir) {
  switch (dir) {
    case 0: return push_type == 1 || push_type == 2 || push_type == 4;
    case 1: return push_type == 1 || push_type == 3 || push_type == 5;
    case 2: return push_type == 1 || push_type == 2 || push_type == 6;
    case 3: return push_type == 1 || push_type == 3 || push_type == 7;
    default: return false;
  }
}

// A standing NPC the hero walked into moves a tile the way the hero faces, unless
// another NPC is on, or heading for, that tile.
void push_npc(int n, const NPCType& type, int dir) {
  NPCInstance& npc = npc_instances[n];
  if (type.push_type <= 0 || npc.xgo != 0 || npc.ygo != 0 || !push_allowed(type.push_type, dir)) return;
  npc.xgo = dir == 3 ? TILE : dir == 1 ? -TILE : 0;
  npc.ygo = dir == 0 ? TILE : dir == 2 ? -TILE : 0;
  if ((gen[GEN_MORE_OPTION_BITS] >> OPT2_PUSH_IGNORES_NPCS) & 1) return;
  for (int m = 0; m < NPC_MAP_PLACEMENTS; ++m) {
    const NPCInstance& other = npc_instances[m];
    if (m == n || other.id <= 0) continue;
    if (same_tile(npc.x, npc.y, npc.xgo, npc.ygo, other.x, other.y, other.xgo, other.ygo)) {
      npc.xgo = npc.ygo = 0;
      return;
    }
  }
}

// Hero h starting a tile step: walls and the map edge, then the NPCs in the way.
void start_of_step(int h) {
  int& x = caterpillar_x[5 * h];
  int& y = caterpillar_y[5 * h];
  if (!vehicle_terrain_check(h)) return;
  bool transition = vehicle_in_transition();
  if (!suspended(SUSPEND_HERO_WALLS) && !transition)
    check_wall(x / TILE, y / TILE, hero_xgo[h], hero_ygo[h], vehicle_state.active != 0);
  if (suspended(SUSPEND_OBSTRUCTION) || transition) return;
  for (int n = 0; n < NPC_MAP_PLACEMENTS; ++n) {
    NPCInstance& npc = npc_instances[n];
    const NPCType* type = npc_type_of(npc);
    if (!type || type->activation == NPC_STEP_ON) continue;
    if (!same_tile(x, y, hero_xgo[h], hero_ygo[h], npc.x, npc.y, npc.xgo, npc.ygo)) continue;
    hero_xgo[h] = hero_ygo[h] = 0;
    push_npc(n, *type, caterpillar_dir[5 * h]);
    if (type->activation == NPC_TOUCH && h == 0 && is_near(npc.x, npc.y, x, y, NEAR)) {
      used_npc = n;
      use_npc(1, npc.x, npc.y);
    }
  }
}

// The trail follows the leader one entry per tick; every hero's feet move with it.
void drag_caterpillar() {
  if (suspended(SUSPEND_CATERPILLAR)) {
    for (int h = 0; h < 4; ++h)
      if (hero_xgo[h] != 0 || hero_ygo[h] != 0) hero_walk_frame[h] = next_walk_frame(hero_walk_frame[h]);
    return;
  }
  if (hero_xgo[0] == 0 && hero_ygo[0] == 0) return;
  for (int i = 15; i >= 1; --i) {
    caterpillar_x[i] = caterpillar_x[i - 1];
    caterpillar_y[i] = caterpillar_y[i - 1];
    caterpillar_dir[i] = caterpillar_dir[i - 1];
  }
  for (int& frame : hero_walk_frame) frame = next_walk_frame(frame);
}

// Hero h on a harm tile at the end of a step (of its own with the caterpillar
// suspended, else of the leader's): it loses the map's harm damage, never below 0 HP.
void harm_tile(int h) {
  int k = suspended(SUSPEND_CATERPILLAR) ? h : 0;
  if (h != 0 && !caterpillar_on()) return;
  if (!hero_moved[k] || hero_xgo[k] != 0 || hero_ygo[k] != 0) return;
  // The tile the hero ends on: a step across a wrapping edge is read past it.
  int tx = caterpillar_x[5 * h] / TILE, ty = caterpillar_y[5 * h] / TILE;
  confine_to_map(tx, ty, 1);
  if (!(readblock(pass_map, tx, ty) & PASS_HARM)) return;
  int slot = rank_to_slot(h);
  if (slot >= 0) {
    int& hp = hero_stats[slot][STAT_CUR][STAT_HP];
    // In 64 bits: a damage word from the map cannot wrap the HP round.
    hp = static_cast<int>(std::max<long long>(static_cast<long long>(hp) - gmap[GMAP_HARM_DAMAGE], 0));
    if (gmap[GMAP_HARM_FLASH] != 0) harm_flash_pending = -1;
  }
  dead_flag = party_all_dead();
}

void step_heroes() {
  for (int h = 0; h < 4; ++h) {
    hero_moved[h] = walk_pending_step(caterpillar_x[5 * h], caterpillar_y[5 * h], hero_xgo[h], hero_ygo[h],
                                      hero_speed[h]) ? 1 : 0;
    harm_tile(h);
    wrap_or_clamp_position(caterpillar_x[5 * h], caterpillar_y[5 * h], hero_xgo[h], hero_ygo[h]);
  }
}

// Step-on NPCs at the leader's exact position, in index order; while riding only
// with a vehicle that allows it, and never the vehicle itself.
void step_on_npcs() {
  if (suspended(SUSPEND_OBSTRUCTION)) return;
  for (int n = 0; n < NPC_MAP_PLACEMENTS; ++n) {
    const NPCInstance& npc = npc_instances[n];
    const NPCType* type = npc_type_of(npc);
    if (!type || type->activation != NPC_STEP_ON) continue;
    if (npc.x != caterpillar_x[0] || npc.y != caterpillar_y[0]) continue;
    if (vehicle_state.active && (!vehicle_state.dat.StepOnNPCs || n == vehicle_state.npc)) continue;
    used_npc = n;
    use_npc(1, npc.x, npc.y);
  }
}

// The zone's rate comes off the steps left before a random battle.
void count_battle_step() {
  if (fade_in_pending != 0) return;  // a map change is under way
  int zone = leader_battle_zone();
  if (zone <= 0 || zone > ZONE_RATE_COUNT) return;
  current_map.battle_counter = std::max(current_map.battle_counter - current_map.zone_rate_table[zone - 1], 0);
}

void leader_arrives() {
  bool moved = hero_moved[0] != 0;
  step_check_pending = false;
  step_on_npcs();
  if (moved) use_door(0);
  count_battle_step();
  if (gmap[GMAP_EACHSTEP_SCRIPT] > 0 &&
      start_script(gmap[GMAP_EACHSTEP_SCRIPT], current_script_index + 1, true, "eachstep", 1) == 1) {
    set_script_arg(0, caterpillar_x[0] / TILE);
    set_script_arg(1, caterpillar_y[0] / TILE);
    set_script_arg(2, caterpillar_dir[0]);
  }
}

}  // namespace

int leader_battle_zone() {
  if (vehicle_state.active && vehicle_state.dat.RandomBattles > 0)
    return std::min(vehicle_state.dat.RandomBattles, ZONE_RATE_COUNT);
  return foemap_zone(caterpillar_x[0] / TILE, caterpillar_y[0] / TILE, map_width);
}

void move_heroes() {
  for (int h = 0; h < 4; ++h) start_of_step(h);
  drag_caterpillar();
  step_heroes();
  if (hero_xgo[0] % TILE == 0 && hero_ygo[0] % TILE == 0 && (hero_moved[0] || step_check_pending)) leader_arrives();
  update_camera();
}
