// The parts of a game frame that the drawing benchmarks share: eight map
// layers of a 320x200 view, walkabout-like sprites and a text box; and the
// kernel sets, which every drawing benchmark takes as its last argument.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/tilemap.h"
#include "gfx/boxes.h"
#include "gfx/draw.h"
#include "gfx/draw_rows.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/tilemap_draw.h"

namespace bench_scene {

constexpr int LAYERS = 8;
constexpr size_t PAGE = 320 * 200;
constexpr int SPRITES = 300;
constexpr int SPRITE_SIZE = 20;
constexpr int SPRITE_FRAMES = 8;

// Every kernel set this processor runs, by number; the best stays chosen.
inline std::vector<int64_t> kernel_sets() {
  std::vector<int64_t> sets;
  for (int set = 0; set < ROWS_SET_COUNT; ++set)
    if (row_kernels_select(set)) sets.push_back(set);
  row_kernels_select(row_kernels_best());
  return sets;
}

// A drawing benchmark once per set ("set:N"), so that the sets run side by
// side: with --benchmark_enable_random_interleaving their repetitions take
// turns, and a busy machine slows them alike.
inline void each_kernel_set(benchmark::internal::Benchmark* b) { b->ArgName("set")->ArgsProduct({kernel_sets()}); }

// At the start of a drawing benchmark: the set of its argument `arg`.
inline void use_kernels(const benchmark::State& state, int arg = 0) {
  row_kernels_select(static_cast<int>(state.range(arg)));
}

// A tileset strip of 160 tiles, about one pixel in seven transparent.
inline Frame* make_strip() {
  Frame* s = frame_create(20, 3200);
  for (int i = 0; i < 20 * 3200; ++i) s->image[i] = static_cast<uint8_t>((i * 13) % 7 == 0 ? 0 : i % 251);
  return s;
}

inline std::vector<TileMap> make_layers() {
  std::vector<TileMap> layers;
  InitTilemaps(layers, 64, 64, LAYERS);
  for (int k = 0; k < LAYERS; ++k)
    for (size_t i = 0; i < layers[k].cells.size(); ++i) layers[k].cells[i] = static_cast<uint8_t>((i * 31 + k) % 256);
  map_set_outside_tile(-1);
  map_view_setup(nullptr, 0, -1);
  return layers;
}

// Layer 0 opaque, the others transparent, scrolled off the tile grid.
inline void draw_layers(const std::vector<TileMap>& layers, const Frame* strip, Frame* target) {
  for (int k = 0; k < LAYERS; ++k) drawmap_frame(layers[k], 7, 13, MAPDRAW_ALL, strip, target, k > 0);
}

// Walkabout-like frames: 16 colours, a figure in the middle and a clear edge.
inline Frame* make_sprites() {
  Frame* set = frame_create(SPRITE_SIZE, SPRITE_SIZE, SPRITE_FRAMES);
  for (int f = 0; f < SPRITE_FRAMES; ++f)
    for (int y = 0; y < SPRITE_SIZE; ++y)
      for (int x = 0; x < SPRITE_SIZE; ++x) {
        const int dx = 2 * x - 19, dy = 2 * y - 19;
        const bool body = dx * dx * 2 + dy * dy < 400 + 40 * (f % 3);
        set[f].image[y * SPRITE_SIZE + x] = static_cast<uint8_t>(body ? 1 + (x * 3 + y * 5 + f) % 15 : 0);
      }
  return set;
}

// A 16-colour palette into the master palette, as sprites are drawn.
inline RemapTable sprite_palette() {
  RemapTable pal;
  for (int i = 0; i < 256; ++i) pal[i] = static_cast<uint8_t>(i < 16 ? 32 + i * 7 : i);
  return pal;
}

// SPRITES sprites spread over the view, some cut by its edges.
inline void draw_sprites(const Frame* set, const RemapTable* pal, Frame* target) {
  for (int i = 0; i < SPRITES; ++i)
    frame_blit(&set[i % SPRITE_FRAMES], pal, (i * 53) % 330 - 10, (i * 37) % 210 - 10, 1, true, target);
}

inline std::vector<int> font_bits() {
  std::vector<int> data(1024);
  for (int i = 0; i < 1024; ++i) data[i] = static_cast<int>((i * 2654435761u >> 16) & 0x7E7E);
  return data;
}

// A text box of four lines near the bottom of the view (fonts_from_bitmap first).
inline void draw_text_box(Frame* target) {
  render_box(4, 136, 312, 60, 18, 15, target, BOX_SOLID, BOX_EDGE_ONLY);
  RemapTable pal;
  for (int i = 0; i < 256; ++i) pal[i] = static_cast<uint8_t>(i);
  pal[0] = 0;
  pal[1] = 15;
  std::string line;
  for (int c = 0; c < 37; ++c) line += static_cast<char>(33 + (c * 7) % 90);
  for (int row = 0; row < 4; ++row) text_draw_font_frame(line, 10, 142 + row * 12, normal_font, pal, target);
}

}  // namespace bench_scene
