#include "game/world/walkabouts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/bitset.h"
#include "data/general_data.h"
#include "data/npcs.h"
#include "data/sprite_kinds.h"
#include "data/uicolors.h"
#include "game/world/caterpillar.h"
#include "game/world/map_properties.h"
#include "game/world/party.h"
#include "game/world/vehicle_state.h"
#include "game/world/walls.h"
#include "gfx/draw.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "gfx/pal16.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/world/map_fixture.h"
#include "tests/support/gfx/page_rows.h"

namespace {

using Rows = std::vector<std::string>;

// A walkabout set of 8 frames; frame f is filled with value(f).
template <class F>
Frame* walkabout_set(F value) {
  Frame* set = frame_create(20, 20, 8);
  for (int f = 0; f < 8; ++f) frame_fill(frame_element(set, f), value(f));
  return set;
}

// A 20 by 10 crop map in play with the camera at 0, 0 and no vehicle; page 0
// cleared to 0. The party, NPCs and sprites are given by each test.
class Walkabouts : public MapTest {
 protected:
  Walkabouts() {
    map_width = 20;
    map_height = 10;
    camera = MapCamera{};
    draw_page = 0;
    frame_fill(video_pages[0], 0);
  }
  ~Walkabouts() override {
    walkabouts_reset();
    ClearNPCLocations(npc_instances, -1);
    ClearNPCDefinitions(npc_defs);
    vehicle_state = VehicleState{};
    for (int& w : gen) w = 0;
    for (int& w : gmap) w = 0;
    camera = MapCamera{};
    uicolors[17] = saved_ui17_;
  }
  // Hero of rank r in party slot r, standing at trail point 5r.
  void hero(int r, int x, int y, Frame* set) {
    party_slots[r] = r + 1;
    caterpillar_x[5 * r] = x;
    caterpillar_y[5 * r] = y;
    hero_walkabouts[r].sprite = set;
  }
  static int at(int x, int y) { return readpixel_frame(video_pages[0], x, y); }

 private:
  int saved_ui17_ = uicolors[17];
};

TEST_F(Walkabouts, InterpolatedPointsStepFromThePreviousPoint) {
  struct Case {
    int leader_x, follower_x;
    int points[4];
  };
  const Case cases[] = {
      {0, 100, {20, 40, 60, 80}},
      {100, 0, {80, 60, 40, 20}},
      {0, 3, {1, 2, 3, 4}},  // each point rounds 0.6 past the point before it, not past the leader
      // Points from a saved game whose difference leaves the int range.
      {2000000000, -2000000000, {1200000000, 400000000, -400000000, -1200000000}},
  };
  for (const Case& c : cases) {
    caterpillar_x[0] = c.leader_x;
    caterpillar_x[5] = c.follower_x;
    caterpillar_y[0] = caterpillar_y[5] = 40;
    caterpillar_dir[0] = 1;
    caterpillar_dir[5] = 3;
    caterpillar_z[2] = 7;
    interpolate_caterpillar();
    for (int j = 1; j <= 4; ++j) {
      EXPECT_EQ(caterpillar_x[j], c.points[j - 1]) << c.follower_x << " point " << j;
      EXPECT_EQ(caterpillar_y[j], 40);
      EXPECT_EQ(caterpillar_dir[j], 1) << "the points face as the hero ahead of them";
    }
    EXPECT_EQ(caterpillar_z[2], 7) << "heights are left alone";
  }
}

// The leader walked by hand as the party walks: every tick the trail moves up by
// one point and the leader 4 pixels on. After three tiles each follower stands
// exactly its rank in tiles behind, and rebuilding the trail from the heroes'
// points gives the same trail back.
TEST_F(Walkabouts, FollowersStandTheirRanksBehindAndTheTrailRebuildsTheSame) {
  for (int tick = 0; tick < 15; ++tick) {
    for (int i = 15; i >= 1; --i) caterpillar_x[i] = caterpillar_x[i - 1];
    caterpillar_x[0] += 4;
  }
  for (int r = 0; r < 4; ++r) EXPECT_EQ(caterpillar_x[5 * r], 60 - 20 * r) << "rank " << r;
  std::vector<int> walked(caterpillar_x, caterpillar_x + 16);
  interpolate_caterpillar();
  EXPECT_EQ(std::vector<int>(caterpillar_x, caterpillar_x + 16), walked);
}

// Three heroes at y 10, 10 and 5 are drawn in the order 2, 1, 0: each pixel
// below shows the one drawn last of the heroes covering it.
TEST_F(Walkabouts, HeroesAreDrawnInTheOrderOfTheirY) {
  setbit(gen, GEN_OPTION_BITS, OPT_CATERPILLAR, 1);
  hero(0, 0, 10, walkabout_set([](int) { return 1; }));
  hero(1, 15, 10, walkabout_set([](int) { return 2; }));
  hero(2, 10, 5, walkabout_set([](int) { return 3; }));
  cathero(0);
  EXPECT_EQ(at(12, 15), 1) << "0 over 2";
  EXPECT_EQ(at(25, 15), 2) << "1 over 2";
  EXPECT_EQ(at(17, 15), 1) << "0 over 1";
  EXPECT_EQ(at(12, 7), 3) << "2 alone";

  // With the caterpillar off only the leader is drawn.
  frame_fill(video_pages[0], 0);
  setbit(gen, GEN_OPTION_BITS, OPT_CATERPILLAR, 0);
  cathero(0);
  EXPECT_EQ(at(12, 15), 1);
  EXPECT_EQ(at(25, 15), 0);
  EXPECT_EQ(at(12, 7), 0);
}

// The frame drawn is 2 * direction + walk / 2, raised by the point's height and
// lowered by the map's foot offset. A direction or walk counter that a script
// or saved game put out of range is held to 0..3 instead of reading past the set.
TEST_F(Walkabouts, FrameHeightAndFootOffset) {
  struct Case {
    int dir, walk, z, foot;
    int value, top;  // the frame's value and the first row drawn
  };
  const Case cases[] = {
      {0, 0, 0, 0, 1, 40}, {2, 3, 0, 0, 6, 40}, {3, 1, 0, 0, 7, 40},
      {1, 2, 12, 0, 4, 28}, {1, 2, 0, 5, 4, 45},  {1, 2, 12, 5, 4, 33},
      {6, 0, 0, 0, 5, 40},  {-1, 9, 0, 0, 7, 40},  // 6 is held to 2, -1 to 3, 9 to 1
  };
  hero(0, 60, 40, walkabout_set([](int f) { return f + 1; }));
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dir) + " " + std::to_string(c.walk));
    frame_fill(video_pages[0], 0);
    caterpillar_dir[0] = c.dir;
    hero_walk_frame[0] = c.walk;
    caterpillar_z[0] = c.z;
    gmap[GMAP_FOOT_OFFSET] = c.foot;
    cathero(0);
    EXPECT_EQ(at(70, c.top - 1), 0);
    EXPECT_EQ(at(70, c.top), c.value);
    EXPECT_EQ(at(70, c.top + 19), c.value);
    EXPECT_EQ(at(70, c.top + 20), 0);
  }
}

// A hero without a sprite used to stop the game on the fatal-error screen in
// every frame; it is logged once and left out, and the others are still drawn.
TEST_F(Walkabouts, AMissingHeroSpriteIsLoggedOnceAndLeftOut) {
  setbit(gen, GEN_OPTION_BITS, OPT_CATERPILLAR, 1);
  hero(0, 0, 0, walkabout_set([](int) { return 1; }));
  hero(1, 40, 0, nullptr);
  LogCapture log;
  for (int frame = 0; frame < 5; ++frame) cathero(0);
  EXPECT_EQ(log.lines(), Rows{"cathero: hero sprite 1 missing!"});
  EXPECT_EQ(at(5, 5), 1);

  // A new load of the party's sprites logs it again, once; so does the leader alone.
  walkabouts_reset();
  log.clear();
  setbit(gen, GEN_OPTION_BITS, OPT_CATERPILLAR, 0);
  for (int frame = 0; frame < 5; ++frame) cathero(0);
  EXPECT_EQ(log.lines(), Rows{"cathero: hero sprite missing!"});
}

TEST_F(Walkabouts, WrapScreenOffsetChoosesTheNearerCopy) {
  struct Case {
    int p, s, m, shown;
  };
  const Case cases[] = {
      {390, 320, 400, -10},  // half off the left edge, not at 390
      {380, 320, 400, -20}, {330, 320, 400, 330}, {0, 320, 400, 0},   {100, 320, 400, 100},
      {-10, 320, 400, -10}, {-390, 320, 400, 10}, {790, 320, 400, -10}, {55, 320, 0, 55},
  };
  for (const Case& c : cases) EXPECT_EQ(wrap_screen_offset(c.p, c.s, c.m), c.shown) << c.p << " " << c.m;

  int sx = 0, sy = 0;
  EXPECT_EQ(walkabout_screen_pos(390, 50, sx, sy, 400, 200, EDGE_WRAP), -1);
  EXPECT_EQ(sx, -10);
  EXPECT_EQ(sy, 50);
  walkabout_screen_pos(390, 50, sx, sy, 400, 200, EDGE_CROP);
  EXPECT_EQ(sx, 390) << "only a wrapping map shows another copy";
  camera = MapCamera{100, 20};
  walkabout_screen_pos(390, 50, sx, sy, 400, 200, EDGE_CROP);
  EXPECT_EQ(sx, 290);
  EXPECT_EQ(sy, 30);
}

// On a wrapping map 400 pixels wide a hero at x 390 is drawn across the left edge.
TEST_F(Walkabouts, WrappingMapDrawsTheCopyAtTheLeftEdge) {
  gmap[GMAP_EDGE_MODE] = EDGE_WRAP;
  hero(0, 390, 40, walkabout_set([](int) { return 1; }));
  cathero(0);
  EXPECT_EQ(at(0, 40), 1);
  EXPECT_EQ(at(9, 40), 1);
  EXPECT_EQ(at(10, 40), 0);
  EXPECT_EQ(at(300, 40), 0);
}

// NPC instances whose id names no definition (hidden, free or past the 100)
// draw nothing; the others draw frame 2 * dir + frame / 2 of their definition.
TEST_F(Walkabouts, NpcsDrawTheirDefinitionsFrame) {
  npc_defs[4].sprite = walkabout_set([](int f) { return f + 1; });
  const struct {
    int id, dir, frame, value;
  } cases[] = {{5, 2, 2, 6}, {5, 1, 3, 4}, {5, 7, 0, 7}, {-5, 0, 0, 0}, {0, 0, 0, 0}, {101, 0, 0, 0}, {3, 0, 0, 0}};
  for (const auto& c : cases) {
    ClearNPCLocations(npc_instances, -1);
    frame_fill(video_pages[0], 0);
    npc_instances[299] = NPCInstance{100, 60, 0, 0, c.id, c.dir, c.frame, {}};
    draw_npcs(0);
    EXPECT_EQ(at(110, 70), c.value) << "id " << c.id << " dir " << c.dir;
  }
}

// The ridden vehicle's NPC is raised by the leader's height and gets a shadow
// 13 pixels below its ground position; another NPC is neither raised nor shadowed.
TEST_F(Walkabouts, RaisedVehicleNpcHasAShadow) {
  const Rows shadow = {"000000000000", "009999999900", "099999999990", "099999999990",
                       "099999999990", "009999999900", "000000000000"};
  const Rows none(7, "000000000000");
  uicolors[17] = 9;
  // Only the top half of the NPC is drawn, so that the ground below it shows.
  Frame* set = walkabout_set([](int) { return 2; });
  for (int f = 0; f < 8; ++f) rectangle(0, 10, 20, 10, 0, frame_element(set, f));
  npc_defs[0].sprite = set;
  npc_instances[3] = NPCInstance{40, 40, 0, 0, 1, 0, 0, {}};
  npc_instances[4] = NPCInstance{100, 40, 0, 0, 1, 0, 0, {}};
  vehicle_state.active = -1;
  vehicle_state.npc = 3;
  caterpillar_z[0] = 10;
  draw_npcs(0);
  EXPECT_EQ(at(45, 29), 0);
  EXPECT_EQ(at(45, 30), 2) << "raised by 10";
  EXPECT_EQ(at(45, 40), 0);
  EXPECT_EQ(page_rows(0, 44, 52, 12, 7), shadow);
  EXPECT_EQ(at(105, 40), 2) << "not raised";
  EXPECT_EQ(page_rows(0, 104, 52, 12, 7), none);

  // No vehicle in use: instance 3 is an NPC like any other.
  frame_fill(video_pages[0], 0);
  vehicle_state.active = 0;
  draw_npcs(0);
  EXPECT_EQ(at(45, 30), 0);
  EXPECT_EQ(at(45, 40), 2);
  EXPECT_EQ(page_rows(0, 44, 52, 12, 7), none);
}

// Reloading takes each present hero's walkabout by rank and every NPC
// definition's set and palette from the package; the reset gives them all back.
TEST_F(Walkabouts, ReloadTakesTheSpritesAndTheResetGivesThemBack) {
  sprite_cache_init();
  pal16_cache_init();
  // Four walkabout sets: set s all of value s + 1. One palette file of palettes 0 and 1.
  std::vector<uint8_t> pt4;
  for (int s = 0; s < 4; ++s) pt4.insert(pt4.end(), 1600, static_cast<uint8_t>((s + 1) * 0x11));
  write_file(prefix + ".pt4", pt4);
  std::vector<uint8_t> pal = {0x5C, 0x11, 1, 0};  // 4444, last palette 1
  pal.resize(16, 0);
  for (int p = 0; p < 2; ++p)
    for (int k = 0; k < 16; ++k) pal.push_back(static_cast<uint8_t>(100 * p + k));
  write_file(prefix + ".pal", pal);
  gen[GEN_LAST_WALKABOUT_SPRITE] = 3;

  party_slots[1] = 1;  // one hero, in slot 1: rank 0
  hero_walkabouts[2].sprite = walkabout_set([](int) { return 1; });  // left from an earlier party
  npc_defs[7].picture = 3;
  npc_defs[7].palette = 1;
  npc_defs[8].picture = 2;
  npc_defs[8].palette = 0;
  reload_walkabout_sprites();
  EXPECT_NE(hero_walkabouts[0].sprite, nullptr);
  for (int r = 1; r < 4; ++r) EXPECT_EQ(hero_walkabouts[r].sprite, nullptr) << r;
  ASSERT_NE(npc_defs[7].sprite, nullptr);
  ASSERT_NE(npc_defs[7].pal, nullptr);
  EXPECT_EQ(npc_defs[7].sprite->image[0], 4);
  EXPECT_EQ(npc_defs[7].pal->col[4], 104);
  EXPECT_EQ(npc_defs[8].sprite->image[0], 3);
  EXPECT_EQ(npc_defs[8].pal->col[3], 3);
  // The definitions left alike (set 0, palette 0) each hold a reference to
  // one set and one palette, as does definition 8 to palette 0.
  ASSERT_NE(npc_defs[0].sprite, nullptr);
  ASSERT_NE(npc_defs[0].pal, nullptr);
  int set_holders = 0, pal_holders = 0;
  for (const NPCType& d : npc_defs) {
    set_holders += d.sprite == npc_defs[0].sprite;
    pal_holders += d.pal == npc_defs[0].pal;
  }
  for (const WalkaboutImage& w : hero_walkabouts) {
    set_holders += w.sprite == npc_defs[0].sprite;
    pal_holders += w.pal == npc_defs[0].pal;
  }
  EXPECT_EQ(set_holders, 98 + 1);
  EXPECT_EQ(npc_defs[0].sprite->refcount, 1 + set_holders) << "the cache's and the holders'";
  EXPECT_EQ(npc_defs[0].pal->refcount, pal_holders);

  LogCapture log;
  walkabouts_reset();
  for (const NPCType& d : npc_defs) EXPECT_TRUE(d.sprite == nullptr && d.pal == nullptr);
  sprite_empty_cache();
  pal16_cache_clear();
  EXPECT_EQ(log.lines(), Rows{}) << "nothing leaked";
  sprite_cache_shutdown();
}

}  // namespace
