/*
 * Steps tile animation patterns tick by tick and checks the tile offsets, then loads tileset
 * records for map layers from a small file written by the fixture. A record gives a first tile and
 * two patterns; each layer keeps its own animation state, which cycling advances and animated_tile
 * turns into a tile number modulo 160. Tags are global and can hold up a pattern or freeze it, so
 * the stepping tests reset them first. The loaded layers are global as well and are unloaded after
 * each test.
 */
#include "gfx/layer_tilesets.h"

#include <gtest/gtest.h>

#include "data/game_paths.h"
#include "data/tags.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

// Step codes as they stand in a record. RIGHT and LEFT move by single tiles, DOWN and UP by rows
// of 16.
enum { END = 0, UP = 1, DOWN = 2, RIGHT = 3, LEFT = 4, WAIT = 5, TAG = 6 };

// A ".tap" record whose pattern 0 runs the given (code, value) steps.
std::vector<int> pattern0(std::vector<std::pair<int, int>> steps, int first_tile = 0) {
  // Word 0 is the first tile and word 1 the stop tag; codes take words 2 to 10 and values 11 to
  // 19. At most nine steps fit, since a tenth code would land on the first value. Pattern 1 stays
  // all zero, which means END.
  std::vector<int> tap(41, 0);
  tap[0] = first_tile;
  for (size_t i = 0; i < steps.size(); ++i) {
    tap[2 + i] = steps[i].first;
    tap[11 + i] = steps[i].second;
  }
  return tap;
}

// The state belongs to the caller and is not reset here, so a second call goes on where the first
// stopped.
std::vector<int> offsets_over(const std::vector<int>& tap, int ticks, TileAnimState (&s)[2]) {
  std::vector<int> out;
  for (int t = 0; t < ticks; ++t) {
    step_tile_animation(s, tap);
    out.push_back(s[0].offset);
  }
  return out;
}

struct StepCase {
  const char* what;
  std::vector<std::pair<int, int>> steps;
  std::vector<int> offsets;  // after ticks 1, 2, ...
};

class TileAnimSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(TileAnimSteps, OffsetsTickByTick) {
  // Tag 77 must be clear for the case with a failed tag step.
  tags_reset();
  TileAnimState s[2];
  const StepCase& c = GetParam();
  EXPECT_EQ(offsets_over(pattern0(c.steps), static_cast<int>(c.offsets.size()), s), c.offsets) << c.what;
  EXPECT_EQ(s[1].offset, 0);  // an all-end pattern 1 never moves
}

// A wait of 3 covers the tick it starts in and two more, so the fourth tick already runs the next
// step. END puts the offset back to 0 and the pattern starts over in the same tick: "right 1, wait
// 5, end" shows 1 again at tick 6, not 2. Nine steps without END wrap to the first step and keep
// the offset, so ten moves a tick give 10, 20, 30. Offsets below 0 wrap: LEFT 1 gives 159, then UP
// 1 gives 143.
INSTANTIATE_TEST_SUITE_P(
    Patterns, TileAnimSteps,
    ::testing::Values(
        StepCase{"end first never moves", {{END, 0}, {RIGHT, 1}}, {0, 0, 0, 0}},
        StepCase{"end and restart inside one tick",
                 {{RIGHT, 1}, {WAIT, 3}, {LEFT, 1}, {WAIT, 3}, {END, 0}},
                 {1, 1, 1, 0, 0, 0, 1, 1, 1, 0}},
        StepCase{"right then wait then end holds 1", {{RIGHT, 1}, {WAIT, 5}, {END, 0}}, {1, 1, 1, 1, 1, 1, 1, 1}},
        StepCase{"ten operations a tick, nine steps wrap",
                 {{RIGHT, 1}, {RIGHT, 1}, {RIGHT, 1}, {RIGHT, 1}, {RIGHT, 1}, {RIGHT, 1}, {RIGHT, 1},
                  {RIGHT, 1}, {RIGHT, 1}},
                 {10, 20, 30}},
        StepCase{"up and down move by rows", {{DOWN, 2}, {WAIT, 1}, {UP, 1}, {WAIT, 1}}, {32, 16, 32, 16}},
        StepCase{"negative offsets wrap into the tileset", {{LEFT, 1}, {WAIT, 2}, {UP, 1}, {WAIT, 2}},
                 {159, 159, 143, 143, 159}},
        StepCase{"a failed tag step restarts at offset 0", {{RIGHT, 4}, {TAG, 77}, {RIGHT, 1}, {WAIT, 9}},
                 {0, 0}},
        StepCase{"unknown codes just move on", {{9, 100}, {RIGHT, 2}, {WAIT, 2}}, {2, 2, 2}}));

TEST(TileAnim, StepOnTagHoldsAndStopConditionFreezes) {
  tags_reset();
  set_tag(77, true);
  std::vector<int> tap = pattern0({{RIGHT, 1}, {TAG, 77}, {WAIT, 2}, {RIGHT, 1}, {WAIT, 2}});
  tap[1] = 5;  // stopped while tag 5 is set
  TileAnimState s[2];
  // The set tag lets the pattern pass in the same tick, so the first wait begins at offset 1. The
  // third tick moves to 2 and starts the second wait.
  EXPECT_EQ(offsets_over(tap, 3, s), (std::vector<int>{1, 1, 2}));
  set_tag(5, true);
  TileAnimState before = s[0];
  offsets_over(tap, 4, s);
  EXPECT_EQ(s[0].offset, before.offset);
  EXPECT_EQ(s[0].step, before.step);
  EXPECT_EQ(s[0].wait, before.wait);  // a stopped pattern does not count down
  set_tag(5, false);
  // The frozen wait has one tick left, which shows 2; then the pattern ends, restarts and moves
  // right to 1.
  EXPECT_EQ(offsets_over(tap, 2, s), (std::vector<int>{2, 1}));
}

TEST(TileAnim, HugeMovesNeverOverflowAndStayInTheTileset) {
  tags_reset();
  // Eight moves and a wait fill all nine steps, so no END resets the offset and the moves add up
  // from tick to tick.
  std::vector<std::pair<int, int>> steps(8, {UP, 32767});
  steps.push_back({WAIT, 1});
  std::vector<int> tap = pattern0(steps);
  TileAnimState s[2];
  int64_t expect = 0;
  for (int t = 0; t < 2000; ++t) {
    step_tile_animation(s, tap);
    // Each tick moves back 8 * 16 * 32767 = 4194176 tiles. Summed without reduction, that would
    // pass the 32-bit range in the 513th tick. Adding 160 before the second modulo keeps the
    // result at 0 or above; the first tick gives 64.
    expect = ((expect - 8 * 16 * int64_t{32767}) % 160 + 160) % 160;
    ASSERT_EQ(s[0].offset, expect) << "tick " << t;
    ASSERT_GE(animated_tile(160, tap[0] + s[0].offset, 0), 0);
  }
}

// Values below 160 are plain tiles and come back unchanged. 165 is place 5 of the first pattern,
// so 5 + 35 = 40; 255 is place 47 of the second, so 47 + 170 = 217, which wraps to 57.
TEST(TileAnim, AnimatedValuesPickTilesByFloorModulo) {
  EXPECT_EQ(animated_tile(165, 32 + 3, 0), 40);
  EXPECT_EQ(animated_tile(255, 0, 150 + 20), 57);
  EXPECT_EQ(animated_tile(208, 0, 0), 0);  // 208 is the second pattern's first tile
  EXPECT_EQ(animated_tile(159, 99, 99), 159);
  EXPECT_EQ(animated_tile(160, -161, 0), 159);
  EXPECT_EQ(animated_tile(210, 0, -32768), 34);  // (162 - 32768) mod 160
}

class LayerTilesetsTest : public TempDirTest {
 protected:
  void SetUp() override {
    // Loading and saving find the ".tap" file through this global prefix, so it must be set before
    // either is used.
    game_prefix = dir.file("g");
    // ".tap" records 3 and 5: first tiles 30 and 50, pattern 0 "right 1, wait 1".
    std::vector<int> words(6 * 40, 0);
    for (int t : {3, 5}) {
      words[40 * t] = 10 * t;
      words[40 * t + 2] = RIGHT, words[40 * t + 11] = 1;
      words[40 * t + 3] = WAIT, words[40 * t + 12] = 1;
      // Pattern 1 lies 20 words after pattern 0, with codes from word 22 and values from word 31.
      words[40 * t + 22] = RIGHT, words[40 * t + 31] = 2;  // pattern 1: "right 2, wait 1"
      words[40 * t + 23] = WAIT, words[40 * t + 32] = 1;
    }
    write_file(game_prefix + ".tap", words_to_bytes(words));
  }
  void TearDown() override { unload_map_tilesets(layer_tilesets); }
};

TEST_F(LayerTilesetsTest, MapWordsChooseEachLayersTileset) {
  std::vector<int> gmap(33, 0);
  gmap[0] = 3;
  load_map_tilesets(layer_tilesets, gmap, true);
  for (int k = 0; k < MAP_LAYER_COUNT; ++k) {
    ASSERT_TRUE(layer_tilesets[k]) << k;
    EXPECT_EQ(layer_tilesets[k]->tileset, 3);
    EXPECT_EQ(layer_tilesets[k]->tap[0], 30);
  }
  // A layer's word holds the tileset number plus one, and 0 means the map's own tileset from word
  // 0. So 6 selects tileset 5 for layer 2, 1 selects tileset 0 for layer 3, and layer 4 falls back
  // to 3. Word 25 lies between the words of layers 2 and 3 and must affect neither.
  gmap[24] = 6;
  gmap[25] = 9;
  gmap[26] = 1;
  load_map_tilesets(layer_tilesets, gmap, true);
  EXPECT_EQ(layer_tilesets[2]->tileset, 5);
  EXPECT_EQ(layer_tilesets[2]->tap[0], 50);
  EXPECT_EQ(layer_tilesets[3]->tileset, 0);
  EXPECT_EQ(layer_tilesets[4]->tileset, 3);
  EXPECT_EQ(layer_tileset_field(2), 24);
  EXPECT_EQ(layer_tileset_field(3), 26);
  EXPECT_EQ(layer_tileset_field(8), -1);
}

TEST_F(LayerTilesetsTest, SharingTakesPatternZeroFromALayerOfTheSameTileset) {
  load_layer_tileset(layer_tilesets, 0, 3, false);
  // Both patterns restart every tick, so after three ticks the offsets are still 1 and 2.
  for (int t = 0; t < 3; ++t) cycle_tile_animations(layer_tilesets);
  ASSERT_EQ(layer_tilesets[0]->anim[0].offset, 1);
  ASSERT_EQ(layer_tilesets[0]->anim[1].offset, 2);
  load_layer_tileset(layer_tilesets, 5, 3, true);
  EXPECT_EQ(layer_tilesets[5]->anim[0].offset, 1);
  EXPECT_EQ(layer_tilesets[5]->anim[0].step, layer_tilesets[0]->anim[0].step);
  EXPECT_EQ(layer_tilesets[5]->anim[0].wait, layer_tilesets[0]->anim[0].wait);
  // Pattern 1 is not shared and starts from 0, although layer 0 has it at 2.
  EXPECT_EQ(layer_tilesets[5]->anim[1].offset, 0);
  // First tile 30 plus the shared offset 1.
  EXPECT_EQ(tile_anim_offset(layer_tilesets[5].get(), 0), 31);

  // The same tileset again keeps the record but restarts its animation.
  LayerTileset* before = layer_tilesets[0].get();
  load_layer_tileset(layer_tilesets, 0, 3, false);
  EXPECT_EQ(layer_tilesets[0].get(), before);
  EXPECT_EQ(layer_tilesets[0]->anim[0].offset, 0);
}

TEST_F(LayerTilesetsTest, DumpAndUnload) {
  load_layer_tileset(layer_tilesets, 1, 5, false);
  LogCapture log;
  dump_layer_tilesets(layer_tilesets);
  EXPECT_TRUE(log.contains("0: NULL"));
  EXPECT_TRUE(log.contains("1: 5"));
  // Layers run from 0 to 7, so 8 is the first number refused.
  load_layer_tileset(layer_tilesets, 8, 5, false);
  EXPECT_TRUE(log.contains("load_layer_tileset: bad layer 8"));
  unload_map_tilesets(layer_tilesets);
  for (auto& slot : layer_tilesets) EXPECT_FALSE(slot);
}

TEST_F(LayerTilesetsTest, TileAnimationsRoundTripThroughTheLump) {
  int tap[41] = {};
  loadtileanimations(5, tap);
  EXPECT_EQ(tap[0], 50);
  // Word 39 is the last one stored in a record, and the negative value checks that the sign
  // survives.
  tap[39] = -7;
  savetileanimations(2, tap);
  int back[41] = {};
  loadtileanimations(2, back);
  EXPECT_EQ(back[0], 50);
  EXPECT_EQ(back[39], -7);
  // Record 2 lay inside the file already, so saving it replaces 80 bytes and adds none.
  EXPECT_EQ(read_file(game_prefix + ".tap").size(), 6u * 80);
}

}  // namespace
