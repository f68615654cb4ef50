/*
 * Writes small map files through the MapTest fixture, loads them and checks the globals that come
 * out. load_map_properties fills gmap from one map's record and derives the layer tilesets and the
 * outside tile from it. load_map_tiles fills tile_layers and the map size, then brings the
 * leader's position onto the map. The last step depends on the edge mode already in gmap, and
 * map_overhead_layer needs both gmap and the loaded layers, so properties come before tiles.
 */
#include "game/world/caterpillar.h"
#include "game/world/map_properties.h"

#include <gtest/gtest.h>

#include "gfx/layer_tilesets.h"
#include "data/tilemap.h"
#include "gfx/tilemap_draw.h"
#include "tests/support/map_fixture.h"

namespace {

using MapProperties = MapTest;

// Builds one 32-word map record from (word, value) pairs. Words not named stay 0, which for
// several words means "use the default".
std::vector<int> record(std::initializer_list<std::pair<int, int>> words) {
  std::vector<int> r(32, 0);
  for (auto [w, v] : words) r[static_cast<size_t>(w)] = v;
  return r;
}

TEST_F(MapProperties, LayerTilesetsFromTheirWordsOrTheDefault) {
  // A layer's word holds its tileset plus one, so 0 can mean the default from word 0: word 24
  // holds 6 and gives layer 2 tileset 5, word 26 holds 1 and gives layer 3 tileset 0.
  write_map_records({record({{0, 3}}), record({{0, 3}, {24, 6}, {25, 9}, {26, 1}, {31, 4}})});
  load_map_properties(0);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(layer_tilesets[k]->tileset, 3) << k;
  EXPECT_EQ(gmap[GMAP_OVERHEAD_LAYER], 2);  // a stored 0
  load_map_properties(1);
  const int expected[8] = {3, 3, 5, 0, 3, 3, 3, 3};  // word 25 belongs to no layer
  for (int k = 0; k < 8; ++k) EXPECT_EQ(layer_tilesets[k]->tileset, expected[k]) << k;
  EXPECT_EQ(gmap[GMAP_OVERHEAD_LAYER], 4);
}

TEST_F(MapProperties, EdgeModeSetsTheOutsideTile) {
  // Mode 2 takes the tile from word 6, mode 0 gives -1. Record 2 stores tile 1, so a 17 after
  // loading it can only be left over from record 0.
  write_map_records({record({{5, 2}, {6, 17}}), record({{5, 0}, {6, 17}}), record({{5, 7}, {6, 1}})});
  load_map_properties(0);
  EXPECT_EQ(outside_tile, 17);
  load_map_properties(2);  // an unknown mode leaves it
  EXPECT_EQ(outside_tile, 17);
  load_map_properties(1);
  EXPECT_EQ(outside_tile, -1);
}

TEST_F(MapProperties, RecordSizeFromBinsizeAndMissingRecords) {
  // No "binsize.bin": old 40-byte records of 20 words; the words past them keep their values.
  std::vector<int> words(40, 0);
  words[20 + 0] = 8;   // record 1, word 0
  words[20 + 16] = 1;  // record 1, word 16
  write_words_file(prefix + ".map", words);
  gmap[GMAP_OVERHEAD_LAYER] = 5;
  gmap[22] = 9;
  load_map_properties(1);
  EXPECT_EQ(gmap[0], 8);
  EXPECT_EQ(gmap[GMAP_HEROES_FIRST], 1);
  EXPECT_EQ(gmap[GMAP_OVERHEAD_LAYER], 5);
  EXPECT_EQ(gmap[22], 9);

  LogCapture log;
  load_map_properties(7);  // past the end: all zeros
  EXPECT_EQ(gmap[0], 0);
  EXPECT_EQ(gmap[GMAP_HEROES_FIRST], 0);
  load_map_properties(-3);  // refused, zeros
  EXPECT_EQ(gmap[0], 0);
  EXPECT_TRUE(log.contains("bad record -3"));
}

TEST_F(MapProperties, TilesSetTheMapSizeAndKeepTheLeaderOnIt) {
  write_map_tiles(0, 16, 10, 3);  // the smallest map there is
  struct Case {
    int edge;
    int x, y;
    int want_x, want_y;
  };
  // The map is 16 x 10 tiles of 20 pixels, 320 x 200. Edge mode 0 clamps, so 400 becomes 320 - 20
  // = 300; mode 1 wraps, so 400 becomes 80, -20 becomes 300 and 260 becomes 60.
  const Case cases[] = {{0, 400, 100, 300, 100}, {1, 400, 100, 80, 100}, {1, -20, 260, 300, 60}};
  for (const Case& c : cases) {
    gmap[GMAP_EDGE_MODE] = c.edge;
    caterpillar_x[0] = c.x;
    caterpillar_y[0] = c.y;
    load_map_tiles(0);
    EXPECT_EQ(caterpillar_x[0], c.want_x) << c.edge << " " << c.x;
    EXPECT_EQ(caterpillar_y[0], c.want_y) << c.edge << " " << c.y;
  }
  EXPECT_EQ(map_width, 16);
  EXPECT_EQ(map_height, 10);
  ASSERT_EQ(tile_layers.size(), 3u);
  EXPECT_EQ(readblock(tile_layers[2], 9, 9), 3);
}

TEST_F(MapProperties, PartsByBitsAndNegativeMapsReadNoOtherMapsLumps) {
  write_map_tiles(50, 21, 12, 2);
  load_map_parts(50, 0);
  EXPECT_TRUE(tile_layers.empty());
  load_map_parts(50, MAPPART_TILES | MAPPART_PASS);
  EXPECT_EQ(map_width, 21);
  EXPECT_EQ(pass_map.width, 21);
  LogCapture log;
  load_map_parts(-50, MAPPART_TILES | MAPPART_PASS);
  EXPECT_NE(map_width, 21);  // not map 50's layers
  EXPECT_NE(pass_map.width, 21);
  EXPECT_TRUE(log.contains("map_lump_name: bad map -50"));
}

TEST_F(MapProperties, OverheadLayerIsHeldToTheLayersThatExist) {
  write_map_tiles(0, 16, 10, 3);
  load_map_tiles(0);
  // Three layers are loaded, so the result is held to 1 through 3. The upper end is the layer
  // count, one past the last index.
  const std::pair<int, int> cases[] = {{2, 2}, {3, 3}, {200, 3}, {-7, 1}, {1, 1}};
  for (auto [word, want] : cases) {
    gmap[GMAP_OVERHEAD_LAYER] = word;
    EXPECT_EQ(map_overhead_layer(), want) << word;
  }
}

}  // namespace
