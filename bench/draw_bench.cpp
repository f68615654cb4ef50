// Drawing speed: a full-page blit and the 2x zoom of a page, each beside a
// plain memcpy of the same number of bytes; 300 walkabout-sized sprites,
// remapped through a 16-colour palette beside the same sprites plain.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_scene.h"
#include "gfx/draw.h"
#include "gfx/frame.h"

namespace {

// Times page blits, page zooms and sprite blits on 320x200 frames, with two memcpy runs as
// yardsticks. Frames, palettes and buffers are built before the timed loop, so setup is left out
// of the result. The blit benchmarks first choose a row kernel set from their argument, and that
// choice stays in force after they return. The test page holds i * 7 cut to a byte, which passes
// through all 256 values, so one pixel in 256 is colour 0.
Frame* make_page() {
  Frame* f = frame_create(320, 200);
  for (int i = 0; i < 320 * 200; ++i) f->image[i] = static_cast<uint8_t>(i * 7);
  return f;
}

void BM_PageBlitOpaque(benchmark::State& state) {
  bench_scene::use_kernels(state);
  Frame* src = make_page();
  Frame* dst = frame_create(320, 200);
  for (auto _ : state) {
    frame_blit(src, nullptr, 0, 0, 1, false, dst);
    benchmark::DoNotOptimize(dst->image[100]);
  }
  // Counts the 64,000 pixels of the page per iteration, so the rate compares directly with
  // BM_MemcpyPage.
  state.SetBytesProcessed(state.iterations() * 320 * 200);
  frame_release(src);
  frame_release(dst);
}
BENCHMARK(BM_PageBlitOpaque)->Apply(bench_scene::each_kernel_set);

void BM_PageBlitTransparentRemapped(benchmark::State& state) {
  bench_scene::use_kernels(state);
  Frame* src = make_page();
  Frame* dst = frame_create(320, 200);
  RemapTable pal;
  // Reverses the palette, 0 to 255 and 255 to 0, so a remapped pixel always differs from its
  // source.
  for (int i = 0; i < 256; ++i) pal[i] = static_cast<uint8_t>(255 - i);
  for (auto _ : state) {
    frame_blit(src, &pal, 0, 0, 1, true, dst);
    benchmark::DoNotOptimize(dst->image[100]);
  }
  state.SetBytesProcessed(state.iterations() * 320 * 200);
  frame_release(src);
  frame_release(dst);
}
BENCHMARK(BM_PageBlitTransparentRemapped)->Apply(bench_scene::each_kernel_set);

void BM_MemcpyPage(benchmark::State& state) {
  std::vector<uint8_t> a(320 * 200, 1), b(320 * 200);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::DoNotOptimize(b[100]);
  }
  state.SetBytesProcessed(state.iterations() * 320 * 200);
}
BENCHMARK(BM_MemcpyPage);

void BM_Zoom2x8to8(benchmark::State& state) {
  Frame* src = make_page();
  std::vector<uint8_t> out(640 * 400);
  int smooth = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // The output row is 640 bytes, twice the source width, and out holds exactly 640 x 400 pixels;
    // a larger zoom factor needs both enlarged.
    zoomblit8to8(src->image, out.data(), 320, 200, 640, 2, smooth);
    benchmark::DoNotOptimize(out[1000]);
  }
  state.SetBytesProcessed(state.iterations() * 640 * 400);
  frame_release(src);
}
BENCHMARK(BM_Zoom2x8to8)->Arg(0)->Arg(1);

void BM_Zoom2x8to32(benchmark::State& state) {
  Frame* src = make_page();
  std::vector<uint32_t> out(640 * 400);
  uint32_t table[256];
  // Repeats i in the three low bytes, giving a grey ramp: 1 becomes 0x010101 and 255 becomes
  // 0xFFFFFF.
  for (int i = 0; i < 256; ++i) table[i] = 0x010101u * i;
  for (auto _ : state) {
    zoomblit8to32(src->image, out.data(), 320, 200, 640, 2, 0, table);
    benchmark::DoNotOptimize(out[1000]);
  }
  // Each output pixel takes four bytes, so one pass counts 1,024,000 bytes, four times the 8-bit
  // zoom.
  state.SetBytesProcessed(state.iterations() * 640 * 400 * 4);
  frame_release(src);
}
BENCHMARK(BM_Zoom2x8to32);

void BM_MemcpyZoomed(benchmark::State& state) {
  std::vector<uint8_t> a(640 * 400, 1), b(640 * 400);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::DoNotOptimize(b[100]);
  }
  state.SetBytesProcessed(state.iterations() * 640 * 400);
}
BENCHMARK(BM_MemcpyZoomed);

}  // namespace

namespace {

void BM_PageBlitTransparent(benchmark::State& state) {
  bench_scene::use_kernels(state);
  Frame* src = make_page();
  Frame* dst = frame_create(320, 200);
  for (auto _ : state) {
    // Differs from BM_PageBlitOpaque only in the transparency flag, so the gap between the two is
    // the cost of that mode.
    frame_blit(src, nullptr, 0, 0, 1, true, dst);
    benchmark::DoNotOptimize(dst->image[100]);
  }
  state.SetBytesProcessed(state.iterations() * 320 * 200);
  frame_release(src);
  frame_release(dst);
}
BENCHMARK(BM_PageBlitTransparent)->Apply(bench_scene::each_kernel_set);

}  // namespace

namespace {

// Arg 0: plain transparent; 1: remapped and transparent, as sprites are drawn.
void BM_SpriteBlits(benchmark::State& state) {
  // The kernel set is argument 1 here because argument 0 chooses the remap.
  bench_scene::use_kernels(state, 1);
  Frame* sprites = bench_scene::make_sprites();
  Frame* dst = frame_create(320, 200);
  const RemapTable pal = bench_scene::sprite_palette();
  const RemapTable* remap = state.range(0) ? &pal : nullptr;
  for (auto _ : state) {
    bench_scene::draw_sprites(sprites, remap, dst);
    benchmark::DoNotOptimize(dst->image[100]);
  }
  // Counts all 300 sprites, cut ones too: x runs from -10 to 319 and y from -10 to 199, so none
  // lies wholly outside the view.
  state.SetItemsProcessed(state.iterations() * bench_scene::SPRITES);
  frame_release(sprites);
  frame_release(dst);
}
BENCHMARK(BM_SpriteBlits)->ArgNames({"remap", "set"})->ArgsProduct({{0, 1}, bench_scene::kernel_sets()});

}  // namespace
