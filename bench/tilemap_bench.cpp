// Map drawing speed: all eight layers of a 320x200 view (layer 0 opaque, the
// others transparent, scrolled off the tile grid), beside a memcpy of the
// same number of bytes (eight pages); and a whole game frame of what the
// player draws today: the eight layers, 300 walkabout-sized sprites blitted
// remapped and transparent as NPCs are, and a text box.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_scene.h"

namespace {

using namespace bench_scene;

void BM_DrawEightLayers(benchmark::State& state) {
  use_kernels(state);
  Frame* strip = make_strip();
  Frame* target = frame_create(320, 200);
  std::vector<TileMap> layers = make_layers();
  for (auto _ : state) {
    draw_layers(layers, strip, target);
    benchmark::DoNotOptimize(target->image[100]);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * LAYERS * PAGE);
  frame_release(strip);
  frame_release(target);
}
BENCHMARK(BM_DrawEightLayers)->Apply(each_kernel_set);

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

void BM_GameFrame(benchmark::State& state) {
  use_kernels(state);
  Frame* strip = make_strip();
  Frame* sprites = make_sprites();
  Frame* target = frame_create(320, 200);
  std::vector<TileMap> layers = make_layers();
  std::vector<int> font = font_bits();
  fonts_from_bitmap(font.data());
  const RemapTable pal = sprite_palette();
  for (auto _ : state) {
    draw_layers(layers, strip, target);
    draw_sprites(sprites, &pal, target);
    draw_text_box(target);
    benchmark::DoNotOptimize(target->image[100]);
  }
  font_unload(normal_font);
  font_unload(edge_font);
  frame_release(sprites);
  frame_release(strip);
  frame_release(target);
}
BENCHMARK(BM_GameFrame)->Apply(each_kernel_set);

}  // namespace
