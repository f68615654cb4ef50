// Every kernel set the processor runs, against simple per-pixel loops: blits
// of random sizes, places, masks and remaps, and map layers of random tiles,
// scrolls and modes. Whole base frames are compared, so that a write past the
// drawn rectangle shows too.
#include "gfx/draw_rows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "data/tilemap.h"
#include "gfx/draw.h"
#include "gfx/frame.h"
#include "gfx/layer_tilesets.h"
#include "gfx/tilemap_draw.h"

namespace {

// Puts back the processor's best set and the map globals when a test ends.
struct DrawStateGuard {
  ~DrawStateGuard() {
    row_kernels_select(row_kernels_best());
    map_view_setup(nullptr, 0, -1);
    map_set_outside_tile(-1);
    map_set_animation_offsets(0, 0);
  }
};

int pick(std::mt19937& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

// Rows of different kinds, so that every kind of chunk occurs: all clear, all
// opaque, scattered clear pixels, and runs of each. Values up to top: 15 for
// the 16 colours of sprites and fonts, which a remap may look up apart.
void fill_rows(uint8_t* p, int w, int h, int pitch, int top, std::mt19937& rng) {
  for (int y = 0; y < h; ++y) {
    const int kind = pick(rng, 0, 3), run = pick(rng, 1, 24);
    for (int x = 0; x < w; ++x) {
      int v = pick(rng, 1, top);
      if (kind == 0 || (kind == 2 && pick(rng, 0, 2) == 0) || (kind == 3 && (x / run) % 2)) v = 0;
      p[static_cast<size_t>(y) * pitch + x] = static_cast<uint8_t>(v);
    }
  }
}

void fill_random(Frame* f, int top, std::mt19937& rng) {
  for (uint8_t& b : f->image_store) b = static_cast<uint8_t>(pick(rng, 0, top));
}

// A frame of w by h inside a larger one, so that its pitch is not its width.
// With a mask, the mask holds the row kinds and the image is random.
// Values up to top.
Frame* framed(int w, int h, bool with_mask, std::mt19937& rng, int top = 255) {
  Frame* base = frame_create(w + pick(rng, 0, 9), h + 2, 1, true, with_mask);
  fill_random(base, top, rng);
  if (with_mask)
    fill_rows(base->mask, base->w, base->h, base->pitch, 255, rng);
  else
    fill_rows(base->image, base->w, base->h, base->pitch, top, rng);
  Frame* view = frame_make_view(base, pick(rng, 0, base->w - w), 1, w, h);
  frame_release(base);  // the view holds it
  return view;
}

// The same place as a view shows, in a copy of its base.
Frame* view_in_copy(const Frame* view, Frame*& copy) {
  copy = frame_copy_new(view->base);
  const long at = view->image - view->base->image;
  return frame_make_view(copy, static_cast<int>(at % view->pitch), static_cast<int>(at / view->pitch), view->w,
                         view->h);
}

RemapTable random_table(std::mt19937& rng) {
  RemapTable t;
  for (uint8_t& v : t) v = static_cast<uint8_t>(pick(rng, 0, 255));
  return t;
}

// frame_blit at scale 1, pixel by pixel.
void reference_blit(const Frame* src, const RemapTable* pal, int x, int y, bool trans, Frame* dst) {
  const uint8_t* mask = src->mask ? src->mask : src->image;
  for (int sy = 0; sy < src->h; ++sy)
    for (int sx = 0; sx < src->w; ++sx) {
      const int dx = x + sx, dy = y + sy;
      if (dx < 0 || dy < 0 || dx >= dst->w || dy >= dst->h) continue;
      const size_t at = static_cast<size_t>(sy) * src->pitch + sx;
      if (trans && mask[at] == 0) continue;
      const uint8_t v = src->image[at];
      dst->image[static_cast<size_t>(dy) * dst->pitch + dx] = pal ? (*pal)[v] : v;
    }
}

std::vector<int> kernel_sets() {
  std::vector<int> sets;
  for (int set = 0; set < ROWS_SET_COUNT; ++set)
    if (row_kernels_select(set)) sets.push_back(set);
  return sets;
}

// A set the processor runs but the choice refuses would go untested here.
TEST(DrawRows, EverySetTheProcessorRunsCanBeChosen) {
  DrawStateGuard guard;
  EXPECT_FALSE(row_kernels_select(ROWS_SET_COUNT));
  EXPECT_FALSE(row_kernels_select(-1));
  EXPECT_TRUE(row_kernels_select(ROWS_PLAIN));
#if defined(__x86_64__)
  __builtin_cpu_init();
  EXPECT_TRUE(row_kernels_select(ROWS_VECTOR));
  EXPECT_EQ(row_kernels_select(ROWS_AVX2), __builtin_cpu_supports("avx2") != 0);
  EXPECT_EQ(row_kernels_select(ROWS_AVX512), __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                                                 __builtin_cpu_supports("avx512vbmi"));
#endif
  EXPECT_EQ(row_kernels_best(), kernel_sets().back());
}

TEST(DrawRows, BlitsOfEverySetMatchThePixelLoops) {
  DrawStateGuard guard;
  EXPECT_FALSE(kernel_sets().empty());
  for (int set : kernel_sets()) {
    ASSERT_TRUE(row_kernels_select(set));
    std::mt19937 rng(1000 + set);
    for (int n = 0; n < 600; ++n) {
      const int w = pick(rng, 1, pick(rng, 0, 3) ? 40 : 200), h = pick(rng, 1, 30);
      Frame* src = framed(w, h, pick(rng, 0, 3) == 0, rng, pick(rng, 0, 2) ? 255 : 15);
      Frame* dst = framed(pick(rng, 1, 220), pick(rng, 1, 40), false, rng);
      Frame* expected = nullptr;
      Frame* expected_view = view_in_copy(dst, expected);
      const RemapTable table = random_table(rng);
      const RemapTable* pal = pick(rng, 0, 1) ? &table : nullptr;
      const bool trans = pick(rng, 0, 3) != 0;
      const int x = pick(rng, -w - 3, dst->w + 3), y = pick(rng, -h - 3, dst->h + 3);
      frame_blit(src, pal, x, y, 1, trans, dst);
      reference_blit(src, pal, x, y, trans, expected_view);
      ASSERT_EQ(dst->base->image_store, expected->image_store)
          << "set " << set << " case " << n << ": " << w << "x" << h << " at " << x << "," << y
          << (pal ? " remapped" : "") << (trans ? " transparent" : "") << (src->mask ? " masked" : "");
      frame_release(expected_view);
      frame_release(expected);
      frame_release(dst);
      frame_release(src);
    }
  }
}

// A layer drawn tile by tile from map_tile_to_draw, pixel by pixel.
void reference_layer(const TileMap& map, int x, int y, int mode, const Frame* tileset, Frame* target,
                     bool transparent, int first, int second) {
  const int tiles = tileset->h / 20;
  const uint8_t* mask = tileset->mask ? tileset->mask : tileset->image;
  for (int py = 0; py < target->h; ++py)
    for (int px = 0; px < target->w; ++px) {
      const int64_t mx = int64_t{x} + px, my = int64_t{y} + py;
      const int tx = static_cast<int>(mx >= 0 ? mx / 20 : -((-mx + 19) / 20));
      const int ty = static_cast<int>(my >= 0 ? my / 20 : -((-my + 19) / 20));
      int v = map_tile_to_draw(map, tx, ty, mode);
      if (v >= TILE_ANIM_FIRST) v = animated_tile(v, first, second);
      if (v < 0 || v >= tiles) continue;
      const size_t at = (static_cast<size_t>(v) * 20 + static_cast<size_t>(my - int64_t{ty} * 20)) * tileset->pitch +
                        static_cast<size_t>(mx - int64_t{tx} * 20);
      if (transparent && mask[at] == 0) continue;
      target->image[static_cast<size_t>(py) * target->pitch + px] = tileset->image[at];
    }
}

TEST(DrawRows, MapLayersOfEverySetMatchTheTileByTileLoops) {
  DrawStateGuard guard;
  for (int set : kernel_sets()) {
    ASSERT_TRUE(row_kernels_select(set));
    std::mt19937 rng(2000 + set);
    for (int n = 0; n < 200; ++n) {
      TileMap map, pass;
      InitTilemap(map, pick(rng, 1, 9), pick(rng, 1, 9), pick(rng, 0, 2));
      for (uint8_t& c : map.cells) c = static_cast<uint8_t>(pick(rng, 0, 3) ? pick(rng, 0, 255) : 0);
      InitTilemap(pass, pick(rng, 1, 9), pick(rng, 1, 9), 0);
      for (uint8_t& c : pass.cells) c = static_cast<uint8_t>(pick(rng, 0, 1) ? PASS_OVERHEAD : 0);
      map_view_setup(pick(rng, 0, 2) ? &pass : nullptr, 0, -1);
      map_set_outside_tile(pick(rng, 0, 1) ? -1 : pick(rng, 0, 170));
      const int first = pick(rng, 0, 159), second = pick(rng, 0, 159);
      map_set_animation_offsets(first, second);
      Frame* tileset = framed(20, 20 * pick(rng, 1, 40) + pick(rng, 0, 19), pick(rng, 0, 3) == 0, rng);
      Frame* target = framed(pick(rng, 1, 90), pick(rng, 1, 70), false, rng);
      Frame* expected = nullptr;
      Frame* expected_view = view_in_copy(target, expected);
      const int mode = pick(rng, MAPDRAW_ALL, MAPDRAW_OVERHEAD);
      const bool transparent = pick(rng, 0, 1);
      const int x = pick(rng, -400, 400), y = pick(rng, -400, 400);
      drawmap_frame(map, x, y, mode, tileset, target, transparent);
      reference_layer(map, x, y, mode, tileset, expected_view, transparent, first, second);
      ASSERT_EQ(target->base->image_store, expected->image_store)
          << "set " << set << " case " << n << ": map " << map.width << "x" << map.height << " layer " << map.layer
          << " at " << x << "," << y << " mode " << mode << " outside " << outside_tile;
      frame_release(expected_view);
      frame_release(expected);
      frame_release(target);
      frame_release(tileset);
    }
  }
}

}  // namespace
