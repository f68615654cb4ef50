// The minimap: each pixel samples a random point of its tile, from the top layer
// down to the first one that is not transparent there.
#include "gfx/map_lumps_minimap.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/debug_log.h"
#include "data/util.h"
#include "gfx/frame.h"
#include "gfx/pages.h"

namespace {

using TilesetList = std::array<const LayerTileset*, MAP_LAYER_COUNT>;

// The colour of point px, py of the tile a layer shows at tx, ty; 0 for none.
int layer_colour(const TileMap& layer, const LayerTileset* ts, int tx, int ty, int px, int py) {
  if (tx >= layer.width || ty >= layer.height ||
      static_cast<size_t>(ty) * layer.width + tx >= layer.cells.size()) {
    return 0;
  }
  int v = layer.cells[static_cast<size_t>(ty) * layer.width + tx];
  if (v == 0 && layer.layer >= 1) {
    return 0;
  }
  if (!ts || !ts->tiles) return 0;
  v = animated_tile(v, tile_anim_offset(ts, 0), tile_anim_offset(ts, 1));
  const Frame* strip = ts->tiles;
  int row = 20 * v + py;
  if (v < 0 || px >= strip->w || row >= strip->h) return 0;
  return strip->image[static_cast<size_t>(row) * strip->pitch + px];
}

// The tile column (or row) that random r in [0, 1) picks within share k of the
// zoom shares of a tile's 20. It stays below share k + 1: r + k rounds up to
// k + 1 when r is just below 1.
int sample_point(double r, int k, int zoom) {
  int p = static_cast<int>(std::floor((r + k) * (20.0 / zoom)));
  return clampint(p, 0, ((k + 1) * 20 - 1) / zoom);
}

Frame* make_minimap(std::span<const TileMap> layers, const TilesetList& tilesets, int& zoom, const char* who) {
  if (layers.empty() || layers[0].width <= 0 || layers[0].height <= 0) {
    debug(std::string(who) + ": no map");
    return nullptr;
  }
  int mw = layers[0].width, mh = layers[0].height;
  if (zoom == -1) {
    Frame* shown = page_frame(view_page, who);
    int pw = shown ? shown->w : 320, ph = shown ? shown->h : 200;
    zoom = clampint(std::min(pw / mw, ph / mh), 1, MINIMAP_MAX_ZOOM);
  }
  // Each side is bounded first so the product cannot overflow.
  if (zoom < 1 || static_cast<long>(mw) * zoom > MINIMAP_MAX_PIXELS ||
      static_cast<long>(mh) * zoom > MINIMAP_MAX_PIXELS ||
      static_cast<long>(mw) * zoom * mh * zoom > MINIMAP_MAX_PIXELS) {
    debug(std::string(who) + ": bad zoom " + std::to_string(zoom) + " for a " + std::to_string(mw) + "x" +
          std::to_string(mh) + " map");
    return nullptr;
  }
  Frame* pic = frame_create(mw * zoom, mh * zoom);
  if (!pic) return nullptr;
  size_t top = std::min(layers.size(), static_cast<size_t>(MAP_LAYER_COUNT));
  for (int i = 0; i < pic->h; ++i) {
    for (int j = 0; j < pic->w; ++j) {
      int tx = j / zoom, ty = i / zoom;
      double r1 = random_unit();
      double r2 = random_unit();
      int px = sample_point(r1, j % zoom, zoom);
      int py = sample_point(r2, i % zoom, zoom);
      int colour = 0;
      for (size_t k = top; k-- > 0;) {
        colour = layer_colour(layers[k], tilesets[k], tx, ty, px, py);
        if (colour != 0) break;
      }
      pic->image[static_cast<size_t>(i) * pic->pitch + j] = static_cast<uint8_t>(colour);
    }
  }
  return pic;
}

}  // namespace

Frame* create_minimap(std::span<const TileMap> layers, const LayerTilesets& tilesets, int& zoom) {
  TilesetList list{};
  for (int k = 0; k < MAP_LAYER_COUNT; ++k) list[static_cast<size_t>(k)] = tilesets[static_cast<size_t>(k)].get();
  return make_minimap(layers, list, zoom, "create_minimap");
}

Frame* create_layer_minimap(const TileMap& layer, const LayerTileset* tileset, int& zoom) {
  TilesetList list{};
  list[0] = tileset;
  return make_minimap(std::span<const TileMap>(&layer, 1), list, zoom, "create_layer_minimap");
}
