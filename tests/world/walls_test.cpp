// The geometry every walker shares: holding and wrapping positions, walls and
// the map edge, tiles and distances across a wrapping edge, stepping, and the
// camera's modes.
#include "game/world/walls.h"

#include <gtest/gtest.h>

#include "data/general_data.h"
#include "data/npcs.h"
#include "data/tilemap.h"
#include "game/world/caterpillar.h"
#include "game/world/map_properties.h"
#include "game/world/vehicle_state.h"
#include "tests/support/test_support.h"

namespace {

// A map of the size and edge mode, with an empty pass map, put back afterwards.
struct MapSize {
  // The pass map starts with no wall or terrain bits, so a test writes just the tiles it needs.
  MapSize(int w, int h, int edge) {
    map_width = w;
    map_height = h;
    gmap[GMAP_EDGE_MODE] = edge;
    InitTilemap(pass_map, w, h, 0);
  }
  // The globals go back to zero and not to their earlier values, so a second MapSize must not end
  // while an outer one is still needed. The constructor does not touch vehicle_state, but tests
  // set it while a map is in place, and clearing it here keeps a ridden vehicle out of the next
  // test.
  ~MapSize() {
    map_width = map_height = 0;
    gmap[GMAP_EDGE_MODE] = 0;
    pass_map = TileMap{};
    vehicle_state = VehicleState{};
  }
};

// The unit says what a position counts: with 20 the 10 by 5 map spans 200 by 100 pixels, with 1 it
// spans 10 by 5 tiles. Holding ends at the last tile's start, so y 300 becomes (5 - 1) * 20 = 80.
// Wrapping takes a true remainder however far out the value is: -2000001 is 1 short of a multiple
// of 200 and becomes 199.
TEST(Walls, ConfineHoldsOrWrapsByTheEdgeMode) {
  struct Case {
    int edge, x, y, unit, want_x, want_y;
  } cases[] = {
      {EDGE_CROP, -3, 300, 20, 0, 80},        {EDGE_CROP, 250, 50, 20, 180, 50},
      {EDGE_OUTSIDE_TILE, 999, -1, 1, 9, 0},  {EDGE_WRAP, -20, 0, 20, 180, 0},
      {EDGE_WRAP, 200, 100, 20, 0, 0},        {EDGE_WRAP, -1, -1, 1, 9, 4},
      {EDGE_WRAP, -2000001, 7, 20, 199, 7},
  };
  for (const Case& c : cases) {
    MapSize map(10, 5, c.edge);
    int x = c.x, y = c.y;
    confine_to_map(x, y, c.unit);
    EXPECT_EQ(x, c.want_x) << c.edge << ": " << c.x << "," << c.y;
    EXPECT_EQ(y, c.want_y) << c.edge << ": " << c.x << "," << c.y;
  }
}

// A map of size 0 gives neither a last tile to hold to nor a width to take a remainder by, so both
// functions must leave the position and the step as they are, and the second reports 0.
TEST(Walls, WithoutAMapThePositionStays) {
  MapSize map(0, 0, EDGE_WRAP);
  int x = -50, y = 900, xgo = 20, ygo = -20;
  confine_to_map(x, y, 20);
  EXPECT_EQ(wrap_or_clamp_position(x, y, xgo, ygo), 0);
  EXPECT_EQ(x, -50);
  EXPECT_EQ(y, 900);
  EXPECT_EQ(xgo, 20);
}

TEST(Walls, WrapPositionAndWholeTileSteps) {
  // The smallest int is 48 past a multiple of 200 on the negative side, so it wraps to 200 - 48 =
  // 152 without being negated on the way. A width of 0 leaves the value alone instead of dividing
  // by it.
  struct Case {
    int x, w, want;
  } cases[] = {{-20, 200, 180}, {200, 200, 0}, {-1, 200, 199}, {399, 200, 199}, {-2147483647 - 1, 200, 152},
               {55, 0, 55}};
  for (const Case& c : cases) {
    int x = c.x, y = c.x;
    wrap_position(x, y, c.w, c.w);
    EXPECT_EQ(x, c.want) << c.x << " in " << c.w;
    EXPECT_EQ(y, c.want) << c.x << " in " << c.w;
  }
  // A step counts as whole when it is a multiple of 20 other than 0; standing still and being part
  // way both give 0.
  EXPECT_EQ(whole_tile_step(40), -1);
  EXPECT_EQ(whole_tile_step(-20), -1);
  EXPECT_EQ(whole_tile_step(0), 0);
  EXPECT_EQ(whole_tile_step(15), 0);
}

// A pending step is subtracted from the position, so a negative xgo walks right and a positive one
// left. A walker at 20 with xgo -20 is heading for 40 and already claims that tile; with xgo -8 it
// has no whole tile left to go and counts where it is.
TEST(Walls, SameTileLooksAtWhereEachWalkerIsHeading) {
  struct Case {
    int edge, x1, xgo1, x2, xgo2, want;
  } cases[] = {
      {EDGE_CROP, 40, 0, 40, 0, -1},
      {EDGE_CROP, 20, -20, 40, 0, -1},   // walking right into the other's tile
      {EDGE_CROP, 20, -60, 40, 0, -1},   // a longer move counts one tile
      {EDGE_CROP, 20, 0, 40, 20, -1},    // the other walks left into this one
      {EDGE_CROP, 20, -8, 40, 0, 0},     // under way, the target is the tile it is on
      {EDGE_CROP, 0, 20, 180, 0, 0},     // column -1 is not 9 on a bounded map
      {EDGE_WRAP, 0, 20, 180, 0, -1},    // but it is on a wrapping one
      {EDGE_WRAP, 0, 0, 200, 0, -1},
      {EDGE_WRAP, 0, 0, 20, 0, 0},
  };
  for (const Case& c : cases) {
    MapSize map(10, 10, c.edge);
    EXPECT_EQ(same_tile(c.x1, 60, c.xgo1, 0, c.x2, 60, c.xgo2, 0), c.want)
        << c.edge << ": " << c.x1 << "-" << c.xgo1 << " and " << c.x2 << "-" << c.xgo2;
    // The same numbers with the axes exchanged, so that a mistake in one axis alone shows up.
    EXPECT_EQ(same_tile(60, c.x1, 0, c.xgo1, 60, c.x2, 0, c.xgo2), c.want) << "the same on y";
  }
}

// The range is inclusive: 20 apart is near, 21 is not. On the wrapping map, 200 pixels wide, 0 and
// 190 are 10 apart across the edge, while 0 and 100 are as far apart as they can be.
TEST(Walls, IsNearWithinATileOrAcrossTheWrap) {
  struct Case {
    int edge, x1, x2, want;
  } cases[] = {
      {EDGE_CROP, 0, 20, 1}, {EDGE_CROP, 0, 21, 0},   {EDGE_CROP, 0, 190, 0}, {EDGE_WRAP, 0, 190, 1},
      {EDGE_WRAP, 0, 20, 1}, {EDGE_WRAP, 0, 100, 0},  {EDGE_WRAP, 190, 0, 1},
  };
  for (const Case& c : cases) {
    MapSize map(10, 10, c.edge);
    EXPECT_EQ(is_near(c.x1, 40, c.x2, 40, 20), c.want) << c.edge << ": " << c.x1 << " " << c.x2;
    EXPECT_EQ(is_near(40, c.x1, 40, c.x2, 20), c.want) << "the same on y";
  }
  MapSize narrow(1, 1, EDGE_WRAP);  // no remainder by 20 - 20: every position is near
  EXPECT_EQ(is_near(0, 0, 19, 19, 20), 1);
}

// Each direction from the middle of a 3 by 3 map (and from its edge): blocked by
// the tile's own wall, by the neighbour's facing wall, by the edge, never half way.
TEST(Walls, CheckWallByDirectionAndWhatBlocks) {
  // Steps are subtracted, so {0, 20} walks up and {-20, 0} walks right. A wall between two tiles
  // may be stored on either side, hence the bit on the tile being left and the opposite bit on the
  // tile being entered.
  struct Dir {
    int xgo, ygo, own, facing, tx, ty;  // the step; the wall bits; the edge tile it leaves from
  } dirs[] = {{0, 20, PASS_WALL_UP, PASS_WALL_DOWN, 1, 0},
              {-20, 0, PASS_WALL_RIGHT, PASS_WALL_LEFT, 2, 1},
              {0, -20, PASS_WALL_DOWN, PASS_WALL_UP, 1, 2},
              {20, 0, PASS_WALL_LEFT, PASS_WALL_RIGHT, 0, 1}};
  enum Blocker { FREE, OWN, NEIGHBOUR, EDGE, HALF_STEP, OTHER_WALLS, WRAPPED_EDGE };
  for (int d = 0; d < 4; ++d) {
    const Dir& dir = dirs[d];
    for (Blocker b : {FREE, OWN, NEIGHBOUR, EDGE, HALF_STEP, OTHER_WALLS, WRAPPED_EDGE}) {
      // A new map for each case clears the pass map, so walls written for one blocker cannot block
      // the next.
      MapSize map(3, 3, b == WRAPPED_EDGE ? EDGE_WRAP : EDGE_CROP);
      int tx = 1, ty = 1, xgo = dir.xgo, ygo = dir.ygo;
      if (b == OWN || b == HALF_STEP) writeblock(pass_map, 1, 1, dir.own);
      // The tile being entered is the position less the step: for xgo -20 it is column 1 + 1 = 2.
      if (b == NEIGHBOUR) writeblock(pass_map, 1 - dir.xgo / 20, 1 - dir.ygo / 20, dir.facing);
      // Sets the low four bits except the one facing the step; walls on the other sides must not
      // stop it.
      if (b == OTHER_WALLS) writeblock(pass_map, 1, 1, 15 & ~dir.own);
      // 20 becomes 16, a step already under way. The wall in its direction is set as well, yet it
      // must not stop a walker between tiles.
      if (b == HALF_STEP) {
        xgo = xgo * 4 / 5;
        ygo = ygo * 4 / 5;
      }
      if (b == EDGE || b == WRAPPED_EDGE) {
        tx = dir.tx;
        ty = dir.ty;
      }
      // Taken after the half-step change, so a free step is expected back unchanged, 16 included.
      int want_xgo = xgo, want_ygo = ygo;
      bool blocked = b == OWN || b == NEIGHBOUR || b == EDGE;
      if (blocked) want_xgo = want_ygo = 0;
      EXPECT_EQ(check_wall(tx, ty, xgo, ygo, false), blocked ? 1 : 0) << "direction " << d << " case " << b;
      EXPECT_EQ(xgo, want_xgo) << "direction " << d << " case " << b;
      EXPECT_EQ(ygo, want_ygo) << "direction " << d << " case " << b;
    }
  }
}

TEST(Walls, CheckWallClearsOnlyTheBlockedAxisAndAsksTheVehicle) {
  MapSize map(3, 3, EDGE_CROP);
  writeblock(pass_map, 1, 1, PASS_WALL_UP);
  // A diagonal step, right and up, with a wall above only: y is cleared and x goes on, although
  // the result still reports a block.
  int xgo = -20, ygo = 20;
  EXPECT_EQ(check_wall(1, 1, xgo, ygo, false), 1);
  EXPECT_EQ(xgo, -20);
  EXPECT_EQ(ygo, 0);

  writeblock(pass_map, 1, 1, 0);
  writeblock(pass_map, 2, 1, PASS_VEHICLE_A);
  vehicle_state.dat.BlockedBy = 1;  // bit A blocks the vehicle
  xgo = -20;
  EXPECT_EQ(check_wall(1, 1, xgo, ygo, false), 0) << "on foot the terrain bits are no wall";
  // The check on foot left xgo at -20, so the same step is tried again, this time with the
  // vehicle's BlockedBy rule applied.
  EXPECT_EQ(check_wall(1, 1, xgo, ygo, true), 1);
  EXPECT_EQ(xgo, 0);
}

TEST(Walls, VehiclePassRulesOnTheTerrainBits) {
  // Per rule 0..9, the answer for bits none, A, B, both (default 7 for the rules outside 1..8).
  const int want[10][4] = {{7, 7, 7, 7},    {0, -1, 0, -1}, {0, 0, -1, -1}, {0, 0, 0, -1}, {0, -1, -1, -1},
                           {-1, 0, -1, 0},  {-1, -1, 0, 0}, {-1, 0, 0, 0},  {-1, -1, -1, -1}, {7, 7, 7, 7}};
  // Read by columns, rules 1 to 4 want bit A, bit B, both, or either; 5 to 7 want A absent, B
  // absent, or neither present; 8 accepts any tile. Rules 0 and 9 hand back the caller's default.
  const int bits[4] = {0, PASS_VEHICLE_A, PASS_VEHICLE_B, PASS_VEHICLE_A | PASS_VEHICLE_B};
  // PASS_WALL_UP is mixed into the tile to show that wall bits have no say in the answer.
  for (int rule = 0; rule < 10; ++rule)
    for (int b = 0; b < 4; ++b)
      EXPECT_EQ(vehicle_pass_test(rule, bits[b] | PASS_WALL_UP, 7), want[rule][b]) << "rule " << rule << " bits " << b;
}

TEST(Walls, TheTerrainIsCheckedOnlyAtAStepStartAndUnlessTheVehicleSaysOtherwise) {
  GameStateGuard state;
  MapSize map(3, 3, EDGE_CROP);
  writeblock(pass_map, 1, 1, PASS_VEHICLE_B);
  // Trail point 5 is where hero 1 stands, and pixel 20, 20 is tile 1, 1, the one given bit B
  // above. A result of -1 means that walls are to be checked, 0 that they are not.
  caterpillar_x[5] = caterpillar_y[5] = 20;
  hero_xgo[1] = -20;
  EXPECT_EQ(vehicle_terrain_check(1), -1) << "on foot";
  vehicle_state.active = -1;
  EXPECT_EQ(vehicle_terrain_check(1), -1) << "a vehicle whose OverrideWalls affects no tile";
  vehicle_state.dat.OverrideWalls = 2;  // bit B: the hero's tile lets the vehicle through walls
  EXPECT_EQ(vehicle_terrain_check(1), 0);
  vehicle_state.dat.OverrideWalls = 0;
  vehicle_state.dat.PassThrough = -1;
  EXPECT_EQ(vehicle_terrain_check(1), 0);
  vehicle_state.active = 0;
  EXPECT_EQ(vehicle_terrain_check(1), -1) << "a definition left by a refused boarding is not ridden";
  // PassThrough is cleared here, so the 0 expected next comes from the step of -12 alone, which is
  // not a whole tile.
  vehicle_state = VehicleState{};
  hero_xgo[1] = -12;
  EXPECT_EQ(vehicle_terrain_check(1), 0) << "a step under way";
  EXPECT_EQ(vehicle_terrain_check(4), 0);
}

// On a bounded map, leaving it puts the walker on the edge tile, drops the step and returns 1. 180
// is the last tile's start and still inside, so its step is kept. A wrapping map moves -4 to 196
// and keeps the step, since the walk continues on the other side.
TEST(Walls, WrapOrClampBringsAWalkerBack) {
  struct Case {
    int edge, x, want_x, want_xgo, want_result;
  } cases[] = {{EDGE_CROP, -4, 0, 0, 1},    {EDGE_CROP, 184, 180, 0, 1}, {EDGE_CROP, 180, 180, 12, 0},
               {EDGE_OUTSIDE_TILE, -4, 0, 0, 1}, {EDGE_WRAP, -4, 196, 12, 0}, {EDGE_WRAP, 200, 0, 12, 0}};
  for (const Case& c : cases) {
    MapSize map(10, 10, c.edge);
    int x = c.x, y = 40, xgo = 12, ygo = 0;
    EXPECT_EQ(wrap_or_clamp_position(x, y, xgo, ygo), c.want_result) << c.edge << " " << c.x;
    EXPECT_EQ(x, c.want_x) << c.edge << " " << c.x;
    EXPECT_EQ(xgo, c.want_xgo) << c.edge << " " << c.x;
  }
}

// A speed that does not divide 20 ends the step on the tile; 0 or less drops it.
TEST(Walls, APendingStepEndsOnTheTileWhateverTheSpeed) {
  // The last tick moves just what is left: speed 6 goes 20, 14, 8, 2 and then 2 pixels to 0, and
  // speed 25 covers the tile in one tick.
  struct Case {
    int speed;
    std::vector<int> xgo_after_each_tick;
    bool moves;
  } cases[] = {{4, {-16, -12, -8, -4, 0}, true}, {6, {-14, -8, -2, 0}, true}, {10, {-10, 0}, true},
               {25, {0}, true},                  {0, {0}, false},             {-3, {0}, false}};
  for (const Case& c : cases) {
    int x = 0, y = 0, xgo = -20, ygo = 20;
    for (size_t t = 0; t < c.xgo_after_each_tick.size(); ++t) {
      EXPECT_EQ(walk_pending_step(x, y, xgo, ygo, c.speed), c.moves) << "speed " << c.speed << " tick " << t;
      EXPECT_EQ(xgo, c.xgo_after_each_tick[t]) << "speed " << c.speed << " tick " << t;
      EXPECT_EQ(ygo, -xgo) << "both axes in the same tick";
    }
    // The steps are subtracted, so xgo -20 adds 20 to x and ygo 20 takes 20 from y. No map is
    // involved, and y may go below 0.
    EXPECT_EQ(x, c.moves ? 20 : 0) << "speed " << c.speed;
    EXPECT_EQ(y, c.moves ? -20 : 0) << "speed " << c.speed;
  }
}

TEST(Walls, KeepCameraInMapCropsWrapsOrLeaves) {
  // The map is 200 pixels each way and the view 320 by 200, so the crop's upper bound on x is
  // -120, below its lower bound 0. Hence -50, which is above -120, ends at -120, while -150 is not
  // above it and ends at 0. Wrapping keeps both axes from -160 up to but not including 40, moving
  // by 200.
  struct Case {
    int edge, x, y, want_x, want_y;
  } cases[] = {
      {EDGE_CROP, -150, -5, 0, 0},         // 10 by 10: the upper bounds -120 and 0 are applied last
      {EDGE_CROP, -50, 30, -120, 0},
      {EDGE_CROP, 900, 900, -120, 0},
      {EDGE_WRAP, -170, -170, 30, 30},     // both axes shift by 160, not 100 for y
      {EDGE_WRAP, -160, -160, -160, -160},
      {EDGE_WRAP, 40, 40, -160, -160},
      {EDGE_OUTSIDE_TILE, -999, 999, -999, 999},
  };
  for (const Case& c : cases) {
    MapSize map(10, 10, c.edge);
    int x = c.x, y = c.y;
    keep_camera_in_map(x, y);
    EXPECT_EQ(x, c.want_x) << c.edge << ": " << c.x << "," << c.y;
    EXPECT_EQ(y, c.want_y) << c.edge << ": " << c.x << "," << c.y;
  }
}

class Camera : public ::testing::Test {
 protected:
  GameStateGuard state;
  // The upper limits are the map's 800 by 600 pixels less the 320 by 200 view.
  MapSize map{40, 30, EDGE_CROP};  // camera x 0..480, y 0..400
  // This body runs before the members are destroyed, and map is destroyed before state. The loop
  // relies on the mode word and its four arguments being consecutive in gen.
  ~Camera() override {
    for (int w = GEN_CAMERA_MODE; w <= GEN_CAMERA_ARG4; ++w) gen[w] = 0;
    npc_instances[3] = NPCInstance{};
  }
  // The arguments change meaning with the mode: a trail point or NPC index to follow; direction,
  // steps and step size for a pan; target x, y and the speed on x, y for a focus. Those left out
  // become 0.
  void mode(int m, int a1, int a2 = 0, int a3 = 0, int a4 = 0) {
    gen[GEN_CAMERA_MODE] = m;
    gen[GEN_CAMERA_ARG1] = a1;
    gen[GEN_CAMERA_ARG2] = a2;
    gen[GEN_CAMERA_ARG3] = a3;
    gen[GEN_CAMERA_ARG4] = a4;
  }
};

// The camera puts the walker's 20 by 20 tile in the middle of the view, 150 and 90 pixels from its
// corner: 300, 200 gives 150, 110. The hero argument is a trail point, not a rank, so 5 is the
// second hero and 16 is past the trail.
TEST_F(Camera, FollowsAHeroOrAnNpcAndTheLeaderForABadNumber) {
  caterpillar_x[0] = 300;
  caterpillar_y[0] = 200;
  caterpillar_x[5] = 400;
  caterpillar_y[5] = 300;
  npc_instances[3].x = 260;
  npc_instances[3].y = 100;
  struct Case {
    int mode, arg, want_x, want_y;
  } cases[] = {
      {CAMERA_FOLLOW_HERO, 0, 150, 110},  {CAMERA_FOLLOW_HERO, 5, 250, 210}, {CAMERA_FOLLOW_HERO, 16, 150, 110},
      {CAMERA_FOLLOW_HERO, -1, 150, 110}, {CAMERA_FOLLOW_NPC, 3, 110, 10},   {CAMERA_FOLLOW_NPC, 5000, 150, 110},
      {CAMERA_FOLLOW_NPC, -7, 150, 110},
  };
  for (const Case& c : cases) {
    mode(c.mode, c.arg);
    camera = MapCamera{};
    update_camera();
    EXPECT_EQ(camera.x, c.want_x) << c.mode << " " << c.arg;
    EXPECT_EQ(camera.y, c.want_y) << c.mode << " " << c.arg;
    EXPECT_EQ(gen[GEN_CAMERA_MODE], c.mode);
  }
}

// ARG2 counts the remaining steps down, and the mode becomes stopped in the same update that uses
// the last one.
TEST_F(Camera, APanStopsAfterItsStepsOrAtTheMapEdge) {
  mode(CAMERA_PAN, 1, 3, 10);  // right, 3 steps of 10
  camera = MapCamera{0, 50};
  update_camera();
  update_camera();
  EXPECT_EQ(camera.x, 20);
  EXPECT_EQ(gen[GEN_CAMERA_MODE], CAMERA_PAN);
  update_camera();
  EXPECT_EQ(camera.x, 30);
  EXPECT_EQ(gen[GEN_CAMERA_MODE], CAMERA_STOPPED);

  mode(CAMERA_PAN, 1, 5, 4);  // 5 steps of 4 from 4 short of the edge
  camera = MapCamera{472, 50};
  update_camera();
  EXPECT_EQ(camera.x, 476);
  update_camera();
  EXPECT_EQ(camera.x, 480);
  // Landing exactly on 480 cuts nothing off, so the pan is still on; it ends when the next step to
  // 484 is held back.
  EXPECT_EQ(gen[GEN_CAMERA_MODE], CAMERA_PAN);
  update_camera();
  EXPECT_EQ(camera.x, 480) << "held at the edge";
  EXPECT_EQ(gen[GEN_CAMERA_MODE], CAMERA_STOPPED);
  // The step that was held back is counted too, leaving 5 - 3 = 2.
  EXPECT_EQ(gen[GEN_CAMERA_ARG2], 2);
}

TEST_F(Camera, AFocusMovesEachAxisByItsSpeedAndStopsOnTheTarget) {
  mode(CAMERA_FOCUS, 100, 50, 30, 20);
  camera = MapCamera{};
  // An axis that is nearer than its speed moves only the rest: x goes from 90 to 100. y arrives a
  // tick earlier and waits, and the focus lasts until both are there.
  const int want[][2] = {{30, 20}, {60, 40}, {90, 50}, {100, 50}};
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(gen[GEN_CAMERA_MODE], CAMERA_FOCUS) << "tick " << t;
    update_camera();
    EXPECT_EQ(camera.x, want[t][0]) << "tick " << t;
    EXPECT_EQ(camera.y, want[t][1]) << "tick " << t;
  }
  EXPECT_EQ(gen[GEN_CAMERA_MODE], CAMERA_STOPPED);

  // A target past the map: the crop drops that axis's speed and the focus ends.
  mode(CAMERA_FOCUS, 2000, 60, 300, 100);
  camera = MapCamera{};
  update_camera();
  EXPECT_EQ(camera.x, 300);
  EXPECT_EQ(camera.y, 60);
  update_camera();
  EXPECT_EQ(camera.x, 480);
  EXPECT_EQ(gen[GEN_CAMERA_MODE], CAMERA_STOPPED);
}

TEST_F(Camera, AStoppedCameraIsOnlyKeptInTheMap) {
  mode(CAMERA_STOPPED, 0);
  camera = MapCamera{-30, 900};
  update_camera();
  EXPECT_EQ(camera.x, 0);
  EXPECT_EQ(camera.y, 400);
}

}  // namespace
