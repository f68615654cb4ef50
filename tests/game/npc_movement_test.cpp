// NPC movement: each movement type with a scripted random source, turning when
// blocked, the leader in the way, speeds, suspension, touch and the vehicle.
#include "game/npc_movement.h"

#include <gtest/gtest.h>

#include "data/bitset.h"
#include "data/general_data.h"
#include "data/tilemap.h"
#include "game/hero_movement.h"
#include "game/world/map_properties.h"
#include "game/npc_use.h"
#include "game/world/textbox_state.h"
#include "game/vehicles.h"
#include "tests/game/walk_fixture.h"

namespace {

class NpcMovement : public WalkTest {
 protected:
  // Definition 0 with the movement type and speed; instance 0 on tile 5, 5.
  NPCInstance& npc(int move_type, int speed, int dir) {
    npc_defs[0].move_type = move_type;
    npc_defs[0].speed = speed;
    return place_npc(0, 5, 5, 0, dir);
  }
};

// One tick from standing on 5, 5: the facing taken and the step begun (less the
// 4 pixels walked in the same tick).
TEST_F(NpcMovement, IdleNpcsChooseByTheirMovementType) {
  struct Case {
    const char* name;
    int type, speed, dir, leader_x, leader_y, edge;
    std::vector<double> random;
    int want_dir, want_xgo, want_ygo;
  } cases[] = {
      {"stands", NPC_STAND, 4, 1, 0, 0, EDGE_CROP, {}, 1, 0, 0},
      {"wanders far, 24 < 25", NPC_WANDER, 4, 1, 0, 0, EDGE_CROP, {0.24, 0.5}, 2, 0, -16},
      {"wanders far, not 25", NPC_WANDER, 4, 1, 0, 0, EDGE_CROP, {0.25, 0.5}, 1, 0, 0},
      {"wanders near, 4 < 5", NPC_WANDER, 4, 1, 6, 6, EDGE_CROP, {0.04, 0.75}, 3, 16, 0},
      {"wanders near, not 5", NPC_WANDER, 4, 1, 6, 6, EDGE_CROP, {0.05, 0.75}, 1, 0, 0},
      {"paces on", NPC_PACE, 4, 1, 0, 0, EDGE_CROP, {}, 1, -16, 0},
      {"turns right on", NPC_TURN_RIGHT, 4, 0, 0, 0, EDGE_CROP, {}, 0, 0, 16},
      {"turns left on", NPC_TURN_LEFT, 4, 3, 0, 0, EDGE_CROP, {}, 3, 16, 0},
      {"random turn on", NPC_RANDOM_TURN, 4, 2, 0, 0, EDGE_CROP, {}, 2, 0, -16},
      {"chases up", NPC_CHASE, 4, 2, 5, 1, EDGE_CROP, {0.3}, 0, 0, 16},
      {"chases right", NPC_CHASE, 4, 2, 8, 1, EDGE_CROP, {0.7}, 1, -16, 0},
      {"chases level: random", NPC_CHASE, 4, 2, 0, 5, EDGE_CROP, {0.3, 0.75}, 3, 16, 0},
      {"avoids up: goes down", NPC_AVOID, 4, 0, 5, 1, EDGE_CROP, {0.3}, 2, 0, -16},
      {"avoids level: around a random", NPC_AVOID, 4, 0, 5, 8, EDGE_CROP, {0.7, 0.0}, 2, 0, -16},
      {"chases the short way round", NPC_CHASE, 4, 2, 0, 5, EDGE_WRAP, {0.7}, 3, 16, 0},
      {"spins without a speed", NPC_SPIN, 0, 3, 0, 0, EDGE_CROP, {}, 0, 0, 0},
      {"no speed, no step", NPC_PACE, 0, 1, 0, 0, EDGE_CROP, {}, 1, 0, 0},
      {"a type past the table stands", 9, 4, 1, 0, 0, EDGE_CROP, {}, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    map(10, 10, c.edge);
    leader_at(c.leader_x, c.leader_y);
    NPCInstance& n = npc(c.type, c.speed, c.dir);
    if (c.name == std::string("chases the short way round")) {
      n.x = 0;
      caterpillar_x[0] = 160;  // 8 tiles to the right: 2 to the left round the edge
    }
    script_random(c.random);
    move_npcs();
    EXPECT_EQ(n.dir, c.want_dir);
    EXPECT_EQ(n.xgo, c.want_xgo);
    EXPECT_EQ(n.ygo, c.want_ygo);
  }
}

TEST_F(NpcMovement, BlockedNpcsTurnByTheirType) {
  struct Case {
    int type, dir;
    std::vector<double> random;
    int want_dir;
  } cases[] = {{NPC_PACE, 1, {}, 3},        {NPC_TURN_RIGHT, 1, {}, 2}, {NPC_TURN_LEFT, 1, {}, 0},
               {NPC_TURN_LEFT, 0, {}, 3},   {NPC_RANDOM_TURN, 1, {0.5}, 2}, {NPC_CHASE, 1, {}, 1},
               {NPC_TURN_RIGHT, 9, {}, 2}};  // a facing past 0..3 turns into the range
  for (const Case& c : cases) {
    map(10, 10, EDGE_CROP);
    wall(5, 5, 15);
    NPCInstance& n = npc(c.type, 4, c.dir);
    n.xgo = -20;  // a step right, into the wall
    script_random(c.random);
    move_npcs();
    EXPECT_EQ(n.dir, c.want_dir) << c.type << " facing " << c.dir;
    EXPECT_EQ(n.xgo, 0);
    EXPECT_EQ(n.x, 100);
  }
}

TEST_F(NpcMovement, APacerWalksBackAfterMeetingAWall) {
  wall(6, 5, PASS_WALL_LEFT);
  NPCInstance& n = npc(NPC_PACE, 4, 1);
  move_npcs();
  EXPECT_EQ(n.dir, 3);
  EXPECT_EQ(n.x, 100);
  move_npcs();
  EXPECT_EQ(n.x, 96);
  EXPECT_EQ(n.xgo, 16);
}

// Walking into the leader stops it; it turns only on a tick its walk frame is 3.
TEST_F(NpcMovement, AnNpcPressesAgainstTheLeaderUntilItsFrameIsThree) {
  leader_at(6, 5);
  NPCInstance& n = npc(NPC_PACE, 4, 1);
  for (int tick = 1; tick <= 2; ++tick) {
    move_npcs();
    EXPECT_EQ(n.frame, tick);
    EXPECT_EQ(n.dir, 1) << "tick " << tick;
    EXPECT_EQ(n.x, 100);
  }
  move_npcs();
  EXPECT_EQ(n.frame, 3);
  EXPECT_EQ(n.dir, 3);
  move_npcs();
  EXPECT_EQ(n.x, 96) << "now walking away";
}

TEST_F(NpcMovement, AnotherNpcOnTheTileAheadBlocks) {
  NPCInstance& n = npc(NPC_PACE, 4, 1);
  place_npc(1, 6, 5, 1);  // definition 1 stands
  move_npcs();
  EXPECT_EQ(n.dir, 3);
  EXPECT_EQ(n.x, 100);

  setbit(gen, GEN_SUSPEND_BITS, SUSPEND_OBSTRUCTION, 1);
  n.dir = 1;
  move_npcs();
  EXPECT_EQ(n.x, 104) << "obstruction suspended";
}

// A speed that does not divide 20 ends the step on the tile (it used to step
// past it and never end); a speed of 0 drops a step a script gave.
TEST_F(NpcMovement, ScriptStepsEndOnTheTileOrAreDroppedWithoutASpeed) {
  for (int speed : {3, 6, 7, 10, 30}) {
    NPCInstance& n = npc(NPC_STAND, speed, 2);
    n.xgo = -20;
    for (int t = 0; t < (20 + speed - 1) / speed; ++t) move_npcs();
    EXPECT_EQ(n.x, 120) << "speed " << speed;
    EXPECT_EQ(n.xgo, 0) << "speed " << speed;
  }
  NPCInstance& n = npc(NPC_STAND, 0, 2);
  n.ygo = 20;
  move_npcs();
  EXPECT_EQ(n.ygo, 0);
  EXPECT_EQ(n.y, 100);
}

TEST_F(NpcMovement, SuspendedNpcsFinishTheirStepThenStand) {
  NPCInstance& n = npc(NPC_PACE, 4, 1);
  n.x = 108;
  n.xgo = -12;
  setbit(gen, GEN_SUSPEND_BITS, SUSPEND_NPCS, 1);
  for (int t = 0; t < 6; ++t) move_npcs();
  EXPECT_EQ(n.x, 120);
  EXPECT_EQ(n.xgo, 0);
}

TEST_F(NpcMovement, TheUsedNpcAndBadIdsStartNoStep) {
  NPCInstance& n = npc(NPC_PACE, 4, 1);
  used_npc = 0;
  move_npcs();
  EXPECT_EQ(n.xgo, 0);
  used_npc = -1;

  // An id past the 100 definitions (a script may set one) moves nothing and reads nothing.
  n.id = 150;
  n.xgo = -20;
  move_npcs();
  EXPECT_EQ(n.x, 100);
  EXPECT_EQ(n.xgo, -20);
}

TEST_F(NpcMovement, ATouchNpcNextToTheLeaderFiresWhileNoBoxIsShown) {
  leader_at(7, 5);
  npc_defs[0].activation = NPC_TOUCH;
  gen[GEN_LAST_TEXTBOX] = 1;
  npc_defs[0].text_box = 1;  // so that it stays in use
  NPCInstance& n = npc(NPC_PACE, 4, 1);
  textbox_state.shown = -1;
  for (int t = 0; t < 5; ++t) move_npcs();
  EXPECT_EQ(n.x, 120);
  EXPECT_EQ(used_npc, -1);
  textbox_state.shown = 0;
  move_npcs();
  EXPECT_EQ(used_npc, 0);
}

TEST_F(NpcMovement, TheRiddenVehicleStaysUnderTheLeader) {
  NPCInstance& n = npc(NPC_PACE, 4, 1);
  vehicle_state.active = -1;
  vehicle_state.npc = 0;
  caterpillar_x[0] = 60;
  caterpillar_y[0] = 44;
  caterpillar_dir[0] = 3;
  hero_walk_frame[0] = 2;
  move_npcs();
  EXPECT_EQ(n.x, 60);
  EXPECT_EQ(n.y, 44);
  EXPECT_EQ(n.dir, 3);
  EXPECT_EQ(n.frame, 2);
  EXPECT_EQ(n.xgo, 0) << "it chooses no step of its own";

  vehicle_state.mounting = -1;  // while the party walks to it, it stays put
  caterpillar_x[0] = 80;
  move_npcs();
  EXPECT_EQ(n.x, 60);
}

}  // namespace
