// The teleport tool (pick any map and tile on a scaled preview and put the
// party there) and the NPC debug overlay of the map view.
#pragma once

#include <vector>

#include "data/tilemap.h"
#include "gfx/layer_tilesets.h"

struct Frame;

// The tool's picture of one map, centred on the screen; when larger than the
// screen it fills it and scrolls.
struct TeleportPreview {
  Frame* frame = nullptr;       // none when the map is too big to picture
  std::vector<TileMap> layers;  // another map's layers (the current map uses tile_layers)
  LayerTilesets tilesets;
  int zoom = 5;                 // pixels per tile, 5..20
  int width = 0, height = 0;    // the map's size in tiles
  int offset_x = 0, offset_y = 0;
  int view_w = 320, view_h = 200;
};

// (Re)builds the preview of a map (-1: the current map and its loaded layers).
void teleport_map_preview(TeleportPreview& preview, int map);
// Releases the preview's frame, layers and tilesets.
void teleport_preview_free(TeleportPreview& preview);

// Modal: -1 when the chosen map differs from the current one (the caller then
// enters it), else 0; the party is moved whenever the tester confirms.
int teleport_tool();
// The NPC overlay: each placed NPC's definition and instance number over it, on the page.
void draw_npc_debug(int page);
// Lists every NPC definition and instance in the debug log.
void dump_npc_debug();
