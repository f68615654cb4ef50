#include "game/map_layers_draw.h"

#include <gtest/gtest.h>

#include "data/bitset.h"
#include "data/general_data.h"
#include "data/layer_tilesets.h"
#include "data/tilemap.h"
#include "game/map_properties.h"
#include "game/walls.h"
#include "gfx/draw.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "tests/game/map_fixture.h"

namespace {

// Three layers of 16 by 10: layer k is all tile k + 1, each tile filled with its
// number + 10; tile (0, 0) of the pass map is overhead.
class MapLayersDraw : public MapTest {
 protected:
  Frame* strip = frame_create(20, 3200);
  MapLayersDraw() {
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
  }
  ~MapLayersDraw() override {
    for (auto& ts : layer_tilesets) ts.reset();  // the strip is released here, not by the slots
    frame_release(strip);
    for (int& w : gen) w = 0;
  }
  int at(int x, int y) { return readpixel_frame(video_pages[0], x, y); }
};

TEST_F(MapLayersDraw, LayersInOrderWithTheOverheadPassOnTop) {
  struct Case {
    int layer_bits, overhead_layer;
    bool suspend_overlay;
    int under_tile0, under_tile1, full_tile0, full_tile1;  // tile colours at (0,0) and (1,0)
  };
  const Case cases[] = {
      {3, 2, false, 12, 12, 11, 13},  // under: layer 1 over layer 0 (not its overhead tile 0)
      {2, 2, false, 10, 11, 11, 13},  // layer 1 hidden
      {0, 2, false, 10, 11, 11, 11},  // only layer 0
      {3, 9, false, 13, 13, 11, 13},  // word 31 past the layers: all under
      {3, 2, true, 12, 12, 13, 13},   // no overhead pass: layer 2 stays on top
  };
  for (const Case& c : cases) {
    gmap[GMAP_LAYER_BITS] = c.layer_bits;
    gmap[GMAP_OVERHEAD_LAYER] = c.overhead_layer;
    setbit(gen, GEN_SUSPEND_BITS, SUSPEND_OVERLAY, c.suspend_overlay);
    frame_fill(video_pages[0], 10);
    draw_map_layers_under(0);
    EXPECT_EQ(at(5, 5), c.under_tile0) << c.layer_bits << " " << c.overhead_layer;
    EXPECT_EQ(at(25, 5), c.under_tile1) << c.layer_bits << " " << c.overhead_layer;
    draw_map_layers_over(0);
    EXPECT_EQ(at(5, 5), c.full_tile0) << c.layer_bits << " " << c.overhead_layer;
    EXPECT_EQ(at(25, 5), c.full_tile1) << c.layer_bits << " " << c.overhead_layer;
  }
}

}  // namespace
