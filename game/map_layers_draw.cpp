/*
 * Draws the map in two passes, split at the overhead layer, so that walkabouts can go between
 * them. Layer 0 takes part in both: its overhead tiles wait for the second pass, unless the
 * overlay is suspended, when the first draws it whole and the second leaves it out.
 */
#include "game/map_layers_draw.h"

#include "data/bitset.h"
#include "data/general_data.h"
#include "data/layer_tilesets.h"
#include "data/tilemap.h"
#include "game/map_properties.h"
#include "game/walls.h"
#include "gfx/tilemap_draw.h"

namespace {

bool overlay_suspended() { return readbit(gen, GEN_SUSPEND_BITS, SUSPEND_OVERLAY) != 0; }

// Layer i has bit i - 1: a word of 5 shows layers 1 and 3 and hides 2. Layer 0 has no bit and
// cannot be hidden.
bool layer_shown(int i) { return i == 0 || ((gmap[GMAP_LAYER_BITS] >> (i - 1)) & 1); }

void draw_layer(int i, int mode, int page) {
  if (i < 0 || i >= static_cast<int>(tile_layers.size()) || i >= MAP_LAYER_COUNT || !layer_shown(i)) return;
  const LayerTileset* ts = layer_tilesets[static_cast<size_t>(i)].get();
  if (!ts || !ts->tiles) return;  // its loader has logged the missing tileset
  drawmap_tileset(tile_layers[static_cast<size_t>(i)], camera.x, camera.y, mode, ts, page, i > 0);
}

}  // namespace

void draw_map_layers_under(int page) {
  map_view_setup(&pass_map, 0, -1);
  draw_layer(0, overlay_suspended() ? MAPDRAW_ALL : MAPDRAW_UNDER, page);
  int over = map_overhead_layer();
  for (int i = 1; i < over; ++i) draw_layer(i, MAPDRAW_ALL, page);
}

void draw_map_layers_over(int page) {
  map_view_setup(&pass_map, 0, -1);
  int layers = static_cast<int>(tile_layers.size());
  for (int i = map_overhead_layer(); i < layers; ++i) draw_layer(i, MAPDRAW_ALL, page);
  if (!overlay_suspended()) draw_layer(0, MAPDRAW_OVERHEAD, page);
}

void draw_map_layers(int page) {
  draw_map_layers_under(page);
  draw_map_layers_over(page);
}
