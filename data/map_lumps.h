// Per-map lump names, the map names of the ".mn" lump, and the minimap: a
// scaled-down picture of a map's layers.
#pragma once

#include <span>
#include <string>

#include "gfx/layer_tilesets.h"
#include "data/tilemap.h"

struct Frame;

constexpr int MAP_NAME_RECORD_WORDS = 40;  // ".mn" records are 80 bytes
constexpr int MAP_NAME_MAX_CHARS = 39;
constexpr int MINIMAP_MAX_ZOOM = 20;
// The largest minimap made; a bigger map or zoom is refused rather than allocated.
constexpr long MINIMAP_MAX_PIXELS = 4096L * 4096L;

// The file of a per-map lump ("t", "p", "e", "n", "l", "d"): game_prefix + ".t05" below
// map 100, working folder + "/123.t" from 100 on; empty (logged) for a negative map.
std::string map_lump_name(int map, const std::string& letter);
// The name of a map from its ".mn" record (at most 39 characters); empty when it has none.
std::string get_map_name(int map);

// A new picture of the layers at zoom pixels per tile (zoom -1: the largest that fits
// the shown page, 1..20; written back). None (logged) for no layers, a zoom of 0 or
// below -1, or a picture past MINIMAP_MAX_PIXELS. The caller releases it.
Frame* create_minimap(std::span<const TileMap> layers, const LayerTilesets& tilesets, int& zoom);
// The same for one layer drawn from one tileset.
Frame* create_layer_minimap(const TileMap& layer, const LayerTileset* tileset, int& zoom);
