// The position commands run by assembled scripts: heroes, NPCs and the camera
// placed in pixels and kept on the map, the general data and map properties by
// word, the mouse through the backend, and a hero's rank.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "data/general_data.h"
#include "data/npcs.h"
#include "game/world/caterpillar.h"
#include "game/world/current_map.h"
#include "game/world/map_properties.h"
#include "game/world/party.h"
#include "game/world/walls.h"
#include "gfx/backends/backend.h"
#include "gfx/input.h"
#include "gfx/tilemap_draw.h"
#include "script/commands/hero_ranks.h"
#include "tests/commands/world_command_fixture.h"

namespace {

using PositionCommands = WorldCommandTest;

// puthero and putnpc keep what they place on the map: clamped on a bounded
// map, wrapped round a wrapping one, so no later tile read goes negative.
TEST_F(PositionCommands, PlacingHeroesAndNpcsKeepsThemOnTheMap) {
  map_width = 10;
  map_height = 8;
  npc_instances[4].id = 3;  // NPC id 2
  struct Case {
    int x, y;
    bool wrap;
    int want_x, want_y;
  };
  const Case cases[] = {
      {100, 60, false, 100, 60},      {-1, 500, false, 0, 140},
      {INT_MAX, INT_MIN, false, 180, 0}, {-1, 161, true, 199, 1},
      {INT_MIN, INT_MAX, true, 152, 127},
  };
  for (const Case& c : cases) {
    gmap[GMAP_EDGE_MODE] = c.wrap ? EDGE_WRAP : EDGE_CROP;
    std::string at = " " + std::to_string(c.x) + " " + std::to_string(c.y) + ")";
    run_statement(next_id++, "(cmd 135 2" + at);
    EXPECT_EQ((std::vector<int>{caterpillar_x[10], caterpillar_y[10]}), (std::vector<int>{c.want_x, c.want_y}))
        << c.x << "," << c.y;
    EXPECT_EQ(value_of("(cmd 138 2)"), c.want_x);
    EXPECT_EQ(value_of("(cmd 139 2)"), c.want_y);
    run_statement(next_id++, "(cmd 136 2" + at);
    EXPECT_EQ((std::vector<int>{npc_instances[4].x, npc_instances[4].y}), (std::vector<int>{c.want_x, c.want_y}));
    EXPECT_EQ(value_of("(cmd 140 -5)"), c.want_x);
    EXPECT_EQ(value_of("(cmd 141 -5)"), c.want_y);
  }
  EXPECT_EQ(value_of("(cmd 138 4)"), 0);
  EXPECT_EQ(value_of("(cmd 139 -1)"), 0);
  run_statement(next_id++, "(cmd 135 4 1 1)");
  run_statement(next_id++, "(cmd 136 7 1 1)");  // NPC id 7 is nowhere
  EXPECT_EQ(caterpillar_x[15] + caterpillar_x[0] + npc_instances[4].x, 152);
  EXPECT_TRUE(script_errors().empty());
}

TEST_F(PositionCommands, PutCameraStopsItAndKeepsItInTheMap) {
  map_width = 20;  // 400 by 300 pixels
  map_height = 15;
  struct Case {
    int x, y;
    bool wrap;
    int want_x, want_y;
  };
  const Case cases[] = {
      {30, 40, false, 30, 40},      {500, -3, false, 80, 0},  {INT_MAX, INT_MIN, false, 80, 0},
      {-200, 0, true, 200, 0},       {INT_MAX, INT_MAX, true, 47, -53},
  };
  for (const Case& c : cases) {
    gmap[GMAP_EDGE_MODE] = c.wrap ? EDGE_WRAP : EDGE_CROP;
    gen[GEN_CAMERA_MODE] = CAMERA_FOLLOW_HERO;
    run_statement(next_id++, "(cmd 137 " + std::to_string(c.x) + " " + std::to_string(c.y) + ")");
    EXPECT_EQ(gen[GEN_CAMERA_MODE], CAMERA_STOPPED);
    EXPECT_EQ(value_of("(cmd 142)"), c.want_x) << c.x;
    EXPECT_EQ(value_of("(cmd 143)"), c.want_y) << c.y;
  }
}

// The camera following an NPC or focusing on a point, with words a script
// wrote, never leaves what an int holds.
TEST_F(PositionCommands, TheCameraFollowsAndFocusesOnAnyWordsWithoutOverflow) {
  map_width = map_height = 0;  // a wrapping map without a size: nothing holds the camera
  gmap[GMAP_EDGE_MODE] = EDGE_WRAP;
  npc_instances[0] = {.x = INT_MIN, .y = INT_MAX, .id = 1};
  run_statement(next_id++, "(cmd 39 -1)");
  update_camera();
  EXPECT_EQ((std::vector<int>{camera.x, camera.y}), (std::vector<int>{INT_MIN, INT_MAX - 90}));
  camera.x = INT_MAX;
  keep_camera_in_map(camera.x, camera.y);
  EXPECT_EQ(camera.x, INT_MAX);
  // A focus speed written as INT_MIN heads away from the target, and stops at the int's end.
  gen[GEN_CAMERA_MODE] = CAMERA_FOCUS;
  gen[GEN_CAMERA_ARG1] = INT_MAX;
  gen[GEN_CAMERA_ARG2] = 0;
  gen[GEN_CAMERA_ARG3] = INT_MIN;
  gen[GEN_CAMERA_ARG4] = 0;
  camera = {INT_MIN, 0};
  update_camera();
  EXPECT_EQ((std::vector<int>{camera.x, camera.y}), (std::vector<int>{INT_MIN, 0}));
}

TEST_F(PositionCommands, GeneralDataAndMapPropertiesByWord) {
  struct Case {
    const char* write;
    const char* read;
    int result;
  };
  const Case cases[] = {
      {"(cmd 148 360 -4)", "(cmd 147 360)", -4}, {"(cmd 148 0 9)", "(cmd 147 0)", 9},
      {"(cmd 148 361 5)", "(cmd 147 361)", 0},   {"(cmd 148 -1 5)", "(cmd 147 -1)", 0},
      {"(cmd 179 19 8)", "(cmd 178 19)", 8},     {"(cmd 179 20 8)", "(cmd 178 20)", 0},
      {"(cmd 179 -1 8)", "(cmd 178 -1)", 0},
  };
  for (const Case& c : cases) {
    run_statement(next_id++, c.write);
    EXPECT_EQ(value_of(c.read), c.result) << c.write;
  }
  EXPECT_EQ(gmap[20], 0);
  // The outside tile follows the edge mode only when the mode is set first.
  run_statement(next_id++, "(cmd 179 5 2)");
  run_statement(next_id++, "(cmd 179 6 3)");
  EXPECT_EQ(outside_tile, 3);
  run_statement(next_id++, "(cmd 179 6 4)");
  run_statement(next_id++, "(cmd 179 5 2)");
  EXPECT_EQ(outside_tile, -1);
  EXPECT_EQ(gmap[GMAP_OUTSIDE_TILE], 4);
  EXPECT_TRUE(script_errors().empty());
}

std::vector<std::string> mouse_calls;
int mouse_buttons = 0;
void fake_mousebits(int* x, int* y, int*, int* buttons, int* clicks) {
  *x = 123;
  *y = 45;
  *buttons = mouse_buttons;
  *clicks = 0;
}
void fake_setmouse(int x, int y) { mouse_calls.push_back("move " + std::to_string(x) + " " + std::to_string(y)); }
void fake_mouserect(int a, int b, int c, int d) {
  mouse_calls.push_back("rect " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " +
                        std::to_string(d));
}

TEST_F(PositionCommands, TheMouseThroughTheBackend) {
  auto old_bits = io_mousebits;
  auto old_set = io_setmouse;
  auto old_rect = io_mouserect;
  io_mousebits = fake_mousebits;
  io_setmouse = fake_setmouse;
  io_mouserect = fake_mouserect;
  mouse_calls.clear();
  mouse_buttons = 1;  // the left button only

  EXPECT_EQ(value_of("(cmd 160)"), 0) << "not read yet";
  EXPECT_EQ(value_of("(cmd 159)"), 1);
  EXPECT_EQ(mouse_enabled, 1);
  EXPECT_EQ(value_of("(cmd 160)"), 123);
  EXPECT_EQ(value_of("(cmd 161)"), 45);
  struct Case {
    int n, result;
  };
  for (Case c : {Case{0, 1}, Case{1, 0}, Case{2, 0}, Case{-1, 0}})
    EXPECT_EQ(value_of("(cmd 162 " + std::to_string(c.n) + ")"), c.result) << c.n;
  mouse_buttons = 3;
  run_statement(next_id++, "(cmd 163 -5 900)");
  EXPECT_EQ(value_of("(cmd 162 1)"), 1) << "putmouse read the mouse again";
  run_statement(next_id++, "(cmd 164 -20 400 10 250)");
  run_statement(next_id++, "(cmd 164 -1 5 5 5)");
  EXPECT_FALSE(mouse_clip_active);

  io_mousebits = old_bits;
  io_setmouse = old_set;
  io_mouserect = old_rect;
  EXPECT_EQ(mouse_calls, (std::vector<std::string>{"rect 0 319 0 199", "move 0 199", "rect 0 319 10 199", "rect -1 -1 -1 -1"}));
}

TEST(HeroRanks, TheRankCountsOnlyFilledActiveSlots) {
  GameStateGuard guard;
  party_slots[0] = 4;  // hero 3
  party_slots[2] = 8;  // hero 7, slot 1 empty
  party_slots[3] = 4;  // hero 3 again: the last one counts
  party_slots[5] = 10; // hero 9 in reserve
  struct Case {
    int hero, rank;
  };
  for (Case c : {Case{7, 1}, Case{3, 2}, Case{9, -1}, Case{-1, -1}, Case{INT_MAX, -1}})
    EXPECT_EQ(hero_to_rank(c.hero), c.rank) << c.hero;
}

}  // namespace
