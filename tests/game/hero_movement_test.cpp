// Hero movement: walls and NPCs at the start of a step, pushing, touching, the
// trail behind the leader, speeds, harm tiles and what the leader's arrival does.
#include "game/hero_movement.h"

#include <gtest/gtest.h>

#include "data/bitset.h"
#include "data/general_data.h"
#include "data/tilemap.h"
#include "game/world/current_map.h"
#include "game/debug_keys.h"
#include "game/world/map_properties.h"
#include "game/npc_movement.h"
#include "game/npc_use.h"
#include "game/world/party.h"
#include "game/tick.h"
#include "game/vehicles.h"
#include "tests/support/map_fixture.h"
#include "tests/game/walk_fixture.h"
#include "game/world/walls.h"

namespace {

class HeroMovement : public WalkTest {
 protected:
  // The leader starts a step in dir, facing it, and the heroes move n ticks.
  void walk(int dir, int ticks = 5) {
    caterpillar_dir[0] = dir;
    start_step(dir, hero_xgo[0], hero_ygo[0]);
    for (int t = 0; t < ticks; ++t) move_heroes();
  }
  // NPCs of the definition show a box when used, so the one used stays in used_npc.
  static void talks(int def) {
    gen[GEN_LAST_TEXTBOX] = 1;
    npc_defs[def].text_box = 1;
  }
};

TEST_F(HeroMovement, PushTypesByTheWayTheHeroFaces) {
  // Per push type 0..7, whether facing up, right, down and left pushes.
  const bool table[8][4] = {{false, false, false, false}, {true, true, true, true},    {true, false, true, false},
                            {false, true, false, true},   {true, false, false, false}, {false, true, false, false},
                            {false, false, true, false},  {false, false, false, true}};
  const int dx[] = {0, 1, 0, -1}, dy[] = {-1, 0, 1, 0};
  for (int type = 0; type < 8; ++type) {
    for (int dir = 0; dir < 4; ++dir) {
      leader_at(5, 5);
      npc_defs[0].push_type = type;
      NPCInstance& npc = place_npc(0, 5 + dx[dir], 5 + dy[dir], 0);
      walk(dir, 1);
      int want_xgo = 0, want_ygo = 0;
      if (table[type][dir]) start_step(dir, want_xgo, want_ygo);
      EXPECT_EQ(npc.xgo, want_xgo) << "type " << type << " facing " << dir;
      EXPECT_EQ(npc.ygo, want_ygo) << "type " << type << " facing " << dir;
      EXPECT_EQ(hero_xgo[0], 0) << "the hero is stopped either way";
      EXPECT_EQ(hero_ygo[0], 0);
      EXPECT_EQ(caterpillar_x[0], 100);
      EXPECT_EQ(caterpillar_y[0], 100);
    }
  }
}

TEST_F(HeroMovement, APushIntoAnotherNpcOrOfAMovingNpcDoesNotHappen) {
  npc_defs[0].push_type = 1;
  NPCInstance& pushed = place_npc(0, 6, 5, 0);
  place_npc(1, 7, 5, 0);  // on the tile the push would go to
  walk(1, 1);
  EXPECT_EQ(pushed.xgo, 0);

  setbit(gen, GEN_MORE_OPTION_BITS, OPT2_PUSH_IGNORES_NPCS, 1);
  leader_at(5, 5);
  walk(1, 1);
  EXPECT_EQ(pushed.xgo, -20) << "pushed all the same when the option says so";

  gen[GEN_MORE_OPTION_BITS] = 0;
  npc_instances[1] = NPCInstance{};
  pushed = place_npc(0, 6, 5, 0);
  pushed.ygo = -8;  // under way, still on its tile: the hero bumps into it without pushing
  leader_at(5, 5);
  walk(1, 1);
  EXPECT_EQ(pushed.xgo, 0);
  EXPECT_EQ(pushed.ygo, -8);
  EXPECT_EQ(hero_xgo[0], 0);
}

TEST_F(HeroMovement, WallsStopTheStepAndWalkThroughWallsIgnoresThemAndNpcs) {
  wall(5, 5, PASS_WALL_RIGHT);
  walk(1);
  EXPECT_EQ(caterpillar_x[0], 100);
  walk(3);
  EXPECT_EQ(caterpillar_x[0], 80) << "the other ways are open";

  leader_at(5, 5);
  place_npc(0, 6, 5, 0);
  walk_through_walls = -1;
  walk(1);
  EXPECT_EQ(caterpillar_x[0], 120) << "through the wall onto the NPC's tile";
  walk_through_walls = 0;

  leader_at(9, 5);
  walk(1);
  EXPECT_EQ(caterpillar_x[0], 180) << "the map's edge is a wall";
}

// With speed 4 a step is 5 ticks and shifts the trail 5 times: each follower
// stands exactly its rank in tiles behind the leader's path.
TEST_F(HeroMovement, FollowersWalkTheirRanksBehind) {
  setbit(gen, GEN_OPTION_BITS, OPT_CATERPILLAR, 1);
  for (int tile = 0; tile < 3; ++tile) walk(1);
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(caterpillar_x[5 * r], 160 - 20 * r) << "rank " << r;
    EXPECT_EQ(caterpillar_y[5 * r], 100) << "rank " << r;
    EXPECT_EQ(hero_walk_frame[r], 15 % 4) << "every hero's feet move with the trail";
  }
  walk(2);
  walk(2);
  EXPECT_EQ(caterpillar_x[5], 160);
  EXPECT_EQ(caterpillar_y[5], 120);
  EXPECT_EQ(caterpillar_dir[5], 2);
  EXPECT_EQ(caterpillar_x[10], 160);
  EXPECT_EQ(caterpillar_y[10], 100);
  EXPECT_EQ(caterpillar_x[15], 140);
  EXPECT_EQ(caterpillar_dir[15], 1);
}

// A vehicle's speed may not divide 20: the step still ends on the next tile
// (it used to pass 0 and never end). A speed of 0 drops the step.
TEST_F(HeroMovement, AnySpeedEndsOnTheTileAndZeroDropsTheStep) {
  current_map.battle_counter = 50;
  current_map.zone_rate_table[0] = 1;
  vehicle_state.active = -1;
  vehicle_state.dat.RandomBattles = 1;  // each arrival counts one step
  for (int speed : {3, 6, 7, 30}) {
    leader_at(5, 5);
    hero_speed[0] = speed;
    int ticks = (20 + speed - 1) / speed;
    walk(1, ticks);
    EXPECT_EQ(caterpillar_x[0], 120) << "speed " << speed;
    EXPECT_EQ(hero_xgo[0], 0) << "speed " << speed;
  }
  EXPECT_EQ(current_map.battle_counter, 46) << "four arrivals";

  leader_at(5, 5);
  hero_speed[0] = 0;
  walk(1, 1);
  EXPECT_EQ(caterpillar_x[0], 100);
  EXPECT_EQ(hero_xgo[0], 0);
  EXPECT_EQ(hero_moved[0], 0);
  EXPECT_EQ(current_map.battle_counter, 46) << "no arrival without a move";
}

TEST_F(HeroMovement, TouchNpcsFireForTheLeaderOnly) {
  npc_defs[0].activation = NPC_TOUCH;
  talks(0);
  place_npc(7, 6, 5, 0);
  walk(1, 1);
  EXPECT_EQ(used_npc, 7);
  EXPECT_EQ(hero_xgo[0], 0) << "stopped by it";

  used_npc = -1;
  setbit(gen, GEN_SUSPEND_BITS, SUSPEND_CATERPILLAR, 1);  // followers walk their own steps
  caterpillar_x[5] = 140;
  caterpillar_y[5] = 120;
  place_npc(7, 8, 6, 0);
  caterpillar_dir[5] = 1;
  hero_xgo[1] = -20;
  move_heroes();
  EXPECT_EQ(hero_xgo[1], 0) << "the follower is stopped";
  EXPECT_EQ(used_npc, -1) << "but does not touch it off";
}

TEST_F(HeroMovement, StepOnNpcsFireOnArrivalAndDoNotBlock) {
  npc_defs[0].activation = NPC_STEP_ON;
  talks(0);
  place_npc(3, 6, 5, 0);
  place_npc(4, 6, 5, 0);
  walk(1, 4);
  EXPECT_EQ(used_npc, -1) << "not before the leader arrives";
  move_heroes();
  EXPECT_EQ(caterpillar_x[0], 120);
  EXPECT_EQ(used_npc, 4) << "both fire in index order, the last is being used";

  used_npc = -1;
  vehicle_state.active = -1;  // a vehicle without flag 2
  leader_at(5, 5);
  walk(1);
  EXPECT_EQ(used_npc, -1);
  vehicle_state.dat.StepOnNPCs = -1;
  vehicle_state.npc = 4;  // the vehicle's own NPC never fires
  leader_at(5, 5);
  walk(1);
  EXPECT_EQ(used_npc, 3);
}

TEST_F(HeroMovement, TheFirstCallChecksTheStartingTileWithoutMoving) {
  npc_defs[0].activation = NPC_STEP_ON;
  talks(0);
  place_npc(2, 5, 5, 0);
  move_heroes();
  EXPECT_EQ(used_npc, -1);
  step_check_pending = true;
  move_heroes();
  EXPECT_EQ(used_npc, 2);
  EXPECT_FALSE(step_check_pending);
}

TEST_F(HeroMovement, HarmTilesFlashForAHeroOfTheParty) {
  wall(6, 5, PASS_HARM);
  gmap[GMAP_HARM_FLASH] = 9;
  walk(1);
  EXPECT_EQ(harm_flash_pending, 0) << "no hero in the party";

  party_slots[2] = 1;
  leader_at(5, 5);
  walk(1, 4);
  EXPECT_EQ(harm_flash_pending, 0) << "only at the end of the step";
  move_heroes();
  EXPECT_EQ(harm_flash_pending, -1);

  harm_flash_pending = 0;
  gmap[GMAP_HARM_FLASH] = 0;
  leader_at(5, 5);
  walk(1);
  EXPECT_EQ(harm_flash_pending, 0) << "no flash colour";
}

TEST_F(HeroMovement, HarmTakesTheDamageOffHpDownToZeroAndTheDeadEndTheGame) {
  wall(6, 5, PASS_HARM);
  gmap[GMAP_HARM_DAMAGE] = 7;
  party_slots[0] = 1;
  hero_stats[0][STAT_MAX][STAT_HP] = 20;
  struct Case {
    int hp, want_hp, want_dead;
  } cases[] = {{20, 13, 0}, {7, 0, 1}, {3, 0, 1}};
  for (const Case& c : cases) {
    hero_stats[0][STAT_CUR][STAT_HP] = c.hp;
    dead_flag = 0;
    leader_at(5, 5);
    walk(1);
    EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_HP], c.want_hp) << c.hp;
    EXPECT_EQ(dead_flag, c.want_dead) << c.hp;
  }
  dead_flag = 0;
}

// A step across a wrapping map's right edge ends at x 200 before it is wrapped
// to 0: the harm bit is read on tile 0 (not on column 10, which logged and hurt nobody).
TEST_F(HeroMovement, HarmIsReadOnTheTileAcrossAWrappingEdge) {
  map(10, 10, EDGE_WRAP);
  wall(0, 5, PASS_HARM);
  gmap[GMAP_HARM_FLASH] = 9;
  party_slots[0] = 1;
  leader_at(9, 5);
  LogCapture log;
  walk(1);
  EXPECT_EQ(caterpillar_x[0], 0);
  EXPECT_EQ(harm_flash_pending, -1);
  EXPECT_FALSE(log.contains("illegal readblock"));
}

class HeroMovementZones : public HeroMovement {
 protected:
  TempDir dir;
};

TEST_F(HeroMovementZones, EachArrivalTakesTheZoneRateOffTheBattleCounter) {
  // Zone 3 on tile 6, 5; zone 0 elsewhere.
  std::vector<uint8_t> zones(100, 0);
  zones[5 * 10 + 6] = 3;
  write_file(dir.file("zones"), tilemap_file(10, 10, {zones}));
  ASSERT_TRUE(foemap_open(dir.file("zones")));
  current_map.zone_rate_table[2] = 7;
  current_map.zone_rate_table[254] = 2;
  struct Case {
    int counter, fade, vehicle_zone, want;
  } cases[] = {
      {20, 0, 0, 13}, {5, 0, 0, 0},    {20, 2, 0, 20},  // no count while a map change is under way
      {20, 0, 1000, 18},                                // a vehicle's zone is held to 255
      {20, 0, -1, 13},                                  // a vehicle without its own zone: the map's
  };
  for (const Case& c : cases) {
    leader_at(5, 5);
    current_map.battle_counter = c.counter;
    fade_in_pending = c.fade;
    vehicle_state.active = c.vehicle_zone != 0 ? -1 : 0;
    vehicle_state.dat.RandomBattles = c.vehicle_zone;
    walk(1);
    EXPECT_EQ(current_map.battle_counter, c.want) << c.counter << " " << c.fade << " " << c.vehicle_zone;
  }
  vehicle_state = VehicleState{};
  EXPECT_EQ(leader_battle_zone(), 3);
  foemap_close();
}

}  // namespace
