#include "game/map_states.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <vector>

#include "data/debug_log.h"
#include "data/file_prims.h"
#include "data/map_file_io.h"
#include "data/map_lumps.h"
#include "data/npcs.h"
#include "data/temp_folder.h"
#include "data/tilemap.h"
#include "game/world/current_map.h"
#include "game/world/map_properties.h"
#include "game/npc_use.h"
#include "game/world/walls.h"
#include "game/world/walkabouts.h"
#include "platform/platform.h"

namespace {

struct StatePart {
  int bit;
  const char* suffix;
  void (*save)(int, const std::string&);
  void (*load)(int, const std::string&, bool);
};

// In bit order, which is the order of saving and loading.
constexpr StatePart kParts[] = {
    {MAPPART_PROPERTIES, "_map.tmp", save_map_tmp, load_map_tmp},
    {MAPPART_NPC_LOCATIONS, "_l.tmp", save_npcl_tmp, load_npcl_tmp},
    {MAPPART_NPC_DEFINITIONS, "_n.tmp", save_npcd_tmp, load_npcd_tmp},
    {MAPPART_TILES, "_t.tmp", save_tiles_tmp, load_tiles_tmp},
    {MAPPART_PASS, "_p.tmp", save_pass_tmp, load_pass_tmp},
};

std::string part_file(int n, const std::string& prefix, int bit) {
  for (const StatePart& part : kParts)
    if (part.bit == bit) return map_state_filename(n, prefix) + part.suffix;
  return {};
}

constexpr size_t INT_BYTES = 4;
constexpr int NPC_INSTANCE_INTS = 10;
constexpr size_t MAP_STATE_BYTES = GMAP_SIZE * INT_BYTES;                                // 132
constexpr size_t NPCL_STATE_BYTES = NPC_INSTANCE_COUNT * NPC_INSTANCE_INTS * INT_BYTES;  // 12040
constexpr size_t NPCD_STATE_BYTES = NPC_DEF_COUNT * NPC_DEF_FIELDS * INT_BYTES;          // 6000

// The ten ints of a placement, in the order of its fields, which the file keeps.
template <class Instance>
auto instance_fields(Instance& i) {
  return std::array{&i.x, &i.y, &i.xgo, &i.ygo, &i.id, &i.dir, &i.frame, &i.extra[0], &i.extra[1], &i.extra[2]};
}
static_assert(std::tuple_size_v<decltype(instance_fields(npc_instances[0]))> == NPC_INSTANCE_INTS);

void put_int(std::vector<uint8_t>& bytes, int v) {
  const auto u = static_cast<uint32_t>(v);
  for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(u >> (8 * k)));
}

int get_int(const std::vector<uint8_t>& bytes, size_t at) {
  uint32_t u = 0;
  for (int k = 0; k < 4; ++k) u |= uint32_t{bytes[at + k]} << (8 * k);
  return static_cast<int>(u);
}

// A value as a 16-bit word of the package holds it: map words and NPC
// definition fields never have more, whatever a state file says.
int as_word(int v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

// A placement's position and pending move as the map's lumps could give them:
// a position a package word can hold, then on the map (or round its wrap), and
// a move of at most one step, so that walking it on cannot overflow.
void hold_placement(NPCInstance& i) {
  constexpr int TILE = 20, WORD_MIN = -32768, WORD_MAX = 32767;
  i.x = std::clamp(i.x, WORD_MIN * TILE, WORD_MAX * TILE);
  i.y = std::clamp(i.y, WORD_MIN * TILE, WORD_MAX * TILE);
  confine_to_map(i.x, i.y, TILE);
  i.xgo = std::clamp(i.xgo, -TILE, TILE);
  i.ygo = std::clamp(i.ygo, -TILE, TILE);
}

// The fresh file a writer has written goes in place of the old one; when the
// writing failed, the old one stays and the fresh one goes.
void put_in_place(const std::string& fresh, const std::string& path, bool written) {
  if (written && plat_replace_file(fresh, path)) return;
  plat_remove_file(fresh);
  debug("map state: could not write " + path);
}

std::string fresh_name(const std::string& path) { return path + ".new"; }

void write_whole(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string fresh = fresh_name(path);
  bool written = false;
  {
    FileHandle f(fresh, FILE_WRITE);
    written = f.is_open() && f.write(bytes.data(), bytes.size());
  }
  put_in_place(fresh, path, written);
}

// The bytes of a state file of exactly `size` bytes; false for a missing file
// and for one of another length (logged), which is not used.
bool read_whole(const std::string& path, size_t size, std::vector<uint8_t>& out) {
  FileHandle f(path, FILE_READ);
  if (!f.is_open()) return false;
  if (f.length() != static_cast<int64_t>(size)) {
    debug("map state: " + path + " holds " + std::to_string(f.length()) + " bytes, not " + std::to_string(size));
    return false;
  }
  out.assign(size, 0);
  f.read_fill(out.data(), size);
  return true;
}

// A remembered tile-map file is used when it holds whole layers (at most
// max_layers) of the size the current map's package lump has.
bool tilemap_state_fits(const std::string& path, const std::string& letter, int max_layers) {
  if (!plat_is_file(path)) return false;
  int w = 0, h = 0;
  if (tilemap_file_layers(path, max_layers, w, h) == 0) {
    debug("map state: " + path + " holds no whole layers of " + std::to_string(w) + "x" + std::to_string(h));
    return false;
  }
  std::vector<uint8_t> size;
  map_file_read_at(map_lump_name(current_map.map, letter), 7, 4, size);
  return map_word(size, 0) == w && map_word(size, 2) == h;
}

// True for a lower-case name that a state writer makes: "map" or "state", a
// decimal number, a part's suffix. Nothing else of the folder is the purge's.
bool is_state_file_name(std::string_view name) {
  for (std::string_view prefix : {"map", "state"}) {
    if (!name.starts_with(prefix)) continue;
    std::string_view rest = name.substr(prefix.size());
    if (rest.starts_with('-')) rest.remove_prefix(1);
    size_t digits = 0;
    while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
    if (digits == 0) continue;
    rest.remove_prefix(digits);
    for (const StatePart& part : kParts)
      if (rest == part.suffix) return true;
  }
  return false;
}

}  // namespace

std::string map_state_filename(int n, const std::string& prefix) {
  return plat_path_join(temp_folder, prefix + std::to_string(n));
}

void save_map_state(int n, int bits, const std::string& prefix) {
  for (const StatePart& part : kParts)
    if (bits & part.bit) part.save(n, prefix);
}

void load_map_state(int n, int bits, const std::string& prefix, bool no_fallback) {
  for (const StatePart& part : kParts)
    if (bits & part.bit) part.load(n, prefix, no_fallback);
}

void delete_map_state(int n, int bits) {
  for (const StatePart& part : kParts)
    if (bits & part.bit) plat_remove_file(map_state_filename(n, "map") + part.suffix);
}

void purge_map_state_files() {
  std::vector<PlatDirEntry> entries;
  if (temp_folder.empty() || !plat_list_dir(temp_folder, entries)) return;
  for (const PlatDirEntry& e : entries)
    if (!e.is_dir && is_state_file_name(plat_lower(e.name))) plat_remove_file(plat_path_join(temp_folder, e.name));
}

void save_map_tmp(int n, const std::string& prefix) {
  std::vector<uint8_t> bytes;
  for (int v : gmap) put_int(bytes, v);
  write_whole(part_file(n, prefix, MAPPART_PROPERTIES), bytes);
}

void save_npcl_tmp(int n, const std::string& prefix) {
  std::vector<uint8_t> bytes;
  for (const NPCInstance& i : npc_instances)
    for (const int* v : instance_fields(i)) put_int(bytes, *v);
  write_whole(part_file(n, prefix, MAPPART_NPC_LOCATIONS), bytes);
}

void save_npcd_tmp(int n, const std::string& prefix) {
  std::vector<uint8_t> bytes;
  for (const NPCType& d : npc_defs)
    for (int k = 0; k < NPC_DEF_FIELDS; ++k) put_int(bytes, GetNPCDefField(d, k));
  write_whole(part_file(n, prefix, MAPPART_NPC_DEFINITIONS), bytes);
}

void save_tiles_tmp(int n, const std::string& prefix) {
  const std::string path = part_file(n, prefix, MAPPART_TILES), fresh = fresh_name(path);
  put_in_place(fresh, path, SaveTilemaps(tile_layers, fresh));
}

void save_pass_tmp(int n, const std::string& prefix) {
  const std::string path = part_file(n, prefix, MAPPART_PASS), fresh = fresh_name(path);
  put_in_place(fresh, path, SaveTilemap(pass_map, fresh));
}

void load_map_tmp(int n, const std::string& prefix, bool no_fallback) {
  std::vector<uint8_t> bytes;
  if (read_whole(part_file(n, prefix, MAPPART_PROPERTIES), MAP_STATE_BYTES, bytes)) {
    for (int i = 0; i < GMAP_SIZE; ++i) gmap[i] = as_word(get_int(bytes, INT_BYTES * i));
    apply_map_properties();
  } else if (!no_fallback) {
    load_map_properties(n);
  }
}

void load_npcl_tmp(int n, const std::string& prefix, bool no_fallback) {
  std::vector<uint8_t> bytes;
  if (read_whole(part_file(n, prefix, MAPPART_NPC_LOCATIONS), NPCL_STATE_BYTES, bytes)) {
    size_t at = 0;
    for (NPCInstance& i : npc_instances)
      for (int* v : instance_fields(i)) {
        *v = get_int(bytes, at);
        at += INT_BYTES;
      }
    for (NPCInstance& i : npc_instances) hold_placement(i);
    int freed = check_npc_placements(npc_instances, NPC_INSTANCE_COUNT);
    if (freed > 0) debug("load_npcl_tmp: " + std::to_string(freed) + " bad NPC ids made free");
    update_npc_visibility();
  } else if (!no_fallback) {
    load_map_npc_locations(n);
  }
}

void load_npcd_tmp(int n, const std::string& prefix, bool no_fallback) {
  std::vector<uint8_t> bytes;
  if (read_whole(part_file(n, prefix, MAPPART_NPC_DEFINITIONS), NPCD_STATE_BYTES, bytes)) {
    size_t at = 0;
    for (NPCType& d : npc_defs)
      for (int k = 0; k < NPC_DEF_FIELDS; ++k, at += INT_BYTES) SetNPCDefField(d, k, as_word(get_int(bytes, at)));
    update_npc_visibility();
    reload_walkabout_sprites();
  } else if (!no_fallback) {
    load_map_npc_definitions(n);
  }
}

void load_tiles_tmp(int n, const std::string& prefix, bool no_fallback) {
  const std::string path = part_file(n, prefix, MAPPART_TILES);
  if (tilemap_state_fits(path, "t", TILEMAP_MAX_LAYERS)) {
    LoadTilemaps(tile_layers, path);
    apply_map_tiles();
  } else if (!no_fallback) {
    load_map_tiles(n);
  }
}

void load_pass_tmp(int n, const std::string& prefix, bool no_fallback) {
  const std::string path = part_file(n, prefix, MAPPART_PASS);
  if (tilemap_state_fits(path, "p", 1)) {
    LoadTilemap(pass_map, path);
  } else if (!no_fallback) {
    load_map_passability(n);
  }
}
