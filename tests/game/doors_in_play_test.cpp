// The current map's doors on entering a map.
#include "game/doors_in_play.h"

#include <gtest/gtest.h>

#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/map_lumps.h"
#include "data/tags.h"
#include "data/tilemap.h"
#include "game/world/current_map.h"
#include "game/hero_movement.h"
#include "game/map_entry.h"
#include "game/world/map_properties.h"
#include "game/tick.h"
#include "game/vehicles.h"
#include "gfx/palette.h"
#include "tests/support/map_fixture.h"
#include "tests/support/test_support.h"

namespace {

class DoorsInPlay : public TempDirTest {
 protected:
  void SetUp() override {
    game_prefix = dir.file("game");
    current_map = CurrentMap{};
    current_map.map_doors[0].x = 77;  // a door the package must replace, or keep
    // Two maps of 100 doors: x, y + 1 and flags, 100 words each; map 1's door i at (i, 2).
    std::vector<int> words;
    for (int m = 0; m < 2; ++m) {
      for (int i = 0; i < 100; ++i) words.push_back(m == 1 ? i : 0);
      for (int i = 0; i < 100; ++i) words.push_back(m == 1 ? 3 : 0);
      for (int i = 0; i < 100; ++i) words.push_back(m == 1 ? 1 : 0);
    }
    write_words_file(game_prefix + ".dox", words);
  }
  void TearDown() override {
    gen[GEN_FORMAT_VERSION] = 0;
    current_map = CurrentMap{};
  }
};

TEST_F(DoorsInPlay, FormatTwoAndUpLoadTheMapsDoors) {
  gen[GEN_FORMAT_VERSION] = 2;
  load_door_positions(1);
  EXPECT_EQ(current_map.map_doors[0].x, 0);
  EXPECT_EQ(current_map.map_doors[5].x, 5);
  EXPECT_EQ(current_map.map_doors[5].y, 3);
  EXPECT_EQ(current_map.map_doors[99].flags, 1);
}

TEST_F(DoorsInPlay, OlderPackagesKeepTheTable) {
  gen[GEN_FORMAT_VERSION] = 1;
  load_door_positions(1);
  EXPECT_EQ(current_map.map_doors[0].x, 77);
  EXPECT_EQ(current_map.map_doors[5].flags, 0);
}

// Two 10 by 10 maps. Map 0: door 0 stored at 2, 4 (tile 2, 3); door 1 at 8, 8;
// door 5 at 6, 2 leads back onto map 0; door 6 at 4, 8 leads to a map 2 that
// the package does not have. Map 1: door 2 stored at 3, 6, door 3 at 7, 2.
class DoorsUsed : public MapTest {
 protected:
  DoorsUsed() {
    set_fade_sleep([](int) {});
    for (int& w : gen) w = 0;
    gen[GEN_FORMAT_VERSION] = 10;
    gen[GEN_LAST_MAP] = 1;
    write_map_records({std::vector<int>(32, 0), std::vector<int>(32, 0)});
    write_map_tiles(0, 10, 10, 1);
    write_map_tiles(1, 10, 10, 1);
    std::vector<int> dox(600, 0);
    auto door = [&](int map, int n, int x, int y) {
      dox[static_cast<size_t>(300 * map + n)] = x;
      dox[static_cast<size_t>(300 * map + 100 + n)] = y;
      dox[static_cast<size_t>(300 * map + 200 + n)] = 1;
    };
    door(0, 0, 2, 4);
    door(0, 1, 8, 8);
    door(0, 5, 6, 2);
    door(0, 6, 4, 8);
    door(1, 2, 3, 6);
    door(1, 3, 7, 2);
    write_words_file(prefix + ".dox", dox);
    // Map 0's links: door 0 to map 1 door 2 while tag 5 is set, else to door 3;
    // door 1 only while tag 6 is set; door 5 to door 0 of map 0.
    std::vector<int> links(1000, 0);
    for (int i = 0; i < 200; ++i) links[static_cast<size_t>(i)] = -1;
    auto link = [&](int i, int source, int dest_door, int dest_map, int tag) {
      links[static_cast<size_t>(i)] = source;
      links[static_cast<size_t>(200 + i)] = dest_door;
      links[static_cast<size_t>(400 + i)] = dest_map;
      links[static_cast<size_t>(600 + i)] = tag;
    };
    link(0, 0, 2, 1, 5);
    link(1, 0, 3, 1, 0);
    link(2, 1, 2, 1, 6);
    link(3, 5, 0, 0, 0);
    link(4, 6, 0, 2, 0);
    write_file(map_lump_name(0, "d"), bsave_words(links));
    current_map = CurrentMap{};
    current_map.map = 0;
    enter_map(0, 0);
    for (int& s : hero_speed) s = 4;
  }
  ~DoorsUsed() override {
    set_fade_sleep(nullptr);
    current_map = CurrentMap{};
    vehicle_state = VehicleState{};
    for (int& w : gen) w = 0;
  }
  void leader_at(int x, int y) {
    caterpillar_x[0] = x;
    caterpillar_y[0] = y;
  }
};

TEST_F(DoorsUsed, TheFirstLinkWhoseTagsHoldLeadsToItsDoor) {
  set_tag(5, true);
  leader_at(40, 60);
  use_door(0);
  EXPECT_EQ(current_map.map, 1);
  EXPECT_EQ(caterpillar_x[0], 60) << "door 3, 6: the stored row is one more than the tile row";
  EXPECT_EQ(caterpillar_y[0], 100);
  EXPECT_EQ(current_map.map_doors[3].x, 7) << "the destination map's doors";
  EXPECT_EQ(fade_in_pending, 2);
  EXPECT_GE(current_map.battle_counter, 40);
  EXPECT_LE(current_map.battle_counter, 159);

  current_map.map = 0;
  enter_map(0, 0);
  set_tag(5, false);  // the first link fails its tag: the second is taken
  use_door(1);
  EXPECT_EQ(current_map.map, 1);
  EXPECT_EQ(caterpillar_x[0], 140);
  EXPECT_EQ(caterpillar_y[0], 20);
}

TEST_F(DoorsUsed, NoDoorOrNoLinkThatHoldsDoesNothing) {
  struct Case {
    int n, x, y;
  } cases[] = {{2, 0, 0},      // door 1: its one link needs tag 6
               {0, 100, 100},  // no door on the leader's tile
               {4, 0, 0},      // door 3 does not exist on map 0
               {0, 160, 140},  // standing on door 1: its link fails
               {101, 0, 0}, {-3, 0, 0}};
  for (const Case& c : cases) {
    leader_at(c.x, c.y);
    current_map.battle_counter = 7;
    use_door(c.n);
    EXPECT_EQ(current_map.map, 0) << c.n;
    EXPECT_EQ(caterpillar_x[0], c.x) << c.n;
    EXPECT_EQ(fade_in_pending, 0) << c.n;
    EXPECT_EQ(current_map.reentry, 0) << c.n;
    EXPECT_EQ(current_map.battle_counter, 7) << c.n;
  }
}

TEST_F(DoorsUsed, ALinkPastTheLastMapIsRefusedAndThePartyStays) {
  for (int n : {7, 0}) {  // door 6 by number, and stood on
    SCOPED_TRACE(n);
    LogCapture log;
    leader_at(80, 140);
    current_map.battle_counter = 7;
    use_door(n);
    EXPECT_EQ(current_map.map, 0);
    EXPECT_EQ(caterpillar_x[0], 80);
    EXPECT_EQ(caterpillar_y[0], 140);
    EXPECT_EQ(fade_in_pending, 0);
    EXPECT_EQ(current_map.battle_counter, 7);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("use_door_link: ")) << (log.lines().empty() ? "" : log.lines()[0]);
  }
}

TEST_F(DoorsUsed, StepsOntoADoorTileLeadThroughIt) {
  leader_at(40, 40);
  caterpillar_dir[0] = 2;
  hero_ygo[0] = -20;
  for (int t = 0; t < 5; ++t) move_heroes();
  EXPECT_EQ(current_map.map, 1);
  EXPECT_EQ(caterpillar_x[0], 140);
  EXPECT_EQ(caterpillar_y[0], 20);
}

TEST_F(DoorsUsed, ARiddenVehicleUsesDoorsItStopsOnOnlyByItsFlag) {
  auto ride = [] {
    vehicle_state.active = -1;
    vehicle_state.dat.Speed = 7;
    vehicle_state.old_speed = 4;
    hero_speed[0] = 7;
  };
  ride();
  leader_at(40, 60);
  use_door(0);
  EXPECT_EQ(current_map.map, 0) << "a vehicle without the doors flag";
  use_door(1);
  EXPECT_EQ(current_map.map, 1) << "a door asked for by number works on any vehicle";
  EXPECT_EQ(vehicle_state.active, 0) << "another map: no re-entry, the vehicle is left";
  EXPECT_EQ(hero_speed[0], 4);

  current_map.map = 0;
  enter_map(0, 0);
  ride();
  vehicle_state.dat.EnableDoors = -1;
  leader_at(120, 20);  // door 5 leads to door 0 of this same map
  use_door(0);
  EXPECT_EQ(current_map.map, 0);
  EXPECT_EQ(caterpillar_x[0], 40);
  EXPECT_EQ(caterpillar_y[0], 60);
  EXPECT_EQ(hero_speed[0], 7) << "re-entered on the vehicle: its speed is the leader's again";
}

}  // namespace
