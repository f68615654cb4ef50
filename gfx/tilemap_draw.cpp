/*
 * Draws the visible 20-pixel tiles of a map layer. Viewport rows, pass map, outside tile and
 * animation offsets are shared state that must be set before drawing. The tileset call stores its
 * offsets and passes on to the page call, which wraps the viewport rows in a temporary frame; the
 * frame call then picks each tile's value, clips it and copies it.
 */
#include "gfx/tilemap_draw.h"

#include <algorithm>
#include <cstdint>

#include "data/debug_log.h"
#include "gfx/draw.h"
#include "gfx/draw_rows.h"
#include "gfx/frame.h"
#include "gfx/pages.h"

MapView map_view;
int outside_tile = -1;

namespace {

constexpr int TILE = 20;
int anim_offsets[2] = {0, 0};

// Rounds down, also below zero: -1 / 20 gives -1 and -21 / 20 gives -2. Plain division would give
// 0 for -1 and leave a gap at the left or top edge.
int floor_div(int64_t a, int b) { return static_cast<int>(a >= 0 ? a / b : -((-a + b - 1) / b)); }

// Callers check this before indexing cells, since tile_at does no bounds test of its own on the
// map.
bool has_cells(const TileMap& map) {
  return map.width > 0 && map.height > 0 &&
         map.cells.size() >= static_cast<size_t>(map.width) * static_cast<size_t>(map.height);
}

bool inside(const TileMap& map, int x, int y) { return x >= 0 && y >= 0 && x < map.width && y < map.height; }

}  // namespace

void map_view_setup(const TileMap* pass, int top, int height) {
  map_view.pass = pass;
  map_view.top = top;
  map_view.height = height;
}

void map_set_outside_tile(int value) { outside_tile = value; }

void map_set_animation_offsets(int first, int second) {
  anim_offsets[0] = first;
  anim_offsets[1] = second;
}

// The value rules at a map position that is inside the map (wrapped already).
static int tile_at(const TileMap& map, int x, int y, int mode) {
  int v = map.cells[static_cast<size_t>(y) * map.width + x];
  // Value 0 means empty on the layers above the bottom one; on layer 0 it is a real tile.
  if (v == 0 && map.layer > 0) return -1;
  if (mode <= MAPDRAW_ALL) return v;
  const TileMap* pass = map_view.pass;
  // Positions the pass map does not cover count as not overhead, so they are drawn in the under
  // pass and skipped in the overhead one.
  if (!pass || !has_cells(*pass) || !inside(*pass, x, y)) return mode == MAPDRAW_UNDER ? v : -1;
  bool overhead = pass->cells[static_cast<size_t>(y) * pass->width + x] & PASS_OVERHEAD;
  if (mode == MAPDRAW_UNDER) return overhead ? -1 : v;
  return overhead ? v : -1;
}

// What is drawn off the map when it does not wrap.
static int outside_value(const TileMap& map, int mode) {
  return map.layer == 0 && mode < MAPDRAW_OVERHEAD ? outside_tile : -1;
}

// Follows the same rules as drawmap_frame for one position, but returns animated values as stored,
// without the offsets.
int map_tile_to_draw(const TileMap& map, int x, int y, int mode) {
  if (!has_cells(map)) return -1;
  if (outside_tile == -1) {
    tilemap_wrap(map, x, y);
  } else if (!inside(map, x, y)) {
    return outside_value(map, mode);
  }
  return tile_at(map, x, y, mode);
}

namespace {

// A tile column or row of the view: its map position after wrapping, or -1
// off the map. Worked out once per drawing, not once per tile.
int map_position(int64_t p, int size) {
  // The remainder of a negative number is negative, hence the second step: -1 in a map 10 wide
  // gives -1 + 10 = 9.
  if (outside_tile == -1) return static_cast<int>(((p % size) + size) % size);
  return p >= 0 && p < size ? static_cast<int>(p) : -1;
}

constexpr int MAX_VIEW_TILES = 512;  // columns of a view up to 10220 pixels wide

}  // namespace

void drawmap_frame(const TileMap& map, int x, int y, int mode, const Frame* tileset, Frame* target,
                   bool transparent) {
  if (!tileset || !target) {
    debug("drawmap_frame null ptr");
    return;
  }
  clip_set_frame(0, 0, target->w - 1, target->h - 1, target);
  if (tileset->w < TILE || !has_cells(map)) return;
  const int tiles = tileset->h / TILE;
  const int col0 = floor_div(x, TILE), row0 = floor_div(y, TILE);
  // Where the first tile starts on the target, from -19 to 0. For x = 45, col0 is 2 and sx0 is -5;
  // for x = -5 they are -1 and -15, so map column 0 begins at pixel 5.
  const int sx0 = static_cast<int>(int64_t{col0} * TILE - x), sy0 = static_cast<int>(int64_t{row0} * TILE - y);
  // Rounded up to include a partly visible last column: 320 pixels with sx0 = -5 need 17.
  const int columns = (target->w - sx0 + TILE - 1) / TILE;
  int map_x[MAX_VIEW_TILES];
  for (int c = 0; c < columns && c < MAX_VIEW_TILES; ++c) map_x[c] = map_position(int64_t{col0} + c, map.width);
  // A strip without a mask serves as its own mask.
  const uint8_t* mask = tileset->mask ? tileset->mask : tileset->image;
  const RowKernels k = row_kernels;
  for (int sy = sy0, ty = row0; sy < target->h; sy += TILE, ++ty) {
    const int y1 = std::max(sy, 0), y2 = std::min(sy + TILE - 1, target->h - 1);
    const int my = map_position(ty, map.height);
    for (int c = 0, sx = sx0; sx < target->w; ++c, sx += TILE) {
      // Columns beyond the table are worked out here, so a wider view is still drawn in full.
      const int mx = c < MAX_VIEW_TILES ? map_x[c] : map_position(int64_t{col0} + c, map.width);
      int v = mx < 0 || my < 0 ? outside_value(map, mode) : tile_at(map, mx, my, mode);
      // Must come before the range check, which also has to cover the tile the animation leads to.
      if (v >= TILE_ANIM_FIRST) v = animated_tile(v, anim_offsets[0], anim_offsets[1]);
      if (v < 0 || v >= tiles) continue;
      const int x1 = std::max(sx, 0), x2 = std::min(sx + TILE - 1, target->w - 1);
      // Skips the part clipped off at the left and top. Tile 3 at sx = -5 with its top visible
      // starts 5 pixels into strip row 60. Image and mask share this offset, so they need the same
      // pitch.
      const long offset = (x1 - sx) + (static_cast<long>(v) * TILE + (y1 - sy)) * tileset->pitch;
      const RowRect r{target->image + static_cast<size_t>(y1) * target->pitch + x1,
                      target->pitch,
                      tileset->image + offset,
                      mask + offset,
                      tileset->pitch,
                      x2 - x1 + 1,
                      y2 - y1 + 1};
      if (transparent)
        k.copy_masked(r);
      else
        k.copy(r);
    }
  }
}

void drawmap_page(const TileMap& map, int x, int y, int mode, const Frame* tileset, int page, bool transparent) {
  Frame* pf = page_frame(page, "drawmap_page");
  if (!pf) return;
  int top = std::clamp(map_view.top, 0, pf->h);
  // Keeps the view on the page: with 200 rows and top = 20, a height of -1 or of 300 both give
  // 180.
  int h = map_view.height == -1 ? pf->h - top : std::clamp(map_view.height, 0, pf->h - top);
  if (h <= 0) return;
  // A view of the viewport rows, kept on the stack: no allocation per layer.
  Frame view;
  view.w = pf->w;
  view.h = h;
  view.pitch = pf->pitch;
  view.image = pf->image + static_cast<size_t>(top) * pf->pitch;
  view.mask = pf->mask ? pf->mask + static_cast<size_t>(top) * pf->pitch : nullptr;
  view.refcount = FRAME_NOT_COUNTED;
  view.flags = FRAME_VIEW;
  view.base = pf->base ? pf->base : pf;
  drawmap_frame(map, x, y, mode, tileset, &view, transparent);
  // drawmap_frame set the clip to this stack frame, which ends with this call; the clip must not
  // keep pointing at it.
  clip_forget_frame(&view);
}

void drawmap_tileset(const TileMap& map, int x, int y, int mode, const LayerTileset* tileset, int page,
                     bool transparent) {
  if (!tileset || !tileset->tiles) {
    debug("drawmap_tileset null ptr");
    return;
  }
  // The offsets stay set afterwards and apply to later direct calls of drawmap_page.
  map_set_animation_offsets(tile_anim_offset(tileset, 0), tile_anim_offset(tileset, 1));
  drawmap_page(map, x, y, mode, tileset->tiles, page, transparent);
}
