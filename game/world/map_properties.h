// The current map's properties (gmap, one ".map" record) and the loaders that
// bring a map's parts from the package: properties, NPCs, tile layers, pass map.
#pragma once

#include <vector>

constexpr int GMAP_SIZE = 33;         // elements 0..32; 32 is never loaded
constexpr int GMAP_RECORD_WORDS = 32;  // at most this many words come from a record

// Words of gmap.
enum GmapWord {
  GMAP_TILESET = 0,
  GMAP_MUSIC = 1,          // 0 silence, n > 0 song n - 1, -1 keep
  GMAP_MENU_MAP = 2,
  GMAP_MENU_SAVE = 3,
  GMAP_NAME_TICKS = 4,
  GMAP_EDGE_MODE = 5,      // MapEdgeMode
  GMAP_OUTSIDE_TILE = 6,
  GMAP_AUTORUN_SCRIPT = 7,
  GMAP_AUTORUN_ARG = 8,
  GMAP_HARM_DAMAGE = 9,
  GMAP_HARM_FLASH = 10,
  GMAP_FOOT_OFFSET = 11,
  GMAP_AFTERBATTLE_SCRIPT = 12,
  GMAP_INSTEAD_SCRIPT = 13,
  GMAP_EACHSTEP_SCRIPT = 14,
  GMAP_ONKEY_SCRIPT = 15,
  GMAP_HEROES_FIRST = 16,  // 1: heroes drawn before NPCs
  GMAP_NPC_STATE = 17,     // MapStateMode
  GMAP_TILE_STATE = 18,    // MapStateMode
  GMAP_LAYER_BITS = 19,    // bit k - 1: layer k (1..7) shown
  GMAP_OVERHEAD_LAYER = 31,  // first layer over the walkabouts; a stored 0 is 2
};

enum MapEdgeMode { EDGE_CROP = 0, EDGE_WRAP = 1, EDGE_OUTSIDE_TILE = 2 };
enum MapStateMode { STATE_USE_REMEMBERED = 0, STATE_REMEMBER = 1, STATE_FROM_PACKAGE = 2 };

// Bits of load_map_parts.
enum MapPartBit {
  MAPPART_PROPERTIES = 1,
  MAPPART_NPC_LOCATIONS = 2,
  MAPPART_NPC_DEFINITIONS = 4,
  MAPPART_TILES = 8,
  MAPPART_PASS = 16,
};

extern int gmap[GMAP_SIZE];
// The current map's size in tiles, from tile layer 0.
extern int map_width, map_height;
// Leaving a package, tests: every map word 0 and no map size.
void map_properties_reset();

// Record map of the ".map" lump at the package's record size; zeros when the lump
// is missing or the record past its end.
std::vector<int> read_map_record(int map);
// Loads gmap from record map of the ".map" lump and applies it; a missing lump or
// a record past its end gives zeros (words past the record keep their values).
void load_map_properties(int map);
// After gmap was read (from the package or a remembered state): layer 31's default,
// the layer tilesets, the map slices, the backdrop and the outside tile.
void apply_map_properties();
// Loads npc_instances from the map's "l" lump and updates their visibility.
void load_map_npc_locations(int map);
// Loads npc_defs from the map's "n" lump, updates visibility and reloads sprites.
void load_map_npc_definitions(int map);
// Loads tile_layers from the map's "t" lump, sets the map size and keeps the leader on the map.
void load_map_tiles(int map);
// After tile_layers were read (from the package or a remembered state): the map
// size, the map slices and the leader kept on the map.
void apply_map_tiles();
// Loads pass_map from the map's "p" lump.
void load_map_passability(int map);
// Reloads the parts named by MapPartBit bits from the package, in bit order.
void load_map_parts(int map, int bits);
// The first layer drawn over the walkabouts, held within 1..the number of layers.
int map_overhead_layer();
