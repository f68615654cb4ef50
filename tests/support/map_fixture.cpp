/*
 * Builds map lumps byte by byte and gives each test a temporary game folder to hold them. The
 * constructor points the game's paths at that folder and empties the map globals; the destructor
 * empties them again. Tests call the write functions in between, before loading what they wrote.
 */
#include "tests/support/map_fixture.h"

#include "data/game_paths.h"
#include "gfx/layer_tilesets.h"
#include "data/map_lumps.h"
#include "data/tilemap.h"
#include "game/world/map_properties.h"
#include "gfx/tilemap_draw.h"
#include "tests/support/package_builder.h"

std::vector<uint8_t> tilemap_file(int w, int h, const std::vector<std::vector<uint8_t>>& layers) {
  // Sizes are stored low byte first: a width of 320 becomes 0x40, 0x01.
  std::vector<uint8_t> b = {0xFD, 0x99, 0x99, 0, 0, 0, 0, static_cast<uint8_t>(w & 0xFF), static_cast<uint8_t>(w >> 8),
                            static_cast<uint8_t>(h & 0xFF), static_cast<uint8_t>(h >> 8)};
  for (const auto& cells : layers) b.insert(b.end(), cells.begin(), cells.end());
  return b;
}

std::vector<uint8_t> npc_location_file(const std::vector<NpcPlace>& places) {
  // Five blocks of 300 words after the header, one field per block, so at most 300 places fit. The
  // y of place 1 goes to bytes 609 and 610.
  std::vector<uint8_t> b(7 + 5 * 600, 0);
  auto put = [&](int block, size_t i, int v) {
    b[7 + 600 * block + 2 * i] = static_cast<uint8_t>(v & 0xFF);
    b[8 + 600 * block + 2 * i] = static_cast<uint8_t>((v >> 8) & 0xFF);
  };
  for (size_t i = 0; i < places.size(); ++i) {
    put(0, i, places[i].x);
    put(1, i, places[i].y + 1);  // the stored row is one more than the tile row
    put(2, i, places[i].id);
  }
  return b;
}

MapTest::MapTest() {
  prefix = dir.file("demo");
  game_prefix = prefix;
  working_folder = dir.path();
  for (int& w : gmap) w = 0;
  map_width = map_height = 0;
  tile_layers.clear();
  pass_map = TileMap{};
  map_set_outside_tile(-1);
}

// This body runs before graphics_ is destroyed, so the tilesets are unloaded while the graphics
// pages still exist.
MapTest::~MapTest() {
  unload_map_tilesets(layer_tilesets);
  for (int& w : gmap) w = 0;  // a short record leaves the words past it: the next map would keep them
  foemap_close();
  tile_layers.clear();
  pass_map = TileMap{};
  map_set_outside_tile(-1);
}

// The 32 words of a record are the 64 bytes given in "binsize.bin"; change both together.
void MapTest::write_map_records(const std::vector<std::vector<int>>& records) {
  write_file(prefix + ".map", record_file_bytes(records, 32));
  write_file(dir.file("binsize.bin"), words_to_bytes({0, 64, 0, 0, 64}));
}

void MapTest::write_map_tiles(int map, int w, int h, int layers, bool foemap) {
  std::vector<std::vector<uint8_t>> cells;
  // With three layers the cells hold 1, 2 and 3, so a tile read back tells its layer.
  for (int k = 0; k < layers; ++k) cells.emplace_back(static_cast<size_t>(w * h), static_cast<uint8_t>(k + 1));
  write_file(map_lump_name(map, "t"), tilemap_file(w, h, cells));
  write_file(map_lump_name(map, "p"), tilemap_file(w, h, {std::vector<uint8_t>(static_cast<size_t>(w * h), 0)}));
  if (foemap) {
    write_file(map_lump_name(map, "e"), tilemap_file(w, h, {std::vector<uint8_t>(static_cast<size_t>(w * h), 3)}));
  }
}
