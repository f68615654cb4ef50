/*
 * Enters maps and picks random battle formations against small package lumps that the fixtures
 * write first, then reads the globals that result. A test sets current_map.map, calls enter_map
 * and looks at the NPCs, tile layers, party trail, song and foemap. The first argument is 0 for an
 * ordinary entry and -1 for a return from battle. Because the globals keep their values between
 * calls, the tables plant odd ones beforehand (song 7, x 999) to tell "left alone" from "loaded".
 * Entering a second map is also what stores the first, so the tests of remembered maps depend on
 * the order of entries.
 */
#include "game/hero_movement.h"
#include "game/map_entry.h"

#include <gtest/gtest.h>

#include "data/bitset.h"
#include "data/debug_log.h"
#include "data/general_data.h"
#include "data/map_lumps.h"
#include "data/npcs.h"
#include "data/tilemap.h"
#include "data/temp_folder.h"
#include "data/util.h"
#include "game/world/current_map.h"
#include "game/world/map_properties.h"
#include "game/map_states.h"
#include "game/npc_use.h"
#include "game/title.h"
#include "gfx/audio/audio.h"
#include "platform/platform.h"
#include "tests/support/map_fixture.h"
#include "tests/support/package_builder.h"

namespace {

int enter_key() { return 28; }

// Map 0 has 16 by 10 tiles, two layers and one NPC on tile 3, 4, which loads at pixel 60, 80
// because a tile is 20 pixels wide and high. The map's record is left to each test, through map0
// or write_map_records.
class MapEntry : public MapTest {
 protected:
  MapEntry() {
    set_fatal_error_key_hook(enter_key);
    // Option bits left in gen by an earlier test, such as suspended map music, would change what
    // enter_map does.
    for (int& w : gen) w = 0;
    init_current_map_record(current_map);
    current_map.map = 0;
    write_map_tiles(0, 16, 10, 2);
    write_file(map_lump_name(0, "l"), npc_location_file({{3, 4, 1}}));
    std::vector<uint8_t> mn(80, 0);
    // The name is stored as a length byte followed by its characters, in an 80-byte record.
    mn[0] = 5;
    for (int i = 0; i < 5; ++i) mn[1 + static_cast<size_t>(i)] = static_cast<uint8_t>("Field"[i]);
    write_file(prefix + ".mn", mn);
  }
  ~MapEntry() override { set_fatal_error_key_hook(nullptr); }
  void map0(std::initializer_list<std::pair<int, int>> words) {
    // Words not given stay 0, so a test names just the ones it is about.
    std::vector<int> r(32, 0);
    for (auto [w, v] : words) r[static_cast<size_t>(w)] = v;
    write_map_records({r});
  }
};

TEST_F(MapEntry, MusicByTheMapsWordAndTheBattle) {
  struct Case {
    int music, after_battle, prebattle_song;
    bool suspended;
    int want;
  };
  // A positive word is the song + 1, so 3 plays song 2, and 0 stops the music. With -1 the song
  // from before the battle returns, but only after a battle: -1, -1, 4 gives 4, while -1, 0, 4
  // leaves 7 playing. Suspended map music leaves 7 in each case, even where the word asks for
  // silence.
  const Case cases[] = {
      {3, 0, -1, false, 2},   {0, 0, -1, false, -1}, {-1, -1, 4, false, 4}, {-1, -1, -1, false, -1},
      {-1, 0, 4, false, 7},   {3, 0, -1, true, 7},   {0, -1, 4, true, 7},   {-5, 0, -1, false, 7},
  };
  for (const Case& c : cases) {
    map0({{GMAP_MUSIC, c.music}});
    setbit(gen, GEN_SUSPEND_BITS, SUSPEND_MAP_MUSIC, c.suspended);
    current_map.prebattle_song = c.prebattle_song;
    current_song = 7;
    enter_map(c.after_battle, 0);
    EXPECT_EQ(current_song, c.want) << "music " << c.music << " after battle " << c.after_battle << " prebattle "
                                    << c.prebattle_song << (c.suspended ? " suspended" : "");
  }
}

TEST_F(MapEntry, NpcsLoadUnlessAfterABattle) {
  struct Case {
    int npc_state, after_battle;
    int want_x, want_countdown;
  };
  // State 0 falls back to the package while no state is remembered.
  const Case cases[] = {{2, 0, 60, 30}, {0, 0, 60, 30}, {2, -1, 999, 5}, {0, -1, 999, 5}};
  for (const Case& c : cases) {
    map0({{GMAP_NPC_STATE, c.npc_state}, {GMAP_NAME_TICKS, 30}});
    // 999 is no position the lump could give, so it survives only if the NPCs were not loaded
    // again.
    npc_instances[0].x = 999;
    current_map.name_countdown = 5;
    enter_map(c.after_battle, 0);
    EXPECT_EQ(npc_instances[0].x, c.want_x) << c.npc_state << " " << c.after_battle;
    EXPECT_EQ(current_map.name_countdown, c.want_countdown) << c.npc_state << " " << c.after_battle;
  }
  EXPECT_EQ(npc_instances[0].y, 80);
  EXPECT_EQ(npc_instances[0].id, 1);
}

TEST_F(MapEntry, NewGameEntersTheMapWithThePartyOnTheLeader) {
  map0({{GMAP_EDGE_MODE, 2}, {GMAP_OUTSIDE_TILE, 5}});
  caterpillar_x[0] = 40;
  caterpillar_y[0] = 60;
  caterpillar_dir[0] = 2;
  // Stale values far down the trail show that the whole of it is reset to the leader, with heights
  // back at 0.
  caterpillar_x[9] = caterpillar_z[9] = 77;
  current_map.reentry = -1;
  used_npc = 4;
  enter_map(0, 0);
  EXPECT_EQ(current_map.previous_map, 0);
  EXPECT_EQ(current_map.name, "Field");
  EXPECT_EQ(current_map.reentry, 0);
  EXPECT_EQ(used_npc, -1);
  EXPECT_EQ(map_width, 16);
  EXPECT_EQ(tile_layers.size(), 2u);
  EXPECT_EQ(pass_map.width, 16);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(caterpillar_x[i], 40) << i;
    EXPECT_EQ(caterpillar_y[i], 60) << i;
    EXPECT_EQ(caterpillar_dir[i], 2) << i;
    EXPECT_EQ(caterpillar_z[i], 0) << i;
  }
  EXPECT_TRUE(foemap_is_open());
  EXPECT_EQ(foemap_zone(1, 1, map_width), 3);
}

TEST_F(MapEntry, MissingFoemapClosesThePreviousMapsAndShowsTheError) {
  write_map_records({std::vector<int>(32, 0), std::vector<int>(32, 0)});
  write_map_tiles(1, 16, 10, 1, false);
  // Map 0 goes first so that a foemap is open when map 1, written without one, is entered.
  enter_map(0, 0);
  ASSERT_TRUE(foemap_is_open());
  LogCapture log;
  current_map.map = 1;
  enter_map(0, 0);
  EXPECT_TRUE(log.contains("Oh no! Map 1 foemap is missing"));
  EXPECT_FALSE(foemap_is_open());
  EXPECT_EQ(foemap_zone(1, 1, map_width), 0);  // no zone of map 0 leaks in
}

// Map 0 remembers its NPCs and tiles (words 17 and 18) as the state modes say;
// map 1 is another map with an NPC of its own.
class RememberedMaps : public MapEntry {
 protected:
  RememberedMaps() {
    plat_makedir(dir.file("tmp"));
    temp_folder = dir.file("tmp") + "/";
    write_map_tiles(1, 16, 10, 1);
    write_file(map_lump_name(1, "l"), npc_location_file({{8, 2, 1}}));
  }
  ~RememberedMaps() override { temp_folder.clear(); }
  void maps(int npc_state, int tile_state) {
    std::vector<int> zero(32, 0), one(32, 0);
    zero[GMAP_NPC_STATE] = npc_state;
    zero[GMAP_TILE_STATE] = tile_state;
    // Map 1's record stays all zero, so just map 0's modes vary between cases.
    write_map_records({zero, one});
  }
  void go_to(int map) {
    current_map.map = map;
    enter_map(0, 0);
  }
};

TEST_F(RememberedMaps, AMapLeftAndEnteredAgainIsAsItsModesSay) {
  struct Case {
    int mode;
    // After the edits below, only STATE_REMEMBER brings back x 140, direction 3 and tile 9. The
    // other two give the package's NPC and tile 1, as leaving the map stored nothing for them to
    // find.
    int want_x, want_dir, want_tile;
  } cases[] = {{STATE_REMEMBER, 140, 3, 9}, {STATE_USE_REMEMBERED, 60, 0, 1}, {STATE_FROM_PACKAGE, 60, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    // State stored by the previous case would otherwise be picked up by STATE_USE_REMEMBERED.
    purge_map_state_files();
    maps(c.mode, c.mode);
    init_current_map_record(current_map);
    go_to(0);
    ASSERT_EQ(npc_instances[0].x, 60);
    npc_instances[0].x = 140;  // moved, as walking would
    npc_instances[0].dir = 3;
    writeblock(tile_layers[0], 2, 2, 9);
    go_to(1);
    EXPECT_EQ(npc_instances[0].x, 160) << "map 1's own NPC";
    go_to(0);
    EXPECT_EQ(npc_instances[0].x, c.want_x);
    EXPECT_EQ(npc_instances[0].y, 80);
    EXPECT_EQ(npc_instances[0].dir, c.want_dir);
    EXPECT_EQ(readblock(tile_layers[0], 2, 2), c.want_tile);
  }
}

// A loaded game brings its own map into memory: the map the party was on
// before the load is not remembered with the loaded game's NPCs.
TEST_F(RememberedMaps, ALoadedGameDoesNotRememberTheMapItReplaced) {
  maps(STATE_REMEMBER, STATE_REMEMBER);
  // Makes map 0 the map being left; with these modes an ordinary move to map 1 would write its
  // state to the temporary folder.
  go_to(0);
  current_map.map = 1;  // the saved game's map
  after_load_game();
  enter_map(0, -1);
  EXPECT_EQ(names_in_folder(dir.file("tmp")), std::vector<std::string>{});
  EXPECT_EQ(current_map.previous_map, 1);
}

// The two ends of the random range, 0 up to but not including 1.
double zero() { return 0.0; }
double almost_one() { return 0.999; }

class Formations : public MapTest {
 protected:
  ~Formations() override { set_random_source(nullptr); }
  // Set s with the given slots (1..20) holding formation + 1.
  void sets(const std::vector<std::vector<std::pair<int, int>>>& slot_lists) {
    std::vector<std::vector<int>> recs;
    for (const auto& slots : slot_lists) {
      // Word 0 is not a slot, and a slot word of 0 means empty, which is why formations are stored
      // + 1: formation 12 in slot 7 becomes word 7 = 13.
      std::vector<int> r(25, 0);
      for (auto [slot, formation] : slots) r[static_cast<size_t>(slot)] = formation + 1;
      recs.push_back(r);
    }
    write_file(prefix + ".efs", record_file_bytes(recs, 25));
  }
};

TEST_F(Formations, OneSlotAlwaysWinsEmptySetsGiveMinusOne) {
  sets({{{7, 12}}, {}, {{1, 4}, {2, 9}}});
  for (auto source : {zero, almost_one}) {
    set_random_source(source);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(choose_random_formation(0), 12);
  }
  EXPECT_EQ(choose_random_formation(1), -1);
  EXPECT_EQ(choose_random_formation(9), -1);  // past the lump's end
  // With r = 0 the pointer makes one move per call: it alternates over the two slots,
  // starting from where the earlier calls left it (slot 7, so slot 1 comes next).
  set_random_source(zero);
  EXPECT_EQ(choose_random_formation(2), 4);
  EXPECT_EQ(choose_random_formation(2), 9);
  EXPECT_EQ(choose_random_formation(1), -1);  // an empty set does not move the pointer
  // From slot 2 the pointer passes the empty slots 3 to 20 and wraps to slot 1, which holds
  // formation 4.
  EXPECT_EQ(choose_random_formation(2), 4);
}

}  // namespace
