// Guessing default palettes from the game data that uses each sprite set.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "data/debug_log.h"
#include "data/default_palettes.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/map_file_io.h"
#include "data/map_lumps.h"
#include "platform/platform.h"

namespace {

// The records 0..last of a lump that the file holds, read whole; words past its end are 0.
struct RecordFile {
  std::vector<uint8_t> bytes;
  int record_bytes = 0;
  int count = 0;
  RecordFile(const std::string& path, int record_bytes_, int last) : record_bytes(record_bytes_) {
    // A lump that cannot be read leaves count 0, so the loops over its records do nothing.
    if (!map_file_read(path, bytes)) return;
    // The division drops a partial record at the end: 1300 bytes of 636-byte records count as 2.
    const int64_t in_file = static_cast<int64_t>(bytes.size()) / record_bytes;
    // 1LL keeps last + 1 from overflowing an int, and the clamp turns a negative last into no
    // records.
    count = static_cast<int>(std::clamp<int64_t>(std::min<int64_t>(last + 1LL, in_file), 0, INT32_MAX));
  }
  int word(int r, int w) const { return map_word(bytes, static_cast<int64_t>(r) * record_bytes + 2 * w); }
};

// The NPC-definition lumps of maps 0..gen[0], read once; a missing one is fatal.
std::vector<std::vector<uint8_t>> read_npc_lumps() {
  std::vector<std::vector<uint8_t>> lumps;
  for (int map = 0; map <= gen[GEN_LAST_MAP]; ++map) {
    std::vector<uint8_t> lump;
    if (!map_file_read(map_lump_name(map, "n"), lump) || lump.empty() || lump[0] != 0xFD) {
      fatal_error("npcstat lump " + std::to_string(map) + " is missing");
      // When the player goes on after the fatal error, an empty lump stands in for this map, and
      // the bounds test in npc_palette_for passes over it.
      lump.clear();
    }
    lumps.push_back(std::move(lump));
  }
  return lumps;
}

// The palette of the first NPC definition of any map whose picture is the set.
std::optional<int> npc_palette_for(const std::vector<std::vector<uint8_t>>& lumps, int set) {
  for (const std::vector<uint8_t>& lump : lumps)
    for (int d = 0; d < 100; ++d) {
      // Definitions are 15 words each after the 7-byte header, with the picture first and the
      // palette second: definition 2 starts at 7 + 60 = 67 and has its palette at 69.
      const int64_t at = 7 + 2 * 15 * static_cast<int64_t>(d);
      if (at + 4 <= static_cast<int64_t>(lump.size()) && map_word(lump, at) == set) return map_word(lump, at + 2);
    }
  return std::nullopt;
}

}  // namespace

void guess_default_palettes(int kind, std::span<int> array, int last) {
  // A negative last or an empty array makes n negative, and then no element is touched.
  const int n = std::min<int64_t>(last, static_cast<int64_t>(array.size()) - 1);
  for (int i = 0; i <= n; ++i) array[i] = 0;
  // For each set the lowest-numbered record that fits decides the palette; a set that no record
  // fits keeps its 0.
  auto first_match = [&](const RecordFile& f, auto fits, auto palette) {
    for (int i = 0; i <= n; ++i)
      for (int r = 0; r < f.count; ++r)
        if (fits(r, i)) {
          array[i] = palette(r);
          break;
        }
  };
  switch (kind) {
    case 0: {
      RecordFile heroes(game_lump(".dt0"), 636, gen[GEN_LAST_HERO]);
      for (int r = 0; r < heroes.count; ++r) {
        const int set = heroes.word(r, 17);
        // Unlike first_match, a later hero overwrites an earlier one with the same set. The set
        // number comes from the file, so it must be checked before it indexes the array.
        if (set >= 0 && set <= n) array[set] = heroes.word(r, 18);
      }
      break;
    }
    case 1:
    case 2:
    case 3: {
      RecordFile enemies(game_lump(".dt1"), 320, gen[GEN_LAST_ENEMY]);
      first_match(
          enemies, [&](int r, int i) { return enemies.word(r, 53) == i && enemies.word(r, 55) + 1 == kind; },
          [&](int r) { return enemies.word(r, 54); });
      break;
    }
    case 4: {
      RecordFile heroes(game_lump(".dt0"), 636, gen[GEN_LAST_HERO]);
      // The NPC lumps are read at the first set that no hero uses, then reused for later sets. If
      // heroes cover every set, they are never opened and a missing one raises no fatal error.
      std::optional<std::vector<std::vector<uint8_t>>> npcs;
      for (int i = 0; i <= n; ++i) {
        std::optional<int> found;
        for (int r = 0; r < heroes.count && !found; ++r)
          if (heroes.word(r, 19) == i) found = heroes.word(r, 20);
        if (!found) {
          if (!npcs) npcs = read_npc_lumps();
          found = npc_palette_for(*npcs, i);
        }
        if (found) array[i] = *found;
      }
      break;
    }
    case 5: {
      RecordFile items(game_lump(".itm"), 200, gen[GEN_LAST_ITEM]);
      first_match(
          items, [&](int r, int i) { return items.word(r, 49) == 1 && items.word(r, 52) == i; },
          [&](int r) { return items.word(r, 53); });
      break;
    }
    case 6: {
      RecordFile attacks(game_lump(".dt6"), 80, gen[GEN_LAST_ATTACK]);
      first_match(
          attacks, [&](int r, int i) { return attacks.word(r, 0) == i; }, [&](int r) { return attacks.word(r, 1); });
      break;
    }
    default:
      debug("Unknown sprite type: " + std::to_string(kind));
  }
}
