// A whole game frame: eight shown layers of a 64 by 64 map through the map
// slices, four heroes and 300 NPCs on screen (and none, to see what they cost),
// layer 0's overhead pass; beside a memcpy of as many bytes as the frame with
// 300 NPCs writes (nine page-sized layer passes and 304 walkabouts of 20 by 20).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/bench_scene.h"
#include "data/bitset.h"
#include "data/general_data.h"
#include "data/npcs.h"
#include "data/tilemap.h"
#include "game/world/current_map.h"
#include "game/frame_drawing.h"
#include "game/hero_movement.h"
#include "game/world/map_properties.h"
#include "game/world/map_slices.h"
#include "game/world/party.h"
#include "game/world/walkabouts.h"
#include "game/world/walls.h"
#include "gfx/frame.h"
#include "gfx/layer_tilesets.h"
#include "gfx/pages.h"
#include "gfx/tilemap_draw.h"
#include "slices/slice.h"

namespace {

// Measures draw_game_frame on a fixed scene and sets it beside a memcpy of a comparable size. The
// scene lives in global state: setup_map fills the map, tilesets, camera and slices, then
// setup_walkers places heroes and NPCs relative to that camera, so it must run second. The timed
// loop only draws, and nothing moves between iterations. Afterwards the benchmark tears the
// globals down, because the next run with other arguments builds them again.
constexpr int LAYERS = 8;
constexpr int NPCS = 300;
constexpr int MAP_SIZE = 64;
constexpr int64_t PAGE = 320 * 200;
// With 300 NPCs this is 9 * 64,000 + 304 * 400 = 697,600 bytes; with none it is 577,600.
int64_t frame_bytes(int npcs) { return (LAYERS + 1) * PAGE + (npcs + 4) * 20 * 20; }

// A walkabout set of 8 frames with see-through corners, as a figure has.
Frame* walkabout_set() {
  Frame* set = frame_create(20, 20, 8);
  for (int f = 0; f < 8; ++f) {
    Frame* e = frame_element(set, f);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) e->image[y * e->pitch + x] = (x > 4 && x < 15) ? static_cast<uint8_t>(f + 1) : 0;
  }
  return set;
}

void setup_map(Frame* strip) {
  pages_start();
  InitTilemaps(tile_layers, MAP_SIZE, MAP_SIZE, LAYERS);
  for (int k = 0; k < LAYERS; ++k)
    for (size_t i = 0; i < tile_layers[k].cells.size(); ++i)
      tile_layers[k].cells[i] = static_cast<uint8_t>((i * 31 + k) % 160);
  InitTilemap(pass_map, MAP_SIZE, MAP_SIZE, 0);
  for (int i = 0; i < MAP_SIZE * MAP_SIZE; i += 7) pass_map.cells[i] = PASS_OVERHEAD;
  map_width = map_height = MAP_SIZE;
  for (auto& ts : layer_tilesets) {
    ts = std::make_unique<LayerTileset>();
    // Every layer shares the one strip but takes its own reference, so the caller still holds and
    // must release its own.
    ts->tiles = frame_addref(strip);
  }
  gmap[GMAP_LAYER_BITS] = 127;
  gmap[GMAP_OVERHEAD_LAYER] = 2;
  // Neither coordinate is a multiple of 20, so the view cuts through tiles at its edges; 207 + 320
  // and 133 + 200 stay well inside the 1280-pixel map.
  camera = MapCamera{207, 133};
  current_map.name_countdown = 0;
  SetupSliceModule();
  SetupGameSlices();
  update_map_slices();
  update_map_slice_tilesets();
  draw_page = 0;
}

void setup_walkers(Frame* set, int npcs) {
  setbit(gen, GEN_OPTION_BITS, OPT_CATERPILLAR, 1);
  for (int r = 0; r < 4; ++r) {
    party_slots[r] = r + 1;
    hero_walkabouts[r].sprite = frame_addref(set);
    // The heroes stand five trail entries apart, at indexes 0, 5, 10 and 15.
    caterpillar_x[5 * r] = camera.x + 140 + 20 * r;
    caterpillar_y[5 * r] = camera.y + 90;
  }
  npc_defs[0].sprite = frame_addref(set);
  for (int i = 0; i < npcs; ++i) {
    NPCInstance& n = npc_instances[i];
    n = NPCInstance{};
    // NPC ids count from 1, so id 1 uses npc_defs[0], which was given the sprite above.
    n.id = 1;
    // Twenty NPCs to a row, 300 make 15 rows, with offsets up to 304 across and 182 down. Steps of
    // 16 and 13 make the 20-pixel frames overlap.
    n.x = camera.x + (i % 20) * 16;
    n.y = camera.y + (i / 20) * 13;
    n.dir = i % 4;
    n.frame = i % 4;
  }
}

void BM_WholeFrameEightLayers(benchmark::State& state) {
  bench_scene::use_kernels(state, 1);
  int npcs = static_cast<int>(state.range(0));
  Frame* strip = frame_create(20, 20 * 160);
  // The bound 20 * 3200 equals the strip's size, since 160 tiles of 20 rows are 3200 rows; change
  // both together.
  for (int i = 0; i < 20 * 3200; ++i) strip->image[i] = static_cast<uint8_t>((i * 13) % 7 == 0 ? 0 : i % 251);
  Frame* set = walkabout_set();
  setup_map(strip);
  setup_walkers(set, npcs);
  for (auto _ : state) {
    draw_game_frame();
    benchmark::DoNotOptimize(video_pages[0]->image[100]);
  }
  state.SetBytesProcessed(state.iterations() * frame_bytes(npcs));
  // The strip and walkabout set are released last, after the globals that were given references to
  // them.
  walkabouts_reset();
  ClearNPCLocations(npc_instances, -1);
  party_reset();
  DestroyGameSlices(0);
  unload_map_tilesets(layer_tilesets);
  UnloadTilemaps(tile_layers);
  UnloadTilemap(pass_map);
  pages_release_all();
  frame_release(set);
  frame_release(strip);
}
BENCHMARK(BM_WholeFrameEightLayers)
    ->ArgNames({"npcs", "set"})
    ->ArgsProduct({{NPCS, 0}, bench_scene::kernel_sets()});

void BM_MemcpyWholeFrameBytes(benchmark::State& state) {
  std::vector<uint8_t> src(PAGE, 7), dst(PAGE);
  for (auto _ : state) {
    // Copies page by page: 697,600 bytes take ten full pages and a last piece of 57,600.
    for (int64_t left = frame_bytes(NPCS); left > 0; left -= PAGE) {
      std::memcpy(dst.data(), src.data(), static_cast<size_t>(std::min(left, PAGE)));
      // Makes the compiler treat each copy as observed; otherwise repeated copies into the same
      // buffer could be dropped.
      benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(dst[100]);
  }
  state.SetBytesProcessed(state.iterations() * frame_bytes(NPCS));
}
BENCHMARK(BM_MemcpyWholeFrameBytes);

}  // namespace
