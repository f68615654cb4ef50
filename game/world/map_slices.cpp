/*
 * Passes the map size, the loaded tile layers and their tilesets to the map slices that exist in
 * the scene tree, skipping absent ones.
 */
#include "game/world/map_slices.h"

#include "gfx/layer_tilesets.h"
#include "data/tilemap.h"
#include "game/world/map_properties.h"
#include "slices/slice.h"
#include "slices/slice_types.h"

void update_map_slices() {
  if (GameSlices.MapRoot) {
    // Map sizes count tiles of 20 pixels: 16 by 10 tiles make 320 by 200.
    GameSlices.MapRoot->Width = 20 * map_width;
    GameSlices.MapRoot->Height = 20 * map_height;
  }
  int loaded = static_cast<int>(tile_layers.size());
  for (int i = 0; i < MAP_LAYER_COUNT; ++i) {
    Slice* layer = GameSlices.MapLayer[i];
    if (!layer) continue;
    int transparent = i > 0 ? -1 : 0;
    if (i < loaded) {
      ChangeMapSlice(layer, &tile_layers[i], transparent, 0);
      layer->Visible = -1;
    } else {
      // A slice past the loaded layers is given no tilemap.
      ChangeMapSlice(layer, nullptr, transparent, 0);
    }
  }
}

void update_map_slice_tilesets() {
  for (int i = 0; i < MAP_LAYER_COUNT; ++i)
    if (GameSlices.MapLayer[i]) ChangeMapSliceTileset(GameSlices.MapLayer[i], layer_tilesets[i].get());
}
