// The minimap: a scaled-down picture of a map's layers.
#pragma once

#include <span>

#include "data/tilemap.h"
#include "gfx/layer_tilesets.h"

struct Frame;

constexpr int MINIMAP_MAX_ZOOM = 20;
// The largest minimap made; a bigger map or zoom is refused rather than allocated.
constexpr long MINIMAP_MAX_PIXELS = 4096L * 4096L;

// A new picture of the layers at zoom pixels per tile (zoom -1: the largest that fits
// the shown page, 1..20; written back). None (logged) for no layers, a zoom of 0 or
// below -1, or a picture past MINIMAP_MAX_PIXELS. The caller releases it.
Frame* create_minimap(std::span<const TileMap> layers, const LayerTilesets& tilesets, int& zoom);
// The same for one layer drawn from one tileset.
Frame* create_layer_minimap(const TileMap& layer, const LayerTileset* tileset, int& zoom);
