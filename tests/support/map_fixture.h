// A fresh game folder with hand-built map lumps for the map property and map
// entry tests; the map state is put back when the fixture ends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/test_backend.h"
#include "tests/support/test_support.h"

// A tile-map file by hand: 7 header bytes, width and height words, then each layer's cells.
std::vector<uint8_t> tilemap_file(int w, int h, const std::vector<std::vector<uint8_t>>& layers);
// An NPC location lump: placement i at tile (x, y) with definition id + 1.
struct NpcPlace {
  int x, y, id;
};
std::vector<uint8_t> npc_location_file(const std::vector<NpcPlace>& places);

class MapTest : public TempDirTest {
 protected:
  MapTest();
  ~MapTest() override;
  std::string prefix;  // game_prefix
  // The ".map" lump with one 32-word record per map, and "binsize.bin" saying 64 bytes.
  void write_map_records(const std::vector<std::vector<int>>& records);
  // A map's tile layers ("t", all layers filled with their number + 1), pass ("p") and foe ("e") maps.
  void write_map_tiles(int map, int w, int h, int layers, bool foemap = true);

 private:
  TestGraphics graphics_;
};
