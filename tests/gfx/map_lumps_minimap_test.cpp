// The minimap of a map's layers, drawn from their tilesets.
#include "gfx/map_lumps_minimap.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/util.h"
#include "gfx/draw.h"
#include "gfx/frame.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

double half() { return 0.5; }

// A tile strip where pixel (px, py) of tile t is t + px % 2 + 10, or 0 (transparent) for tile 9.
Frame* make_strip() {
  Frame* s = frame_create(20, 3200);
  for (int t = 0; t < 160; ++t)
    for (int py = 0; py < 20; ++py)
      for (int px = 0; px < 20; ++px)
        s->image[(20 * t + py) * s->pitch + px] = static_cast<uint8_t>(t == 9 ? 0 : t + px % 2 + 10);
  return s;
}

class Minimap : public ::testing::Test {
 protected:
  TestGraphics graphics;
  Frame* strip = make_strip();
  LayerTilesets tilesets;
  std::vector<TileMap> layers;
  Minimap() {
    set_random_source(half);
    for (auto& t : tilesets) {
      t = std::make_unique<LayerTileset>();
      t->tiles = strip;
    }
  }
  ~Minimap() override {
    set_random_source(nullptr);
    frame_release(strip);
  }
};

TEST_F(Minimap, FullZoomCopiesTilesAndLooksThroughEmptyUpperCells) {
  InitTilemaps(layers, 16, 10, 2);
  writeblock(layers[0], 0, 0, 4);
  writeblock(layers[1], 0, 0, 0);  // no tile: layer 0 shows
  writeblock(layers[0], 1, 0, 4);
  writeblock(layers[1], 1, 0, 9);  // an all-transparent tile: layer 0 shows
  writeblock(layers[1], 2, 0, 6);
  int zoom = -1;
  Frame* pic = create_minimap(layers, tilesets, zoom);
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(zoom, 20);
  EXPECT_EQ(pic->w, 320);
  EXPECT_EQ(pic->h, 200);
  EXPECT_EQ(readpixel_frame(pic, 0, 0), 14);
  EXPECT_EQ(readpixel_frame(pic, 1, 0), 15);   // scale 1: every pixel its own sample
  EXPECT_EQ(readpixel_frame(pic, 20, 5), 14);
  EXPECT_EQ(readpixel_frame(pic, 41, 0), 17);
  EXPECT_EQ(readpixel_frame(pic, 60, 0), 10);  // cell 0 on layer 0 is tile 0
  frame_release(pic);
}

TEST_F(Minimap, ZoomChoiceAndRefusals) {
  InitTilemaps(layers, 400, 300, 1);
  int zoom = -1;
  Frame* pic = create_minimap(layers, tilesets, zoom);
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(zoom, 1);  // 320 / 400 is 0, held at 1
  EXPECT_EQ(pic->w, 400);
  frame_release(pic);

  LogCapture log;
  for (int bad : {0, -2, 1000}) {
    zoom = bad;
    EXPECT_EQ(create_minimap(layers, tilesets, zoom), nullptr) << bad;
  }
  std::vector<TileMap> none;
  zoom = -1;
  EXPECT_EQ(create_minimap(none, tilesets, zoom), nullptr);
  EXPECT_TRUE(log.contains("create_minimap: bad zoom 0"));
}

TEST_F(Minimap, SingleLayerAndAnimatedTiles) {
  InitTilemaps(layers, 2, 1, 1);
  writeblock(layers[0], 0, 0, 165);
  tilesets[0]->tap[0] = 32;
  tilesets[0]->anim[0].offset = 3;  // 165 shows tile 40
  int zoom = 4;
  Frame* pic = create_layer_minimap(layers[0], tilesets[0].get(), zoom);
  ASSERT_NE(pic, nullptr);
  EXPECT_EQ(pic->w, 8);
  // scale 5, sample 0.5: px = floor((0.5 + j) * 5) = 2 for j = 0, an even column
  EXPECT_EQ(readpixel_frame(pic, 0, 0), 50);
  EXPECT_EQ(readpixel_frame(pic, 1, 0), 51);  // px 7
  frame_release(pic);
}

double just_below_one() { return std::nextafter(1.0, 0.0); }

// A sample just below the end of its share of the tile stays in that share: at zoom 4
// each pixel covers 5 of the tile's 20 columns and rows, so the sample is 4, 9, 14 or 19.
TEST_F(Minimap, SamplesJustBelowOneStayInTheirPixel) {
  Frame* s = frame_create(20, 3200);
  for (int py = 0; py < 20; ++py)
    for (int px = 0; px < 20; ++px) s->image[py * s->pitch + px] = static_cast<uint8_t>(1 + px + 20 * (py / 5));
  tilesets[0]->tiles = s;
  set_random_source(just_below_one);
  InitTilemaps(layers, 1, 1, 1);
  int zoom = 4;
  Frame* pic = create_layer_minimap(layers[0], tilesets[0].get(), zoom);
  ASSERT_NE(pic, nullptr);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(readpixel_frame(pic, j, i), 1 + (5 * j + 4) + 20 * i) << j << "," << i;
  frame_release(pic);
  tilesets[0]->tiles = strip;
  frame_release(s);
}

}  // namespace
