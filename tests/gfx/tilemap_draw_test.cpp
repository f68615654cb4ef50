/*
 * Draws small tile maps onto a video page and reads single pixels back to see which tile, if any,
 * landed there. The strip gives each plain tile its own colour, and the page is first filled with
 * 1, a colour no tile has, so 1 means nothing was drawn. The outside tile, the pass map and the
 * viewport rows are set by separate calls and stay in force for later draws, so the fixture sets
 * them before each test and puts them back afterwards.
 */
#include "gfx/tilemap_draw.h"

#include <gtest/gtest.h>

#include "gfx/draw.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

constexpr int PATTERN = 7;  // pixel (px, py) = 100 + px + 20 * (py / 10)
constexpr int HALF = 9;     // left half 0 (transparent), right half 99

// Starts at 10, which keeps plain tiles apart from the fill 1 and the transparent 0. The highest,
// 159 + 10 = 169, still fits a byte.
int tile_colour(int t) { return t + 10; }

// A 20x3200 strip; tile t is filled with t + 10, except the two pattern tiles.
Frame* make_strip() {
  Frame* s = frame_create(20, 3200);
  for (int t = 0; t < 160; ++t)
    for (int py = 0; py < 20; ++py)
      for (int px = 0; px < 20; ++px) {
        int c = tile_colour(t);
        // Differs in every column and in the upper and lower half, so one pixel shows the position
        // inside the tile: (19, 15) is 100 + 19 + 20 = 139.
        if (t == PATTERN) c = 100 + px + 20 * (py / 10);
        if (t == HALF) c = px < 10 ? 0 : 99;
        s->image[(20 * t + py) * s->pitch + px] = static_cast<uint8_t>(c);
      }
  return s;
}

// The layer number matters to the drawing: layer 0 gets the outside tile and draws value 0 as tile
// 0, upper layers do neither.
TileMap make_map(int w, int h, int layer, int fill) {
  TileMap m;
  InitTilemap(m, w, h, layer);
  for (auto& c : m.cells) c = static_cast<uint8_t>(fill);
  return m;
}

class TilemapDraw : public ::testing::Test {
 protected:
  // Members are initialised in this order, so the graphics are up before the strip is made and the
  // page is taken.
  TestGraphics graphics;
  Frame* strip = make_strip();
  Frame* page = video_pages[0];
  TilemapDraw() {
    frame_fill(page, 1);
    // Start row 0 and height -1 let the drawing reach the bottom of the page.
    map_view_setup(nullptr, 0, -1);
    map_set_outside_tile(-1);
    map_set_animation_offsets(0, 0);
  }
  ~TilemapDraw() override {
    frame_release(strip);
    map_set_outside_tile(-1);
    map_view_setup(nullptr, 0, -1);
  }
  int at(int x, int y) const { return readpixel_frame(page, x, y); }
};

TEST_F(TilemapDraw, OutsideTileOnLayerZeroOnlyAndWrapShowsTheFarColumn) {
  TileMap base = make_map(10, 10, 0, 3);
  TileMap upper = make_map(10, 10, 1, 4);
  map_set_outside_tile(5);
  // Scrolling to -40 puts the map's left edge at screen column 40; ten columns of 20 pixels end at
  // 240.
  drawmap_page(base, -40, 0, MAPDRAW_ALL, strip, 0, false);
  EXPECT_EQ(at(0, 0), tile_colour(5));
  EXPECT_EQ(at(39, 199), tile_colour(5));
  EXPECT_EQ(at(40, 0), tile_colour(3));
  EXPECT_EQ(at(239, 0), tile_colour(3));
  EXPECT_EQ(at(240, 0), tile_colour(5));  // past the right edge
  frame_fill(page, 1);
  drawmap_page(upper, -40, 0, MAPDRAW_ALL, strip, 0, true);
  EXPECT_EQ(at(0, 0), 1);
  EXPECT_EQ(at(40, 0), tile_colour(4));

  // With -1 there is no outside tile and the map repeats in both directions.
  map_set_outside_tile(-1);
  writeblock(base, 9, 0, 20);
  writeblock(base, 0, 0, PATTERN);
  drawmap_page(base, -20, 0, MAPDRAW_ALL, strip, 0, false);
  EXPECT_EQ(at(0, 0), tile_colour(20));  // column 9 at the left edge
  EXPECT_EQ(at(20, 0), 100);
  EXPECT_EQ(at(200, 0), tile_colour(20));  // and again after ten columns
  // Scrolled 5 pixels left of the map: tile column -1 starts at screen column -15.
  drawmap_page(base, -5, -205, MAPDRAW_ALL, strip, 0, false);
  // Screen row 5 is map row -200, a whole map height above the top, so it wraps to row 0. Screen
  // (24, 15) becomes map pixel (19, 10), in the pattern's lower half.
  EXPECT_EQ(at(4, 5), tile_colour(20));
  EXPECT_EQ(at(5, 5), 100);
  EXPECT_EQ(at(24, 15), 100 + 19 + 20);
}

TEST_F(TilemapDraw, AnimatedValuesUseTheLayerTilesetsStartAndOffset) {
  LayerTileset ts;
  ts.tiles = strip;
  ts.tap[0] = 32;
  ts.anim[0].offset = 3;
  ts.tap[20] = 150;
  ts.anim[1].offset = 20;
  TileMap m = make_map(2, 1, 0, 0);
  writeblock(m, 0, 0, 165);
  writeblock(m, 1, 0, 255);
  drawmap_tileset(m, 0, 0, MAPDRAW_ALL, &ts, 0, false);
  // 165 is 5 past 160, so the tile is 32 + 3 + 5 = 40.
  EXPECT_EQ(at(10, 10), tile_colour(40));
  EXPECT_EQ(at(30, 10), tile_colour(57));  // (20 + 150 + 255 - 48) mod 160
  ts.tiles = nullptr;                       // the strip stays the fixture's
}

TEST_F(TilemapDraw, LayerZeroCopiesWholeTilesUpperLayersAreTransparent) {
  TileMap base = make_map(16, 10, 0, HALF);
  writeblock(base, 1, 0, 0);
  drawmap_page(base, 0, 0, MAPDRAW_ALL, strip, 0, false);
  EXPECT_EQ(at(0, 0), 0);  // opaque: the transparent colour is copied
  EXPECT_EQ(at(10, 0), 99);
  EXPECT_EQ(at(25, 0), tile_colour(0));  // value 0 on layer 0 is tile 0

  frame_fill(page, 1);
  // Same cells as before on layer 1, drawn with the last argument true. Had value 0 been drawn as
  // tile 0, column 25 would read 10 and not 1.
  TileMap upper = make_map(16, 10, 1, HALF);
  writeblock(upper, 1, 0, 0);
  drawmap_page(upper, 0, 0, MAPDRAW_ALL, strip, 0, true);
  EXPECT_EQ(at(0, 0), 1);   // pixel 0 leaves what is below
  EXPECT_EQ(at(10, 0), 99);
  EXPECT_EQ(at(25, 0), 1);  // value 0 above layer 0 is no tile
}

TEST_F(TilemapDraw, ModesFollowThePassMapsOverheadBit) {
  TileMap m = make_map(16, 10, 0, 2);
  TileMap pass = make_map(16, 10, 0, 0);
  // The wall bit is set as well, so the cell counts as overhead by that one bit and not by its
  // whole value.
  writeblock(pass, 1, 0, PASS_OVERHEAD | PASS_WALL_UP);
  struct Case {
    const TileMap* pass;
    int mode;
    int tile0, tile1;  // colours expected at tiles (0, 0) and (1, 0)
  };
  // UNDER leaves out overhead tiles and OVERHEAD draws only those. Without a pass map no tile is
  // overhead, so UNDER draws everything and OVERHEAD nothing.
  const Case cases[] = {
      {&pass, MAPDRAW_ALL, tile_colour(2), tile_colour(2)},
      {&pass, MAPDRAW_UNDER, tile_colour(2), 1},
      {&pass, MAPDRAW_OVERHEAD, 1, tile_colour(2)},
      {nullptr, MAPDRAW_UNDER, tile_colour(2), tile_colour(2)},
      {nullptr, MAPDRAW_OVERHEAD, 1, 1},
  };
  for (const Case& c : cases) {
    frame_fill(page, 1);
    map_view_setup(c.pass, 0, -1);
    drawmap_page(m, 0, 0, c.mode, strip, 0, false);
    EXPECT_EQ(at(5, 5), c.tile0) << "mode " << c.mode << (c.pass ? " with" : " without") << " pass map";
    EXPECT_EQ(at(25, 5), c.tile1) << "mode " << c.mode << (c.pass ? " with" : " without") << " pass map";
  }
  map_set_outside_tile(6);  // outside the map: no overhead pass draws the outside tile
  // The last case left no pass map, and without one OVERHEAD draws nothing at all, which would
  // make the check below meaningless.
  map_view_setup(&pass, 0, -1);
  frame_fill(page, 1);
  drawmap_page(m, -20, 0, MAPDRAW_OVERHEAD, strip, 0, false);
  EXPECT_EQ(at(5, 5), 1);
}

TEST_F(TilemapDraw, ViewportRowsBoundTheDrawing) {
  TileMap m = make_map(16, 10, 0, 2);
  // Start row 50 and height 100 cover rows 50 to 149.
  map_view_setup(nullptr, 50, 100);
  drawmap_page(m, 0, 0, MAPDRAW_ALL, strip, 0, false);
  EXPECT_EQ(at(0, 49), 1);
  EXPECT_EQ(at(0, 50), tile_colour(2));
  EXPECT_EQ(at(319, 149), tile_colour(2));
  EXPECT_EQ(at(0, 150), 1);
}

TEST_F(TilemapDraw, EmptyLayersShortStripsAndNegativeTilesDrawNothing) {
  LogCapture log;
  TileMap empty;
  drawmap_page(empty, 0, 0, MAPDRAW_ALL, strip, 0, false);  // wrapping: no endless loop
  // A negative number other than -1 neither wraps nor draws, so screen columns 0 to 39 keep the
  // fill.
  map_set_outside_tile(-5);
  TileMap m = make_map(2, 2, 0, 2);
  writeblock(m, 1, 0, 20);
  drawmap_page(m, -40, 0, MAPDRAW_ALL, strip, 0, false);
  EXPECT_EQ(at(0, 0), 1);
  EXPECT_EQ(at(40, 0), tile_colour(2));
  Frame* short_strip = frame_make_view(strip, 0, 0, 20, 200);  // tiles 0..9 only
  // The first draw put tile 20 at column 60, so the page is cleared before the short strip is
  // tried.
  frame_fill(page, 1);
  drawmap_page(m, -40, 0, MAPDRAW_ALL, short_strip, 0, false);
  EXPECT_EQ(at(40, 0), tile_colour(2));
  EXPECT_EQ(at(60, 0), 1);  // tile 20 is past the strip
  // The view is released here, before the destructor releases the strip it looks into.
  frame_release(short_strip);
  drawmap_tileset(m, 0, 0, MAPDRAW_ALL, nullptr, 0, false);
  EXPECT_TRUE(log.contains("drawmap_tileset null ptr"));
}

}  // namespace
