#include "game/frame_drawing.h"

#include <gtest/gtest.h>

#include "data/bitset.h"
#include "data/general_data.h"
#include "gfx/layer_tilesets.h"
#include "data/tilemap.h"
#include "game/current_map.h"
#include "game/map_properties.h"
#include "game/map_slices.h"
#include "game/walls.h"
#include "gfx/draw.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "gfx/sprite_cache.h"
#include "slices/slice.h"
#include "tests/game/map_fixture.h"

namespace {

// Three layers of 16 by 10: layer k is all tile k + 1, each tile filled with its
// number + 10; tile (0, 0) of the pass map is overhead.
class FrameDrawing : public MapTest {
 protected:
  Frame* strip = frame_create(20, 3200);
  FrameDrawing() {
    for (int t = 0; t < 160; ++t)
      for (int i = 0; i < 400; ++i) strip->image[t * 400 + i] = static_cast<uint8_t>(t + 10);
    InitTilemaps(tile_layers, 16, 10, 3);
    for (int k = 0; k < 3; ++k)
      for (auto& c : tile_layers[static_cast<size_t>(k)].cells) c = static_cast<uint8_t>(k + 1);
    InitTilemap(pass_map, 16, 10, 0);
    writeblock(pass_map, 0, 0, PASS_OVERHEAD);
    for (auto& ts : layer_tilesets) {
      ts = std::make_unique<LayerTileset>();
      ts->tiles = strip;
    }
    gmap[GMAP_LAYER_BITS] = 3;  // layers 1 and 2 shown
    gmap[GMAP_OVERHEAD_LAYER] = 2;
    camera = MapCamera{};
    SetupSliceModule();
    SetupGameSlices();
    update_map_slices();
    update_map_slice_tilesets();
    current_map.name_countdown = 0;
    draw_page = 0;
  }
  ~FrameDrawing() override {
    DestroyGameSlices(0);
    for (auto& ts : layer_tilesets) ts.reset();  // the strip is released here, not by the slots
    frame_release(strip);
    for (int& w : gen) w = 0;
  }
  int at(int x, int y) { return readpixel_frame(video_pages[0], x, y); }
};

// The map's layers through their slices, in the frame's order: layer 0 without
// its overhead tiles, the shown layers below word 31, (the walkabouts,) the
// shown layers from word 31 up, then layer 0's overhead tiles on top.
TEST_F(FrameDrawing, MapLayersInOrderWithTheOverheadPassOnTop) {
  struct Case {
    int layer_bits, overhead_layer;
    bool suspend_overlay;
    int tile0, tile1;  // colours at tiles (0,0) (overhead) and (1,0)
  };
  const Case cases[] = {
      {3, 2, false, 11, 13},  // layer 0's overhead tile covers layers 1 and 2
      {2, 2, false, 11, 13},  // layer 1 hidden
      {1, 2, false, 11, 12},  // layer 2 hidden
      {0, 2, false, 11, 11},  // only layer 0
      {3, 9, false, 11, 13},  // word 31 past the layers: all under, overhead still on top
      {3, 2, true, 13, 13},   // no overhead pass: layer 2 stays on top
  };
  for (const Case& c : cases) {
    gmap[GMAP_LAYER_BITS] = c.layer_bits;
    gmap[GMAP_OVERHEAD_LAYER] = c.overhead_layer;
    setbit(gen, GEN_SUSPEND_BITS, SUSPEND_OVERLAY, c.suspend_overlay);
    frame_fill(video_pages[0], 10);
    draw_game_frame();
    EXPECT_EQ(at(5, 5), c.tile0) << c.layer_bits << " " << c.overhead_layer;
    EXPECT_EQ(at(25, 5), c.tile1) << c.layer_bits << " " << c.overhead_layer;
  }
}

// A map whose layer 1 names a tileset the package lacks: one log line when the map
// loads, none per frame, and that layer draws nothing over layer 0.
class MissingTileset : public MapTest {
 protected:
  ~MissingTileset() override {
    DestroyGameSlices(0);
    unload_map_tilesets(layer_tilesets);
    sprite_empty_cache();
    sprite_cache_shutdown();
  }
};

TEST_F(MissingTileset, LoggedOnceWhenTheMapLoads) {
  sprite_cache_init();
  write_file(prefix + ".til", std::vector<uint8_t>(PAGE_BYTES, 7));  // tileset 0 only
  std::vector<int> map(32, 0);
  map[layer_tileset_field(1)] = 5 + 1;  // tileset 5
  map[GMAP_LAYER_BITS] = 1;             // layer 1 shown
  write_map_records({map});
  write_map_tiles(0, 16, 10, 2);
  camera = MapCamera{};
  SetupSliceModule();
  SetupGameSlices();
  current_map.name_countdown = 0;
  draw_page = 0;
  LogCapture log;
  load_map_tiles(0);
  load_map_properties(0);
  ASSERT_NE(layer_tilesets[0]->tiles, nullptr);
  EXPECT_EQ(layer_tilesets[1]->tiles, nullptr);
  int missing = 0;
  for (const std::string& line : log.lines()) missing += line.find("tileset 5") != std::string::npos;
  EXPECT_EQ(missing, 1);
  log.clear();
  for (int frame = 0; frame < 5; ++frame) {
    frame_fill(video_pages[0], 3);
    draw_game_frame();
  }
  EXPECT_EQ(log.lines(), std::vector<std::string>{});
  EXPECT_EQ(readpixel_frame(video_pages[0], 25, 5), 7);  // layer 0 shows through
}

}  // namespace
