// Remembered map states as entering a map reads them back: the five part files
// of map n (properties, NPC placements, NPC definitions, tile layers, pass map)
// under either prefix, each missing, of its exact size or of any length, then
// load_map_state with or without the fall back to the package's lumps. The tile
// and pass parts fit only a package lump of the same size: the package gets the
// same bytes unless the input says otherwise.
// Input: part bits, flags (1 no fall back, 2 prefix "state", 4 package tiles
// and pass map empty), map 0..3, then per part a kind byte (0 missing, 1 exact
// size, 2 a length word) and the bytes.
#include <string>
#include <vector>

#include "data/game_paths.h"
#include "data/map_lumps.h"
#include "data/npcs.h"
#include "data/temp_folder.h"
#include "data/tilemap.h"
#include "fuzz/fuzz_support.h"
#include "game/map_states.h"
#include "game/world/caterpillar.h"
#include "game/world/current_map.h"
#include "game/world/map_properties.h"
#include "game/world/walkabouts.h"
#include "gfx/layer_tilesets.h"

namespace {

struct PartFile {
  const char* suffix;
  size_t exact;         // 0: the tile-map format, any length
  const char* package;  // the package lump it must fit, or nullptr
};

constexpr PartFile kParts[] = {
    {"_map.tmp", 132, nullptr}, {"_l.tmp", 12040, nullptr}, {"_n.tmp", 6000, nullptr},
    {"_t.tmp", 0, "t"},         {"_p.tmp", 0, "p"},
};

}  // namespace

// The lumps that NPC definitions and properties load besides the fuzzed ones.
void fuzz_init() { fuzz_standing_walkabouts(); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  int bits = in.byte() & 31;
  int flags = in.byte();
  int n = in.range(0, 3);
  const std::string prefix = flags & 2 ? "state" : "map";
  for (const PartFile& part : kParts) {
    int kind = in.byte() % 3;
    if (kind == 0) continue;
    std::vector<uint8_t> bytes;
    if (kind == 1 && part.exact) {
      bytes = in.take(part.exact);
      bytes.resize(part.exact, 0);
    } else {
      bytes = in.take(static_cast<uint16_t>(in.word()));
    }
    fuzz_write(map_state_filename(n, prefix) + part.suffix, bytes);
    if (part.package) fuzz_write(map_lump_name(n, part.package), flags & 4 ? std::vector<uint8_t>{} : bytes);
  }
  current_map.map = n;
  load_map_state(n, bits, prefix, flags & 1);
  // Only what a map state sets goes back (the sprites' holders first); the
  // rest of the game stays at its start, and the standing walkabout sets stay
  // decoded for the next input.
  unload_map_tilesets(layer_tilesets);
  walkabouts_reset();
  npcs_reset();
  UnloadTilemaps(tile_layers);
  UnloadTilemap(pass_map);
  map_properties_reset();
  current_map_reset();
  caterpillar_reset();
  fuzz_release_sprites();
  fuzz_end_input();
  return 0;
}
