/*
 * Tests the reading and writing of tile-map files and the access to single cells. Files built by
 * hand have predictable cells, so a cell's value tells which byte it was read from; the layers
 * follow the 11 bytes of header and sizes one after another. Damaged files must still give a
 * usable layer, and LogCapture shows whether the loader complained. The zone test covers the
 * foemap, which is held open globally between calls.
 */
#include "data/tilemap.h"

#include <gtest/gtest.h>

#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

// A tile-map file by hand: 7 header bytes, width and height words, then the
// given number of cell bytes, cell i holding i % 251.
std::vector<uint8_t> tilemap_bytes(int w, int h, size_t cells) {
  std::vector<uint8_t> b = {0xFD, 0x99, 0x99, 0, 0, 0, 0};
  b.push_back(w & 0xFF);
  b.push_back((w >> 8) & 0xFF);
  b.push_back(h & 0xFF);
  b.push_back((h >> 8) & 0xFF);
  // 251 does not divide the layer size, so the same position differs between layers: in a 16x10
  // map cell 1 holds 1 in layer 0 and 161 in layer 1.
  for (size_t i = 0; i < cells; ++i) b.push_back(static_cast<uint8_t>(i % 251));
  return b;
}

using TilemapTest = TempDirTest;

TEST_F(TilemapTest, OneLayerFileOfExactLengthLoadsSilently) {
  write_file("m.p00", tilemap_bytes(20, 15, 300));
  LogCapture log;
  TileMap m;
  // Wrong on purpose: the loader must set it to 0.
  m.layer = 3;
  LoadTilemap(m, "m.p00");
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(m.width, 20);
  EXPECT_EQ(m.height, 15);
  EXPECT_EQ(m.layer, 0);
  EXPECT_EQ(readblock(m, 3, 2), 43);  // byte 2 * 20 + 3
}

TEST_F(TilemapTest, OneExtraByteIsLoggedButStillLoads) {
  write_file("m.p00", tilemap_bytes(20, 15, 301));
  LogCapture log;
  TileMap m;
  LoadTilemap(m, "m.p00");
  EXPECT_TRUE(log.contains("tilemap m.p00 (20x15) bad length or size; 312 bytes"));
  EXPECT_EQ(m.width, 20);
  EXPECT_EQ(m.cells.size(), 300u);
}

struct LayersCase {
  const char* what;
  int w, h;        // header words
  size_t cells;    // cell bytes after the header; SIZE_MAX: no file at all
  size_t layers;   // layers expected
  int got_w, got_h;
  bool logged;
  int cell0;       // expected cell (1, 0) of the last layer
};

// WithParamInterface adds only the parameter; TestWithParam would bring a second ::testing::Test
// base beside the one in TempDirTest.
class LoadTilemapsTable : public TempDirTest, public ::testing::WithParamInterface<LayersCase> {};

TEST_P(LoadTilemapsTable, GivesOneToEightCheckedLayers) {
  const LayersCase& c = GetParam();
  if (c.cells != SIZE_MAX) write_file("m.t00", tilemap_bytes(c.w, c.h, c.cells));
  LogCapture log;
  // Starts with five layers, so the loader has to shrink the vector in some cases and grow it in
  // another.
  std::vector<TileMap> layers(5);
  LoadTilemaps(layers, "m.t00");
  ASSERT_EQ(layers.size(), c.layers) << c.what;
  for (size_t i = 0; i < layers.size(); ++i) {
    EXPECT_EQ(layers[i].layer, static_cast<int>(i)) << c.what;
    EXPECT_EQ(layers[i].width, c.got_w) << c.what;
    EXPECT_EQ(layers[i].height, c.got_h) << c.what;
    EXPECT_EQ(layers[i].cells.size(), static_cast<size_t>(c.got_w * c.got_h)) << c.what;
  }
  EXPECT_EQ(readblock(layers.back(), 1, 0), c.cell0) << c.what;
  EXPECT_EQ(!log.lines().empty(), c.logged) << c.what;
}

// A 16x10 layer has 160 cells: 480 bytes make three layers, the last from cell 320, and of nine
// layers the last one kept starts at 7 * 160 = 1120. As a signed word 40000 is -25536, which
// becomes 10. Width 5 becomes 16, and 160 cells are more than the 50 in the file. The last file is
// as long as its header says, so its size alone gets it refused.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadTilemapsTable,
    ::testing::Values(
        LayersCase{"three layers", 16, 10, 480, 3, 16, 10, false, (320 + 1) % 251},
        LayersCase{"nine layers keep eight", 16, 10, 1440, 8, 16, 10, true, (1120 + 1) % 251},
        LayersCase{"two and a half layers keep two", 16, 10, 400, 2, 16, 10, true, 161},
        LayersCase{"header only gives one empty layer", 20, 15, 0, 1, 16, 10, true, 0},
        LayersCase{"missing file", 0, 0, SIZE_MAX, 1, 16, 10, true, 0},
        LayersCase{"height 40000 reads negative and becomes 10", 16, 40000, 160, 1, 16, 10, false, 1},
        LayersCase{"width 5 is not backed by the file once it is 16", 5, 10, 50, 1, 16, 10, true, 0},
        LayersCase{"a huge header is refused, not allocated", 32678, 32678, 100, 1, 16, 10, true, 0},
        LayersCase{"a file past the cap is refused", 4096, 4097, 4096 * 4097, 1, 16, 10, true, 0}));

TEST_F(TilemapTest, SaversWriteTheFormatAndLeaveNoStaleTail) {
  std::vector<TileMap> layers;
  InitTilemaps(layers, 30, 20, 3);
  // Marks the last cell of each layer: 19 * 30 + 29 = 599, so layer 2 has its mark at 2 * 600 +
  // 599 = 1799. The whole file takes 11 + 3 * 600 = 1811 bytes.
  for (int i = 0; i < 3; ++i) writeblock(layers[i], 29, 19, 10 + i);

  // An older, longer file with its own header bytes.
  std::vector<uint8_t> old(5000, 0xEE);
  write_file("m.t00", old);
  ASSERT_TRUE(SaveTilemaps(layers, "m.t00"));
  std::vector<uint8_t> bytes = read_file("m.t00");
  ASSERT_EQ(bytes.size(), 1811u);
  EXPECT_EQ(bytes[0], 0xEE);  // header bytes are kept, the tail is not
  EXPECT_EQ(bytes[7], 30);
  EXPECT_EQ(bytes[9], 20);
  EXPECT_EQ(bytes[11 + 599], 10);
  EXPECT_EQ(bytes[11 + 1799], 12);

  LogCapture log;
  std::vector<TileMap> back;
  LoadTilemaps(back, "m.t00");
  EXPECT_TRUE(log.lines().empty());
  ASSERT_EQ(back.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back[i].cells, layers[i].cells);

  // One layer saved over three: the file must shrink to 11 + 600 bytes.
  ASSERT_TRUE(SaveTilemap(layers[1], "m.t00"));
  EXPECT_EQ(read_file("m.t00").size(), 611u);

  ASSERT_TRUE(SaveTilemap(layers[0], "new.p00"));
  bytes = read_file("new.p00");
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 7), std::vector<uint8_t>(7, 0));
}

TEST_F(TilemapTest, UnloadedMapSavesAsZeros) {
  TileMap m;
  InitTilemap(m, 16, 10, 0);
  // Unloading keeps the width and height, so the save still comes to 11 + 16 * 10 = 171 bytes.
  UnloadTilemap(m);
  EXPECT_EQ(m.width, 16);
  ASSERT_TRUE(SaveTilemap(m, "z.p00"));
  EXPECT_EQ(read_file("z.p00").size(), 171u);
}

TEST(TilemapCells, OutOfRangeAccessIsLoggedAndHarmless) {
  TileMap m;
  InitTilemap(m, 10, 10, 0);
  LogCapture log;
  EXPECT_EQ(readblock(m, 10, 0), 0);
  EXPECT_TRUE(log.contains("illegal readblock call 10 0"));
  writeblock(m, -1, 3, 7);
  EXPECT_TRUE(log.contains("illegal writeblock call -1 3"));
  // Only the low byte is stored.
  writeblock(m, 9, 9, 0x1FF);
  EXPECT_EQ(readblock(m, 9, 9), 0xFF);
}

TEST(TilemapCells, WrapUsesFloorModuloAndRefusesEmptyLayers) {
  TileMap m;
  InitTilemap(m, 10, 7, 0);
  int x = -1, y = 15;
  EXPECT_TRUE(tilemap_wrap(m, x, y));
  EXPECT_EQ(x, 9);
  EXPECT_EQ(y, 1);
  // Written as a difference because 2147483648 does not fit in an int. The % operator gives -8
  // here, and adding the width of 10 gives 2.
  x = -2147483647 - 1;
  EXPECT_TRUE(tilemap_wrap(m, x, y));
  EXPECT_EQ(x, 2);  // -2^31 mod 10, floor
  // A layer without a size has nothing to wrap by, so the call returns false and leaves x alone.
  TileMap empty;
  x = 5;
  EXPECT_FALSE(tilemap_wrap(empty, x, y));
  EXPECT_EQ(x, 5);
}

TEST_F(TilemapTest, MissingFoemapClosesThePreviousMapsZones) {
  std::vector<uint8_t> b = tilemap_bytes(20, 15, 300);
  b[11 + 20 * 2 + 3] = 7;
  write_file("a.e00", b);
  ASSERT_TRUE(foemap_open("a.e00"));
  EXPECT_EQ(foemap_zone(3, 2, 20), 7);
  EXPECT_EQ(foemap_zone(0, 15, 20), 0);  // past the end of the file
  // -12 + 11 = -1 would even lie before the start of the file.
  EXPECT_EQ(foemap_zone(-12, 0, 20), 0);  // before the cells
  // A failed open also closes the map opened before, so its zones cannot be read as those of the
  // new map.
  EXPECT_FALSE(foemap_open("b.e01"));
  EXPECT_FALSE(foemap_is_open());
  EXPECT_EQ(foemap_zone(3, 2, 20), 0);
}

}  // namespace
