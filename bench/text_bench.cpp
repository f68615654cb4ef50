// Drawing a full screen of text, beside the same glyph cells blitted plain
// transparent; and sprite sets through the cache.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/bench_scene.h"
#include "data/game_paths.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "gfx/sprite_cache.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

// Times screen drawing and sprite loading with generated data, so no game files are needed. Both
// screen benchmarks build the same font and count 40 x 25 = 1000 cells an iteration, so their item
// rates compare directly. The sprite benchmark stands apart: it writes its own lump to a temporary
// folder, points the global prefix there and counts 100 sets an iteration.
static std::vector<int> bench_font() {
  std::vector<int> data(1024);
  // The unsigned product wraps, and the mask clears the lowest and highest bit of both low bytes:
  // i = 1 gives 0x9E37, kept as 0x1E36.
  for (int i = 0; i < 1024; ++i) data[i] = (i * 2654435761u >> 16) & 0x7E7E;
  return data;
}

static void BM_FullScreenOfText(benchmark::State& state, bool edged) {
  bench_scene::use_kernels(state);
  TestGraphics graphics;
  std::vector<int> font = bench_font();
  fonts_from_bitmap(font.data());
  int page = page_new(320, 200);
  std::string line;
  // Characters 33 to 72, which at 8 pixels each fill the 320-pixel width.
  for (int c = 0; c < 40; ++c) line += static_cast<char>(33 + c);
  text_colour(15, 0);
  for (auto _ : state) {
    for (int row = 0; row < 25; ++row) {
      if (edged)
        text_draw_edged(line, 0, row * 8, 15, page);
      else
        text_draw(line, 0, row * 8, page);
    }
    // Makes the compiler treat the pixels as read, so the drawing cannot be dropped as unused.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  page_free(page);
}
BENCHMARK_CAPTURE(BM_FullScreenOfText, normal, false)->Apply(bench_scene::each_kernel_set);
BENCHMARK_CAPTURE(BM_FullScreenOfText, edged, true)->Apply(bench_scene::each_kernel_set);

// The normal font's glyph cells of the same screen, each a transparent blit
// without the text palette.
static void BM_FullScreenOfGlyphsPlain(benchmark::State& state) {
  bench_scene::use_kernels(state);
  TestGraphics graphics;
  std::vector<int> font = bench_font();
  fonts_from_bitmap(font.data());
  Frame* target = frame_create(320, 200);
  const FontLayer* layer = normal_font.layers[1];  // its one layer
  Frame glyph;
  // This frame is a local that borrows the font's pixels, so it stays out of reference counting.
  glyph.refcount = FRAME_NOT_COUNTED;
  for (auto _ : state) {
    for (int row = 0; row < 25; ++row)
      for (int c = 0; c < 40; ++c) {
        // The same characters 33 to 72 as the text lines above.
        const GlyphInfo& g = layer->chdata[33 + c];
        glyph.w = glyph.pitch = g.w;
        glyph.h = g.h;
        glyph.image = layer->spr->image + g.offset;
        frame_blit(&glyph, nullptr, c * 8 + g.offx, row * 8 + g.offy, 1, true, target);
      }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  frame_release(target);
}
BENCHMARK(BM_FullScreenOfGlyphsPlain)->Apply(bench_scene::each_kernel_set);

static void BM_LoadSpriteSets(benchmark::State& state, bool cached) {
  TestGraphics graphics;
  TempDir dir;
  game_prefix = dir.file("game");
  // One hundred records of 1600 bytes, one for each set requested below.
  std::vector<uint8_t> pt(100 * 1600);
  for (size_t i = 0; i < pt.size(); ++i) pt[i] = static_cast<uint8_t>(i * 31);
  write_file(dir.file("game.pt4"), pt);
  sprite_cache_init();
  std::vector<Frame*> held(100);
  for (auto _ : state) {
    // All hundred sets are held at once before the first is released.
    for (int r = 0; r < 100; ++r) held[r] = sprite_frames_get(4, r);
    for (Frame*& f : held) frame_release(f);
    // Emptied only after the releases, so the next iteration has to load every set again.
    if (!cached) sprite_empty_cache();
  }
  state.SetItemsProcessed(state.iterations() * 100);
  sprite_empty_cache();
  sprite_cache_shutdown();
}
BENCHMARK_CAPTURE(BM_LoadSpriteSets, from_files, false);
BENCHMARK_CAPTURE(BM_LoadSpriteSets, cached, true);
