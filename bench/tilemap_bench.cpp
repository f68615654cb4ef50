// Map drawing speed: all eight layers of a 320x200 view (layer 0 opaque, the
// others transparent, scrolled off the tile grid), beside a memcpy of the
// same number of bytes (eight pages).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "data/tilemap.h"
#include "gfx/frame.h"
#include "gfx/tilemap_draw.h"

namespace {

constexpr int LAYERS = 8;
constexpr size_t PAGE = 320 * 200;

Frame* make_strip() {
  Frame* s = frame_create(20, 3200);
  for (int i = 0; i < 20 * 3200; ++i) s->image[i] = static_cast<uint8_t>((i * 13) % 7 == 0 ? 0 : i % 251);
  return s;
}

void BM_DrawEightLayers(benchmark::State& state) {
  Frame* strip = make_strip();
  Frame* target = frame_create(320, 200);
  std::vector<TileMap> layers;
  InitTilemaps(layers, 64, 64, LAYERS);
  for (int k = 0; k < LAYERS; ++k)
    for (size_t i = 0; i < layers[k].cells.size(); ++i) layers[k].cells[i] = static_cast<uint8_t>((i * 31 + k) % 256);
  map_set_outside_tile(-1);
  map_view_setup(nullptr, 0, -1);
  for (auto _ : state) {
    for (int k = 0; k < LAYERS; ++k) drawmap_frame(layers[k], 7, 13, MAPDRAW_ALL, strip, target, k > 0);
    benchmark::DoNotOptimize(target->image[100]);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * LAYERS * PAGE);
  frame_release(strip);
  frame_release(target);
}
BENCHMARK(BM_DrawEightLayers);

void BM_MemcpyEightPages(benchmark::State& state) {
  std::vector<uint8_t> src(PAGE, 7), dst(PAGE);
  for (auto _ : state) {
    for (int k = 0; k < LAYERS; ++k) {
      std::memcpy(dst.data(), src.data(), PAGE);
      benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(dst[100]);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * LAYERS * PAGE);
}
BENCHMARK(BM_MemcpyEightPages);

}  // namespace
