// Map slices: telling the map-layer slices of the scene tree about the
// current map's tile layers and tilesets.
#pragma once

// After the tile layers were (re)loaded.
void update_map_slices();
// After the layer tilesets were (re)loaded.
void update_map_slice_tilesets();
