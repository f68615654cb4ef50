// A map's parts as entering a map loads them: the ".map" properties record at
// the size "binsize.bin" gives (with the tilesets and backdrop they name), NPC
// placements and definitions, tile layers (and the minimap drawn from them),
// the pass map, and the map's name.
#include <string>
#include <vector>

#include "data/binsize.h"
#include "data/game_paths.h"
#include "gfx/layer_tilesets.h"
#include "data/map_lumps.h"
#include "data/tilemap.h"
#include "fuzz/fuzz_support.h"
#include "gfx/frame.h"
#include "game/world/map_properties.h"
#include "gfx/map_lumps_minimap.h"
#include "game/world/walkabouts.h"

// The lumps that NPC definitions and properties load besides the fuzzed ones.
void fuzz_init() { fuzz_standing_walkabouts(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const int parts[] = {MAPPART_PROPERTIES, MAPPART_NPC_LOCATIONS, MAPPART_NPC_DEFINITIONS, MAPPART_TILES,
                              MAPPART_PASS};
  static const char* const letters[] = {"", "l", "n", "t", "p"};
  FuzzReader in(data, size);
  int mode = in.range(0, 5);
  int map = in.range(0, 3);
  if (in.byte() & 1) map += 100;  // maps from 100 on are named differently
  if (mode == 0) {
    int binsize_bytes = in.range(0, 12);
    fuzz_write(fuzz_working() + "/binsize.bin", in.take(static_cast<size_t>(binsize_bytes)));
    fuzz_write(game_prefix + ".map", in.rest());
  } else if (mode < 5) {
    fuzz_write(map_lump_name(map, letters[mode]), in.rest());
  } else {
    fuzz_write(game_prefix + ".mn", in.rest());
    get_map_name(map);
  }
  if (mode < 5) load_map_parts(map, parts[mode]);
  if (mode == 3) {
    int zoom = 1;
    Frame* minimap = create_minimap(tile_layers, layer_tilesets, zoom);
    frame_release(minimap);
  }
  unload_map_tilesets(layer_tilesets);
  walkabouts_reset();  // the NPC definitions give their sprites and palettes back
  fuzz_release_sprites();
  fuzz_end_input();
  return 0;
}
