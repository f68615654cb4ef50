// Drawing tile-map layers onto pages and frames: animated tile values, the
// overhead pass chosen by the pass map, and wrapping or a fixed outside tile.
#pragma once

#include "gfx/layer_tilesets.h"
#include "data/tilemap.h"

struct Frame;

// Which tiles a drawing takes, by the pass map's overhead bit.
enum MapDrawMode {
  MAPDRAW_ALL = 0,
  MAPDRAW_UNDER = 1,     // positions not marked overhead
  MAPDRAW_OVERHEAD = 2,  // only the overhead positions, drawn above the walkabouts
};

// The pass map for overhead tests and the page rows the map is drawn in.
struct MapView {
  const TileMap* pass = nullptr;
  int top = 0;
  int height = -1;  // -1: down to the page's bottom
};
extern MapView map_view;
// The tile value drawn outside the map; -1 wraps the map around.
extern int outside_tile;

// Before each frame: the pass map (may be none) and the viewport rows of the page.
void map_view_setup(const TileMap* pass, int top, int height);
// Sets the outside tile (-1 = wrap).
void map_set_outside_tile(int value);
// Sets the two animation offsets used by drawmap_page and drawmap_frame.
void map_set_animation_offsets(int first, int second);

// The tile value to draw at tile x, y in a mode, or -1 for nothing (also for a
// layer without cells).
int map_tile_to_draw(const TileMap& map, int x, int y, int mode);
// Draws a layer so map pixel x, y is at the viewport's top left, with the offsets
// and strip of the layer tileset; logs and draws nothing without a tileset.
void drawmap_tileset(const TileMap& map, int x, int y, int mode, const LayerTileset* tileset, int page,
                     bool transparent);
// The same with a tileset strip and the current offsets; logs a bad page.
void drawmap_page(const TileMap& map, int x, int y, int mode, const Frame* tileset, int page, bool transparent);
// The same into a frame (the whole of it); logs a missing frame or strip.
void drawmap_frame(const TileMap& map, int x, int y, int mode, const Frame* tileset, Frame* target,
                   bool transparent);
