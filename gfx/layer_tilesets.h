// Layer tilesets: the tileset each of the eight map layers draws from, with its
// two tile-animation patterns (".tap") and their running state.
#pragma once

#include <array>
#include <memory>
#include <span>

struct Frame;

constexpr int MAP_LAYER_COUNT = 8;
constexpr int TILESET_TILES = 160;     // tiles of a tileset, 16 to a row
constexpr int TAP_RECORD_WORDS = 40;   // two patterns of 20 words
constexpr int TAP_RECORD_BYTES = 80;
constexpr int TILE_ANIM_FIRST = 160;   // map values 160..207 use pattern 0
constexpr int TILE_ANIM_SECOND = 208;  // map values 208..255 use pattern 1

// The running state of one pattern; offset is kept in 0..159.
struct TileAnimState {
  int offset = 0;
  int step = 0;  // next operation, 0..8
  int wait = 0;  // ticks still to wait
};

struct LayerTileset {
  int tileset = 0;
  Frame* tiles = nullptr;  // the tile strip from the sprite cache, released with the record
  TileAnimState anim[2];
  int tap[41] = {};  // the ".tap" record in 0..39; 40 unused
};

using LayerTilesets = std::array<std::unique_ptr<LayerTileset>, MAP_LAYER_COUNT>;
extern LayerTilesets layer_tilesets;

// Reads ".tap" record n into elements 0..39 (zeros past the file's end); a missing
// file leaves them, a negative n is logged and refused.
void loadtileanimations(int n, std::span<int> tap);
// Writes elements 0..39 as ".tap" record n; a negative n is logged and nothing is written.
void savetileanimations(int n, std::span<int> tap);

// Makes layer k use tileset t (reloading only when the number changes) and restarts
// its animation; with share, takes pattern 0's state from another layer of t. A bad k is logged.
void load_layer_tileset(LayerTilesets& slots, int k, int t, bool share);
// On loading map properties: gives every layer its tileset from the map words
// (0 = the map's default, word 0); reset restarts both patterns. Layers whose
// tileset has no tiles are logged in one line.
void load_map_tilesets(LayerTilesets& slots, std::span<const int> map_words, bool reset);
// Copies pattern 0's state from the first other layer that runs the same tileset.
void share_tile_animation(LayerTilesets& slots, int k);
// Once per drawn frame: advances the animations of every loaded layer by one tick.
void cycle_tile_animations(LayerTilesets& slots);
// Advances both patterns of one record by one tick.
void step_tile_animation(TileAnimState (&states)[2], std::span<const int> tap);
// Releases one record and its tile strip; an empty slot is left alone.
void free_layer_tileset(std::unique_ptr<LayerTileset>& slot);
// At the end of a game: releases every layer's record.
void unload_map_tilesets(LayerTilesets& slots);
// The map word that names layer k's tileset (22, 23, 24, 26..30); -1 for a bad k.
int layer_tileset_field(int k);
// Logs one line per layer: "K: T" or "K: NULL".
void dump_layer_tilesets(const LayerTilesets& slots);

// The tileset tile shown for map value v, given each pattern's first tile plus its
// offset; always 0..159 for animated values (floor modulo), v itself below 160.
int animated_tile(int v, int first_offset, int second_offset);
// First tile plus current offset of pattern p (0 or 1) of a record; 0 without one.
int tile_anim_offset(const LayerTileset* ts, int p);
