#include "game/frame_drawing.h"

#include <gtest/gtest.h>

#include "data/bitset.h"
#include "data/general_data.h"
#include "gfx/layer_tilesets.h"
#include "data/tilemap.h"
#include "data/npcs.h"
#include "game/world/current_map.h"
#include "game/hero_movement.h"
#include "game/world/map_properties.h"
#include "game/world/map_slices.h"
#include "game/world/party.h"
#include "game/world/walkabouts.h"
#include "game/world/walls.h"
#include "gfx/draw.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "gfx/sprite_cache.h"
#include "slices/slice.h"
#include "tests/support/map_fixture.h"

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

// A hero of value 1 at tile (0, 0), the overhead one, and an NPC of value 2 at
// tile (1, 0), each one solid tile, on the three layers of FrameDrawing.
class FrameWithWalkabouts : public FrameDrawing {
 protected:
  FrameWithWalkabouts() {
    party_slots[0] = 1;
    hero_walkabouts[0].sprite = solid_set(1);
    npc_defs[0].sprite = solid_set(2);
    npc_instances[0] = NPCInstance{20, 0, 0, 0, 1, 0, 0, {}};
  }
  ~FrameWithWalkabouts() override {
    walkabouts_reset();
    ClearNPCLocations(npc_instances, -1);
  }
  static Frame* solid_set(int value) {
    Frame* set = frame_create(20, 20, 8);
    for (int f = 0; f < 8; ++f) frame_fill(frame_element(set, f), value);
    return set;
  }
};

// The walkabouts go between the layers below word 31 and the ones from it up,
// under layer 0's overhead tiles. Word 31 is held to 1..the layers there are.
TEST_F(FrameWithWalkabouts, DrawnBetweenTheLayersOfWord31) {
  struct Case {
    int overhead_layer, layer_bits;
    bool suspend_overlay;
    int hero, npc;  // colours at the hero's (overhead) tile and at the NPC's
  };
  const Case cases[] = {
      {3, 3, false, 11, 2},  // over layers 1 and 2; the overhead tile covers the hero
      {3, 3, true, 1, 2},    // no overhead pass
      {2, 3, false, 11, 13},  // layer 2 covers the walkabouts
      {2, 1, false, 11, 2},   // unless it is hidden
      {0, 3, false, 11, 13},  // word 31 below 1: the walkabouts go right over layer 0,
      {-4, 0, true, 1, 2},    // and layer 0 is not drawn again over them
      {9, 3, false, 11, 2},   // past the layers: over all of them
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overhead_layer);
    gmap[GMAP_OVERHEAD_LAYER] = c.overhead_layer;
    gmap[GMAP_LAYER_BITS] = c.layer_bits;
    setbit(gen, GEN_SUSPEND_BITS, SUSPEND_OVERLAY, c.suspend_overlay);
    draw_game_frame();
    EXPECT_EQ(at(5, 5), c.hero);
    EXPECT_EQ(at(25, 5), c.npc);
  }
}

// Map word 16 = 1 draws the heroes first, so an NPC in the same place covers them.
TEST_F(FrameWithWalkabouts, Word16ChoosesWhoIsDrawnOnTop) {
  gmap[GMAP_OVERHEAD_LAYER] = 3;
  caterpillar_x[0] = 20;
  for (int heroes_first : {1, 0, 2}) {
    gmap[GMAP_HEROES_FIRST] = heroes_first;
    draw_game_frame();
    EXPECT_EQ(at(25, 5), heroes_first == 1 ? 2 : 1) << heroes_first;
  }
}

// While a backdrop is shown the frame is the backdrop (page 3): no map, no
// walkabouts, no tile animation, and a pending harm flash waits for the map.
TEST_F(FrameWithWalkabouts, ABackdropReplacesTheMapAndPostponesTheFlash) {
  gmap[GMAP_OVERHEAD_LAYER] = 3;
  gmap[GMAP_HARM_FLASH] = 4;
  int* tap = layer_tilesets[0]->tap;
  tap[2] = 3;  // pattern 0: one tile right, then a long wait
  tap[11] = 1;
  tap[3] = 5;
  tap[12] = 100;
  frame_fill(video_pages[3], 7);
  harm_flash_pending = -1;
  for (int backdrop : {GEN_TEXTBOX_BACKDROP, GEN_SCRIPT_BACKDROP}) {
    gen[backdrop] = 1;
    draw_game_frame();
    EXPECT_EQ(at(5, 5), 7);
    EXPECT_EQ(at(25, 5), 7);
    EXPECT_EQ(at(300, 190), 7);
    EXPECT_EQ(layer_tilesets[0]->anim[0].offset, 0);
    EXPECT_EQ(harm_flash_pending, -1);
    gen[backdrop] = 0;
  }
  draw_game_frame();
  EXPECT_EQ(at(25, 5), 4) << "the flash";
  EXPECT_EQ(harm_flash_pending, 0);
  EXPECT_NE(layer_tilesets[0]->anim[0].offset, 0);
  draw_game_frame();
  EXPECT_EQ(at(25, 5), 2);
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
