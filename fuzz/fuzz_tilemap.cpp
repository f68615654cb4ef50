// Tile maps: one-layer and many-layer loads, reads of their cells, and the
// battle-zone file kept open while a map is current.
#include <vector>

#include "data/tilemap.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  int x = in.word();
  int y = in.word();
  std::string file = fuzz_working() + "/game.t00";
  fuzz_write(file, in.rest());

  TileMap one;
  LoadTilemap(one, file);
  readblock(one, x, y);
  readblock(one, one.width - 1, one.height - 1);
  tilemap_wrap(one, x, y);

  std::vector<TileMap> layers;
  LoadTilemaps(layers, file);
  for (const TileMap& layer : layers) readblock(layer, layer.width - 1, layer.height - 1);

  foemap_open(file);
  foemap_zone(x, y, one.width);
  foemap_zone(one.width - 1, one.height - 1, one.width);
  foemap_close();
  fuzz_end_input();
  return 0;
}
