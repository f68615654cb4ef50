// Remembered map states: each part's file at its size, read back as it was
// written, checked like the package's lumps, ignored when it does not fit,
// replaced whole, and deleted by the purge without touching other files.
#include "game/map_states.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "data/debug_log.h"
#include "data/map_lumps.h"
#include "data/npcs.h"
#include "data/temp_folder.h"
#include "data/tilemap.h"
#include "game/world/current_map.h"
#include "game/world/map_properties.h"
#include "game/world/walls.h"
#include "gfx/tilemap_draw.h"
#include "platform/platform.h"
#include "tests/support/map_fixture.h"

namespace {

using Bytes = std::vector<uint8_t>;

// 4-byte little-endian ints, as the state files hold them.
Bytes ints(const std::vector<int>& values) {
  Bytes b;
  for (int v : values)
    for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * k)));
  return b;
}

int int_at(const Bytes& b, size_t at) {
  return static_cast<int>(b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 |
                          static_cast<uint32_t>(b.at(at + 3)) << 24);
}

class MapStates : public MapTest {
 protected:
  MapStates() {
    temp = dir.file("tmp") + "/";
    plat_makedir(temp);
    temp_folder = temp;
    init_current_map_record(current_map);
    current_map.map = 0;
    // Map 0 of the package: 20 by 12, two layers; its properties say edge mode 1.
    std::vector<int> props(32, 0);
    props[GMAP_EDGE_MODE] = 1;
    write_map_records({props});
    write_map_tiles(0, 20, 12, 2);
    write_file(map_lump_name(0, "l"), npc_location_file({{3, 4, 1}}));
  }
  ~MapStates() override { temp_folder.clear(); }
  std::string file(const std::string& name) const { return temp + name; }
  std::string temp;
};

TEST_F(MapStates, EveryPartRoundTripsAtItsSize) {
  for (int i = 0; i < GMAP_SIZE; ++i) gmap[i] = i * 3 - 40;
  gmap[GMAP_EDGE_MODE] = 2;
  gmap[GMAP_OUTSIDE_TILE] = 17;
  npc_instances[0] = {100, 60, 20, -20, -3, 2, 1, {7, -8, 9}};
  npc_instances[300] = {1, 2, 3, 4, 5, 3, 2, {6, 7, 8}};  // the element past the map's placements too
  npc_defs[0].speed = 10;                                 // as in memory, not as the package stores it
  npc_defs[99].vehicle = 4;
  npc_defs[99].palette = -1;
  InitTilemaps(tile_layers, 20, 12, 3);
  writeblock(tile_layers[2], 19, 11, 42);
  InitTilemap(pass_map, 20, 12, 0);
  writeblock(pass_map, 5, 6, PASS_HARM);

  save_map_state(4, 31, "map");
  EXPECT_EQ(read_file(file("map4_map.tmp")).size(), 132u);
  EXPECT_EQ(read_file(file("map4_l.tmp")).size(), 12040u);
  EXPECT_EQ(read_file(file("map4_n.tmp")).size(), 6000u);
  EXPECT_EQ(read_file(file("map4_t.tmp")).size(), 11u + 3 * 240);
  EXPECT_EQ(read_file(file("map4_p.tmp")).size(), 11u + 240);
  // The layout, read byte by byte: NPC 0's ten ints, then NPC 1's; definition 0's speed is field 3.
  Bytes l = read_file(file("map4_l.tmp"));
  EXPECT_EQ(int_at(l, 4 * 4), -3);
  EXPECT_EQ(int_at(l, 4 * 9), 9);
  EXPECT_EQ(int_at(l, 300 * 40 + 4 * 5), 3);
  EXPECT_EQ(int_at(read_file(file("map4_n.tmp")), 4 * 3), 10);
  EXPECT_EQ(int_at(read_file(file("map4_map.tmp")), 4 * 32), 56);

  const NPCInstance saved0 = npc_instances[0];
  for (int& w : gmap) w = 0;
  npc_instances[0] = {};
  npc_instances[300] = {};
  npc_defs[0].speed = 0;
  npc_defs[99].vehicle = 0;
  InitTilemaps(tile_layers, 16, 10, 1);
  InitTilemap(pass_map, 16, 10, 0);
  map_set_outside_tile(-1);
  current_map.map = 0;  // the package's map 0 is also 20 by 12
  load_map_state(4, 31, "map", true);

  EXPECT_EQ(gmap[32], 56);
  EXPECT_EQ(gmap[0], -40);
  EXPECT_EQ(outside_tile, 17) << "the properties are applied as a package record's are";
  EXPECT_EQ(npc_instances[0].x, saved0.x);
  EXPECT_EQ(npc_instances[0].ygo, -20);
  EXPECT_EQ(std::abs(npc_instances[0].id), 3) << "the sign is the visibility, worked out again on load";
  EXPECT_EQ(npc_instances[0].extra[1], -8);
  EXPECT_EQ(npc_instances[300].extra[2], 8);
  EXPECT_EQ(npc_defs[0].speed, 10);
  EXPECT_EQ(npc_defs[99].vehicle, 4);
  ASSERT_EQ(tile_layers.size(), 3u);
  EXPECT_EQ(readblock(tile_layers[2], 19, 11), 42);
  EXPECT_EQ(map_width, 20);
  EXPECT_EQ(map_height, 12);
  EXPECT_EQ(readblock(pass_map, 5, 6), PASS_HARM);
}

TEST_F(MapStates, HandWrittenFilesAreCheckedLikeThePackagesLumps) {
  // Map words and definition fields are 16-bit words in a package; ids that
  // name no definition free the slot; directions and frames are masked.
  std::vector<int> map_words(GMAP_SIZE, 0);
  map_words[GMAP_TILESET] = 0x12345;
  map_words[GMAP_MUSIC] = -70000;
  write_file(file("state1_map.tmp"), ints(map_words));
  std::vector<int> npcs(301 * 10, 0);
  const std::vector<int> placed[] = {
      {40, 20, 0, 0, 101, 7, -1}, {60, 40, 0, 0, -100, 2, 1}, {80, 40, 0, 0, -101, 0, 0}};
  for (size_t i = 0; i < 3; ++i) std::copy(placed[i].begin(), placed[i].end(), npcs.begin() + 10 * i);
  write_file(file("state1_l.tmp"), ints(npcs));
  std::vector<int> defs(100 * 15, 0);
  defs[15 * 2 + 0] = 70000;
  write_file(file("state1_n.tmp"), ints(defs));

  LogCapture log;
  load_map_state(1, 7, "state", true);
  EXPECT_EQ(gmap[GMAP_TILESET], 0x2345);
  EXPECT_EQ(gmap[GMAP_MUSIC], -4464);
  EXPECT_EQ(npc_instances[0].id, 0);
  EXPECT_EQ(npc_instances[0].dir, 3);
  EXPECT_EQ(npc_instances[0].frame, 3);
  EXPECT_EQ(std::abs(npc_instances[1].id), 100);  // definition 99; the sign is its visibility
  EXPECT_EQ(npc_instances[2].id, 0);
  EXPECT_EQ(npc_defs[2].picture, 4464);
  EXPECT_TRUE(log.contains("load_npcl_tmp: 2 bad NPC ids made free"));
}

// Positions and pending moves far outside the map are held to it (or to its
// wrap) and to one step, so the next step walks without overflowing.
TEST_F(MapStates, PositionsAndMovesAreHeldToTheMapAndOneStep) {
  struct Case {
    int edge_mode, want_x, want_y;
  };
  load_map_tiles(0);  // 20 by 12 tiles: 400 by 240 pixels
  for (Case c : {Case{EDGE_CROP, 380, 0}, Case{EDGE_WRAP, 655340 % 400, 240 - 7}}) {
    std::vector<int> npcs(301 * 10, 0);
    const std::vector<int> placed = {2147483646, -7, -2147483647, 9999, 1, 0, 0};
    std::copy(placed.begin(), placed.end(), npcs.begin());
    write_file(file("state1_l.tmp"), ints(npcs));
    gmap[GMAP_EDGE_MODE] = c.edge_mode;
    load_map_state(1, MAPPART_NPC_LOCATIONS, "state", true);
    NPCInstance& n = npc_instances[0];
    EXPECT_EQ(n.x, c.want_x) << c.edge_mode;
    EXPECT_EQ(n.y, c.want_y) << c.edge_mode;
    EXPECT_EQ(n.xgo, -20) << c.edge_mode;
    EXPECT_EQ(n.ygo, 20) << c.edge_mode;
    EXPECT_TRUE(walk_pending_step(n.x, n.y, n.xgo, n.ygo, 4));
    EXPECT_EQ(n.x, c.want_x + 4) << c.edge_mode;
  }
}

TEST_F(MapStates, AFileThatDoesNotFitIsNotUsed) {
  struct Case {
    const char* name;
    int bit;
    size_t bytes;  // 0: no file
  } cases[] = {
      {"map0_map.tmp", MAPPART_PROPERTIES, 131},     {"map0_map.tmp", MAPPART_PROPERTIES, 136},
      {"map0_l.tmp", MAPPART_NPC_LOCATIONS, 12039},  {"map0_l.tmp", MAPPART_NPC_LOCATIONS, 0},
      {"map0_n.tmp", MAPPART_NPC_DEFINITIONS, 6001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(c.bytes) + " bytes");
    plat_remove_file(file(c.name));
    if (c.bytes > 0) write_file(file(c.name), Bytes(c.bytes, 0x7F));
    gmap[GMAP_EDGE_MODE] = 9;
    npc_instances[0].x = 999;
    npc_defs[0].picture = 999;
    LogCapture log;
    load_map_state(0, c.bit, "map", true);  // left as it is
    EXPECT_EQ(gmap[GMAP_EDGE_MODE], 9);
    EXPECT_EQ(npc_instances[0].x, 999);
    EXPECT_EQ(npc_defs[0].picture, 999);
    EXPECT_EQ(log.contains("holds " + std::to_string(c.bytes) + " bytes"), c.bytes > 0);
    load_map_state(0, c.bit, "map", false);  // from the package
    EXPECT_EQ(gmap[GMAP_EDGE_MODE], c.bit == MAPPART_PROPERTIES ? 1 : 9);
    EXPECT_EQ(npc_instances[0].x, c.bit == MAPPART_NPC_LOCATIONS ? 60 : 999);
    EXPECT_EQ(npc_defs[0].picture, c.bit == MAPPART_NPC_DEFINITIONS ? 0 : 999);
  }
}

TEST_F(MapStates, TilesOfAnotherSizeThanTheMapAreNotUsed) {
  struct Case {
    const char* what;
    void (*make)(const std::string& temp);
  } cases[] = {
      {"saved on a 30 by 20 map while the map is 20 by 12",
       [](const std::string&) {
         InitTilemaps(tile_layers, 30, 20, 1);
         InitTilemap(pass_map, 30, 20, 0);
         save_map_state(0, MAPPART_TILES | MAPPART_PASS, "map");
       }},
      {"the map's size, but the cells stop short of a whole layer",
       [](const std::string& temp) {
         Bytes cut = tilemap_file(20, 12, {Bytes(239, 9)});
         write_file(temp + "map0_t.tmp", cut);
         write_file(temp + "map0_p.tmp", cut);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(temp);
    InitTilemaps(tile_layers, 16, 10, 4);
    InitTilemap(pass_map, 16, 10, 0);
    load_map_state(0, MAPPART_TILES | MAPPART_PASS, "map", true);
    EXPECT_EQ(tile_layers.size(), 4u);
    EXPECT_EQ(tile_layers[0].width, 16);
    EXPECT_EQ(pass_map.width, 16);
    load_map_state(0, MAPPART_TILES | MAPPART_PASS, "map", false);
    EXPECT_EQ(tile_layers.size(), 2u) << "the package's map";
    EXPECT_EQ(tile_layers[0].width, 20);
    EXPECT_EQ(readblock(tile_layers[1], 0, 0), 2);
    EXPECT_EQ(pass_map.width, 20);
  }
}

// A slot saved from a 3-layer map and then from a 1-layer map of the same size
// holds one layer: the file is replaced whole, not written over from byte 0.
TEST_F(MapStates, ASmallerStateReplacesTheWholeFile) {
  InitTilemaps(tile_layers, 20, 12, 3);
  save_tiles_tmp(2, "state");
  InitTilemaps(tile_layers, 20, 12, 1);
  writeblock(tile_layers[0], 1, 1, 5);
  save_tiles_tmp(2, "state");
  EXPECT_EQ(read_file(file("state2_t.tmp")).size(), 11u + 240);
  tile_layers.clear();
  load_tiles_tmp(2, "state", true);
  ASSERT_EQ(tile_layers.size(), 1u);
  EXPECT_EQ(readblock(tile_layers[0], 1, 1), 5);
  EXPECT_EQ(names_in_folder(temp).size(), 1u) << "no fresh file is left beside it";

  // A write that fails keeps the old state whole.
  save_npcl_tmp(2, "state");
  const Bytes tiles = read_file(file("state2_t.tmp")), npcs = read_file(file("state2_l.tmp"));
  ASSERT_EQ(plat_makedir(file("state2_t.tmp.new")), 0);
  ASSERT_EQ(plat_makedir(file("state2_l.tmp.new")), 0);
  InitTilemaps(tile_layers, 20, 12, 2);
  npc_instances[0].x = 80;
  LogCapture log;
  save_tiles_tmp(2, "state");
  save_npcl_tmp(2, "state");
  EXPECT_TRUE(log.contains("map state: could not write " + file("state2_t.tmp")));
  EXPECT_TRUE(log.contains("map state: could not write " + file("state2_l.tmp")));
  EXPECT_EQ(read_file(file("state2_t.tmp")), tiles);
  EXPECT_EQ(read_file(file("state2_l.tmp")), npcs);
}

TEST_F(MapStates, DeletingAndPurgingTouchOnlyStateFiles) {
  for (const char* name : {"map3_p.tmp", "map3_t.tmp", "state3_p.tmp"}) write_file(file(name), Bytes(1, 0));
  delete_map_state(3, MAPPART_PASS);
  EXPECT_FALSE(file_present(file("map3_p.tmp")));
  EXPECT_TRUE(file_present(file("map3_t.tmp")));
  EXPECT_TRUE(file_present(file("state3_p.tmp"))) << "only the prefix \"map\"";

  const std::vector<std::string> states = {"map3_t.tmp", "STATE0_N.TMP", "Map12_Map.tmp", "state31_l.tmp",
                                           "map-1_p.tmp"};
  // Not state files: the working copies, other names and other suffixes.
  const std::vector<std::string> others = {"dt1.tmp",     "for.tmp",    "mapping.txt",
                                           "mapping.tmp", "map3_x.tmp", "state_l.tmp"};
  for (const std::string& name : states) write_file(file(name), Bytes(1, 0));
  for (const std::string& name : others) write_file(file(name), Bytes(1, 0));
  ASSERT_EQ(plat_makedir(file("playing.tmp")), 0);
  write_file(file("playing.tmp/map1_l.tmp"), Bytes(1, 0));  // not in the temporary folder itself
  ASSERT_EQ(plat_makedir(file("map2_l.tmp")), 0);           // a folder is never deleted
  write_file(dir.file("outside.txt"), Bytes(1, 0));
  ASSERT_EQ(symlink(dir.file("outside.txt").c_str(), file("map5_n.tmp").c_str()), 0);

  purge_map_state_files();
  std::vector<std::string> left = names_in_folder(temp);
  std::sort(left.begin(), left.end());
  std::vector<std::string> want = {"dt1.tmp",     "for.tmp",     "map2_l.tmp",  "map3_x.tmp",
                                   "mapping.tmp", "mapping.txt", "playing.tmp", "state_l.tmp"};
  EXPECT_EQ(left, want);
  EXPECT_TRUE(file_present(file("playing.tmp/map1_l.tmp")));
  EXPECT_TRUE(file_present(dir.file("outside.txt"))) << "a link goes, what it names stays";
}

}  // namespace
