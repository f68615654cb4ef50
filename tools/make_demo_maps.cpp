// The demo's maps: a tileset with animated water, the start map with two
// layers, NPCs and a door into a second map, from tools/demo/map*.txt.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "data/doors.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "gfx/layer_tilesets.h"
#include "data/npcs.h"
#include "data/tilemap.h"
#include "gfx/frame.h"
#include "gfx/sprite_cache.h"
#include "platform/platform.h"
#include "tools/make_demo.h"

namespace {

constexpr int DEMO_MAPS = 2;
constexpr int MAP_RECORD_WORDS = 32;  // the current record size, as "binsize.bin" says
constexpr int WATER_FIRST_TILE = 10;  // tiles 10..13: the water's four frames
constexpr int NAME_TICKS = 60;

// Grid letters and the tiles they stand for; "-" is no tile on an upper layer.
int tile_of(char c) {
  switch (c) {
    case '.': return 1;
    case 'X': return 2;
    case 'f': return 3;
    case 'T': return 4;
    case 'd': return 5;
    case 'r': return 6;
    // Water is placed as the first animated tile, not as tile 10, so that it follows the pattern
    // make_tileset saves.
    case 'w': return TILE_ANIM_FIRST;
    // Unlisted letters also end up here; on the bottom layer tile 0 shows plain grass.
    default: return 0;
  }
}

// Pass grid letters: walls on all four sides; bit B keeps vehicles from
// landing on a wall, bit A marks water.
int pass_of(char c) {
  constexpr int WALLS = PASS_WALL_UP | PASS_WALL_RIGHT | PASS_WALL_DOWN | PASS_WALL_LEFT;
  switch (c) {
    case 'X': return WALLS | PASS_VEHICLE_B;
    case 'W': return WALLS | PASS_VEHICLE_A;
    default: return 0;
  }
}

// One map as read from its text. read_map checks that all grids have the same size, and write_map
// indexes them relying on that.
struct DemoMap {
  std::string name;
  int music = 0;
  std::vector<std::vector<std::string>> layers;
  std::vector<std::string> pass;
  std::vector<NPCType> defs;
  std::vector<NPCInstance> npcs;
  std::vector<std::pair<Door, DoorLink>> doors;
  struct Zone {
    int x, y, w, h, zone;
  };
  std::vector<Zone> zones;  // rectangles of the foemap
};

// The "name=value" words after an NPC definition's numbers; the first other
// word starts the comment. False for a value that is not a number.
bool read_npc_fields(std::istringstream& in, NPCType& t) {
  const std::pair<const char*, int NPCType::*> fields[] = {
      {"item", &NPCType::item},         {"vehicle", &NPCType::vehicle},         {"one-time", &NPCType::one_time},
      {"facing", &NPCType::facing},     {"activation", &NPCType::activation},   {"tag1", &NPCType::tag_condition1},
      {"tag2", &NPCType::tag_condition2},
  };
  std::string word;
  while (in >> word) {
    size_t eq = word.find('=');
    if (eq == std::string::npos) return true;
    int NPCType::*field = nullptr;
    for (const auto& [name, member] : fields)
      if (word.compare(0, eq, name) == 0 && eq == std::strlen(name)) field = member;
    if (!field) return true;
    // For "tag1=5" the "=" is at 4, so the name is "tag1" and the text from position 5 on is the
    // number. The member pointer says which field of t receives it.
    std::istringstream value(word.substr(eq + 1));
    if (!(value >> t.*field)) return false;
  }
  return true;
}

// A "layer" or "pass" line chooses the grid that the following rows are added to; lines with
// another key are handled first and leave that choice alone. Sizes can only be checked after the
// loop, when all the rows are in.
bool read_map(const std::string& path, DemoMap& m) {
  std::vector<std::string> lines;
  if (!read_lines(path, lines)) return false;
  std::vector<std::string>* grid = nullptr;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    std::string key;
    in >> key;
    if (key == "name") {
      std::getline(in >> std::ws, m.name);
    } else if (key == "music") {
      in >> m.music;
    } else if (key == "layer") {
      m.layers.emplace_back();
      grid = &m.layers.back();
    } else if (key == "pass") {
      grid = &m.pass;
    } else if (key == "npcdef") {
      NPCType t;
      size_t n;
      // Definitions must be numbered 0, 1, ... in order, as the number is not stored: the position
      // in defs stands for it.
      if (!(in >> n >> t.picture >> t.palette >> t.move_type >> t.speed >> t.text_box) || n != m.defs.size() ||
          n >= NPC_DEF_COUNT || !read_npc_fields(in, t))
        return false;
      m.defs.push_back(t);
    } else if (key == "npc") {
      NPCInstance n;
      int tx, ty, def, dir;
      if (!(in >> tx >> ty >> def >> dir)) return false;
      // Positions are in pixels, 20 to a tile: tile column 3 becomes x = 60.
      n.x = 20 * tx;
      n.y = 20 * ty;
      // The id is one above the definition number, so definition 0 is placed as id 1.
      n.id = def + 1;
      n.dir = dir;
      // Only definitions already read count, so an "npcdef" line must come before the "npc" lines
      // that use it.
      if (def < 0 || static_cast<size_t>(def) >= m.defs.size()) return false;
      m.npcs.push_back(n);
    } else if (key == "door") {
      Door d;
      DoorLink k;
      if (!(in >> k.source >> d.x >> d.y >> k.dest_map >> k.dest_door)) return false;
      d.y += 1;  // stored one below the tile row
      d.flags = 1;
      m.doors.emplace_back(d, k);
    } else if (key == "zone") {
      DemoMap::Zone z;
      if (!(in >> z.x >> z.y >> z.w >> z.h >> z.zone) || z.zone < 1 || z.zone > 255) return false;
      m.zones.push_back(z);
    } else if (grid) {
      grid->push_back(l);
    } else {
      return false;
    }
  }
  // Must come first, since the next line takes the width from the first row of the first layer.
  if (m.layers.empty() || m.layers[0].empty()) return false;
  size_t w = m.layers[0][0].size(), h = m.layers[0].size();
  // 16 by 10 tiles of 20 pixels make 320 by 200, the smallest map accepted.
  if (w < 16 || h < 10 || m.pass.size() != h || m.layers.size() > TILEMAP_MAX_LAYERS) return false;
  for (const auto& g : m.layers)
    for (const std::string& row : g)
      if (row.size() != w || g.size() != h) return false;
  for (const std::string& row : m.pass)
    if (row.size() != w) return false;
  return true;
}

// Fills a 20x20 tile of the tileset page with a colour chosen per pixel.
template <class F>
void paint_tile(Frame* page, int t, F colour) {
  // The page holds 16 tiles across: tile 10 starts at pixel (200, 0), tile 17 at (20, 20).
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x)
      page->image[(t / 16 * 20 + y) * page->pitch + t % 16 * 20 + x] = static_cast<uint8_t>(colour(x, y));
}

bool make_tileset(Demo& d) {
  Frame* page = frame_create(320, 200);
  if (!page) return false;
  // Looks before using [], which would add a missing letter to the map; such a letter paints as
  // colour 0.
  auto c = [&](char letter) { return d.colour_of.count(letter) ? d.colour_of[letter] : 0; };
  auto grass = [&](int x, int y) { return (x * 7 + y * 3) % 11 == 0 ? c('h') : c('g'); };
  paint_tile(page, 0, grass);
  paint_tile(page, 1, [&](int x, int y) { return (x * 5 + y * 9) % 13 == 0 ? c('k') : c('s'); });
  // Every fifth row is a joint. The upright joints are 10 pixels apart and shift by 5 with each
  // course: x = 0 and 10 in the first, 5 and 15 in the second.
  paint_tile(page, 2, [&](int x, int y) { return y % 5 == 4 || (x + (y / 5) * 5) % 10 == 0 ? c('m') : c('w'); });
  paint_tile(page, 3, [&](int x, int y) { return (x % 6 == 2 && y % 6 == 3) ? c('s') : grass(x, y); });
  paint_tile(page, 4, [&](int x, int y) {  // a tree over the ground: 0 is see-through
    // The crown is a disc of radius 8 around (10, 8); the trunk is four pixels wide and starts at
    // row 14.
    int dx = x - 10, dy = y - 8;
    if (dx * dx + dy * dy < 64) return (x + y) % 4 == 0 ? c('g') : c('h');
    return x >= 8 && x <= 11 && y >= 14 ? c('k') : 0;
  });
  paint_tile(page, 5, [&](int x, int y) { return x >= 3 && x <= 16 && y >= 2 ? (x == 13 && y == 11 ? c('s') : c('k')) : c('w'); });
  paint_tile(page, 6, [&](int, int y) { return y % 4 < 2 ? c('o') : c('m'); });
  for (int f = 0; f < 4; ++f) {
    // Each frame moves the slanted stripes by 5 of their 10-pixel spacing, so they swing between
    // two positions.
    paint_tile(page, WATER_FIRST_TILE + f, [&](int x, int y) { return (x + 2 * y + 5 * f) % 10 < 2 ? c('c') : c('b'); });
  }
  writepage(plat_path_join(d.out_folder, "demo.til"), 0, page);
  d.lumps.push_back("demo.til");
  frame_release(page);

  // Pattern 0 steps through the four water frames, eight ticks each.
  int tap[TAP_RECORD_WORDS] = {};
  tap[0] = WATER_FIRST_TILE;
  const int codes[] = {5, 3, 5, 3, 5, 3, 5, 0};  // wait, right, ..., end
  for (int i = 0; i < 8; ++i) {
    // Codes start at word 2 and their amounts at word 11: 8 ticks for a wait, 1 tile for a step.
    // Three steps from tile 10 reach tile 13, and the four waits last 32 ticks in all.
    tap[2 + i] = codes[i];
    tap[11 + i] = codes[i] == 5 ? 8 : 1;
  }
  savetileanimations(0, tap);
  d.lumps.push_back("demo.tap");
  return true;
}

// Pads the number to two digits: map 1 with "t" gives "demo.t01".
std::string lump(int map, const char* letter) { return std::string("demo.") + letter + (map < 10 ? "0" : "") + std::to_string(map); }

// Saves the lumps that belong to this map alone, and adds its share to props, names and
// doors_file, which the caller writes once all maps are done. Props and names are appended, so
// maps must come in number order.
bool write_map(Demo& d, int n, const DemoMap& m, std::vector<unsigned char>& props, std::vector<unsigned char>& names,
               std::vector<Door>& doors_file) {
  int w = static_cast<int>(m.layers[0][0].size()), h = static_cast<int>(m.layers[0].size());
  std::vector<TileMap> layers;
  InitTilemaps(layers, w, h, static_cast<int>(m.layers.size()));
  for (size_t k = 0; k < m.layers.size(); ++k)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) writeblock(layers[k], x, y, tile_of(m.layers[k][static_cast<size_t>(y)][static_cast<size_t>(x)]));
  TileMap pass, foes;
  InitTilemap(pass, w, h, 0);
  InitTilemap(foes, w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      writeblock(pass, x, y, pass_of(m.pass[static_cast<size_t>(y)][static_cast<size_t>(x)]));
  // Rectangles are clipped to the map: x = -2 with w = 5 covers columns 0 to 2. Where two overlap,
  // the later one wins.
  for (const DemoMap::Zone& z : m.zones)
    for (int y = std::max(z.y, 0); y < std::min(z.y + z.h, h); ++y)
      for (int x = std::max(z.x, 0); x < std::min(z.x + z.w, w); ++x) writeblock(foes, x, y, z.zone);

  static NPCType defs[NPC_DEF_COUNT];
  // The static tables still hold the previous map's entries, so each is cleared before it is
  // filled.
  ClearNPCDefinitions(defs);
  for (size_t i = 0; i < m.defs.size(); ++i) {
    const NPCType& t = m.defs[i];
    // Compares with the totals in d.gen, which start at 0, so the sprites must be made before the
    // maps.
    if (t.picture < 0 || t.picture > d.gen[GEN_LAST_WALKABOUT_SPRITE] || t.palette > d.gen[GEN_LAST_PAL16]) return false;
    defs[i] = t;
  }
  static NPCInstance placed[NPC_INSTANCE_COUNT];
  ClearNPCLocations(placed, -1);
  for (size_t i = 0; i < m.npcs.size() && i < NPC_MAP_PLACEMENTS; ++i) placed[i] = m.npcs[i];

  static DoorLink links[DOOR_LINK_COUNT];
  ClearDoorLinks(links);
  for (size_t i = 0; i < m.doors.size() && i < DOOR_LINK_COUNT; ++i) {
    links[i] = m.doors[i].second;
    if (!door_number_valid(links[i].source)) return false;
    // Links keep the order of the source, but a door goes to the slot of its own number: door 3 of
    // map 1 lands at DOOR_COUNT + 3. The number is checked first because it is used as an index.
    doors_file[static_cast<size_t>(n * DOOR_COUNT + links[i].source)] = m.doors[i].first;
  }
  // Lists the name while building the path, so the order of the saves below is also the archive
  // order. A failed save stops the chain, and later lumps are neither listed nor written.
  auto out = [&](const std::string& name) {
    d.lumps.push_back(name);
    return plat_path_join(d.out_folder, name);
  };
  bool ok = SaveTilemaps(layers, out(lump(n, "t"))) && SaveTilemap(pass, out(lump(n, "p"))) &&
            SaveTilemap(foes, out(lump(n, "e"))) && SaveNPCDefinitions(out(lump(n, "n")), defs) &&
            SaveNPCLocations(out(lump(n, "l")), placed) && SaveDoorLinks(out(lump(n, "d")), links, true);

  // Properties: tileset 0, music, menus on, the name shown for a second, crop edges, all layers shown.
  int words[MAP_RECORD_WORDS] = {};
  words[1] = m.music;
  words[2] = words[3] = 1;
  words[4] = NAME_TICKS;
  words[17] = 1;  // NPCs are where the party left them when it comes back
  words[19] = 127;
  // Low byte first, 64 bytes a map, so the record of map 1 starts at byte 64.
  for (int v : words) {
    props.push_back(static_cast<unsigned char>(v & 0xFF));
    props.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
  }
  std::vector<unsigned char> rec(80, 0);
  // A length byte, then at most 39 characters; a longer name is cut and the rest of the 80 bytes
  // stays zero.
  rec[0] = static_cast<unsigned char>(std::min<size_t>(m.name.size(), 39));
  for (size_t i = 0; i < rec[0]; ++i) rec[1 + i] = static_cast<unsigned char>(m.name[i]);
  names.insert(names.end(), rec.begin(), rec.end());
  return ok;
}

}  // namespace

bool make_demo_maps(Demo& d) {
  game_prefix = plat_path_join(d.out_folder, "demo");  // the savers of per-tileset records write under it
  if (!make_tileset(d)) return false;
  std::vector<unsigned char> props, names;
  std::vector<Door> doors_file(static_cast<size_t>(DEMO_MAPS * DOOR_COUNT));
  for (int n = 0; n < DEMO_MAPS; ++n) {
    DemoMap m;
    std::string src = plat_path_join(d.src, "map" + std::to_string(n) + ".txt");
    if (!read_map(src, m) || !write_map(d, n, m, props, names, doors_file)) {
      std::fprintf(stderr, "make_demo: bad map source %s\n", src.c_str());
      return false;
    }
  }
  std::string dox = plat_path_join(d.out_folder, "demo.dox");
  // Runs after the loop because write_map fills doors_file; each map's doors are a run of
  // DOOR_COUNT entries starting at n * DOOR_COUNT.
  for (int n = 0; n < DEMO_MAPS; ++n) {
    if (!SaveDoors(dox, std::span<const Door, DOOR_COUNT>(doors_file.data() + n * DOOR_COUNT, DOOR_COUNT), n)) return false;
  }
  d.lumps.push_back("demo.dox");
  d.gen[GEN_LAST_MAP] = DEMO_MAPS - 1;
  d.gen[GEN_LAST_TILESET] = 0;
  return write_demo_lump(d, "demo.map", props) && write_demo_lump(d, "demo.mn", names);
}
