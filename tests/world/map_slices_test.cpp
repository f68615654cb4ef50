/*
 * Checks that the map's slices mirror the loaded map. update_map_slices copies sizes and layer
 * pointers from the tile globals, and update_map_slice_tilesets does the same for the tilesets, so
 * each has to run again after its source changes.
 */
#include "game/world/map_slices.h"

#include <gtest/gtest.h>

#include "gfx/layer_tilesets.h"
#include "data/tilemap.h"
#include "game/world/map_properties.h"
#include "slices/slice.h"
#include "slices/slice_types.h"

namespace {

TEST(MapSlices, FollowTheLoadedLayersAndTilesets) {
  SetupGameSlices();
  // 30 x 20 tiles of 20 pixels make the 600 x 400 root. Only layer 0 is opaque.
  InitTilemaps(tile_layers, 30, 20, 3);
  map_width = 30;
  map_height = 20;
  GameSlices.MapLayer[1]->Visible = 0;
  GameSlices.MapLayer[5]->Visible = 0;
  update_map_slices();
  EXPECT_EQ(GameSlices.MapRoot->Width, 600);
  EXPECT_EQ(GameSlices.MapRoot->Height, 400);
  for (int i = 0; i < 8; ++i) {
    MapSliceData* d = GetMapSliceData(GameSlices.MapLayer[i]);
    EXPECT_EQ(d->Tiles, i < 3 ? &tile_layers[i] : nullptr) << i;
    EXPECT_EQ(d->Transparent, i == 0 ? 0 : -1) << i;
    EXPECT_EQ(GameSlices.MapLayer[i]->Width, i < 3 ? 600 : 0) << i;
  }
  EXPECT_EQ(GameSlices.MapLayer[1]->Visible, -1);  // a loaded layer is shown
  EXPECT_EQ(GameSlices.MapLayer[5]->Visible, 0);   // a missing one keeps its visibility

  layer_tilesets[2] = std::make_unique<LayerTileset>();
  update_map_slice_tilesets();
  EXPECT_EQ(GetMapSliceData(GameSlices.MapLayer[2])->Tileset, layer_tilesets[2].get());
  EXPECT_EQ(GetMapSliceData(GameSlices.MapLayer[0])->Tileset, nullptr);
  layer_tilesets[2].reset();
  DestroyGameSlices(0);
  // The slices point into tile_layers, so they are destroyed before its elements are.
  tile_layers.clear();
  map_width = map_height = 0;
}

}  // namespace
