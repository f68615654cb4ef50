// Tile maps: the tile layers, the pass map (wall bits) and the foemap (battle
// zones) of a map, all one record type stored in the same tile-map file:
// 7 unchecked header bytes, width word, height word, then each layer's cells.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int TILEMAP_HEADER_BYTES = 11;
constexpr int TILEMAP_MAX_LAYERS = 8;
// The largest layer accepted from a file; bigger sizes are refused rather than allocated.
constexpr int64_t TILEMAP_MAX_CELLS = int64_t{1} << 24;

// Pass-map cell bits.
enum PassBit {
  PASS_WALL_UP = 1,
  PASS_WALL_RIGHT = 2,
  PASS_WALL_DOWN = 4,
  PASS_WALL_LEFT = 8,
  PASS_VEHICLE_A = 16,
  PASS_VEHICLE_B = 32,
  PASS_HARM = 64,
  PASS_OVERHEAD = 128,
};

// One layer of cells, row-major (cell x, y is byte y * width + x). In a layer
// above 0 the value 0 means "no tile here". No cells: an empty vector.
struct TileMap {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> cells;
  int layer = 0;
};

extern std::vector<TileMap> tile_layers;  // the current map's 1..8 layers
extern TileMap pass_map;

// Loads a one-layer file (layer 0). A bad length is logged; a size the file does
// not back, or one past the cap, is refused (logged) and gives 16 by 10 zero cells.
void LoadTilemap(TileMap& map, const std::string& name);
// Loads every layer of a file into 1..8 elements numbered 0.. ; the same checks,
// and a file without one whole layer gives one 16 by 10 layer of zeros (logged).
void LoadTilemaps(std::vector<TileMap>& layers, const std::string& name);
// The number of whole layers (1..max_layers) a tile-map file holds at the size
// its width and height words give, which it reports; 0 when it is missing or
// its length or size is not one LoadTilemaps takes as it stands.
int tilemap_file_layers(const std::string& name, int max_layers, int& width, int& height);
// Writes one layer as a one-layer file, replacing any longer old file; false (logged) on failure.
bool SaveTilemap(const TileMap& map, const std::string& name);
// Writes all layers (the size words from element 0); false (logged) on failure or no layers.
bool SaveTilemaps(const std::vector<TileMap>& layers, const std::string& name);
// Frees the cells, keeping width and height.
void UnloadTilemap(TileMap& map);
// Frees the cells of every layer; the array keeps its size.
void UnloadTilemaps(std::vector<TileMap>& layers);
// Gives the record width * height zero cells (negative sizes become 0; refused past the cap).
void InitTilemap(TileMap& map, int width, int height, int layer);
// Makes count (clamped to 0..8) zeroed layers numbered 0..count-1.
void InitTilemaps(std::vector<TileMap>& layers, int width, int height, int count);

// The cell at column x, row y; outside the map (or no cells) logs
// "illegal readblock call X Y" and gives 0.
int readblock(const TileMap& map, int x, int y);
// Stores the low byte of value at x, y; outside the map logs "illegal writeblock call X Y".
void writeblock(TileMap& map, int x, int y, int value);
// Wraps x and y into the map (floor modulo); false, leaving them, for a map of no size.
bool tilemap_wrap(const TileMap& map, int& x, int& y);

// The battle-zone file of the current map, open while the map is current.
// Closes the previous one and opens this one; false when it is missing (every zone then reads 0).
bool foemap_open(const std::string& name);
// Closes it (at exit, or when the map changes); zones then read 0.
void foemap_close();
// True while a foemap file is open.
bool foemap_is_open();
// The zone of tile x, y (byte 11 + map_width * y + x of the file); 0 when closed,
// before the cells or past the end of the file.
int foemap_zone(int x, int y, int map_width);
