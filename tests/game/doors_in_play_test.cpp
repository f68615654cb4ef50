// The current map's doors on entering a map.
#include "game/doors_in_play.h"

#include <gtest/gtest.h>

#include "data/game_paths.h"
#include "data/general_data.h"
#include "game/current_map.h"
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

}  // namespace
