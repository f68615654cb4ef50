// The game-flow commands run by assembled scripts on the game's own state:
// what they defer to the end of the tick and whether the script waits, the
// flags that end the game, the map's tiles and tile animation, walls,
// equipment and default weapons, NPC definitions and saved-game slots.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "data/bitset.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/npcs.h"
#include "data/tilemap.h"
#include "game/world/caterpillar.h"
#include "game/world/current_map.h"
#include "game/world/game_flags.h"
#include "game/world/inventory.h"
#include "game/world/map_properties.h"
#include "game/world/party.h"
#include "game/world/shown_value.h"
#include "game/world/textbox_state.h"
#include "gfx/layer_tilesets.h"
#include "menus/saved_games.h"
#include "script/script_hooks.h"
#include "tests/commands/world_command_fixture.h"

namespace {

// The one line expected, or none for "".
std::vector<std::string> one_or_none(const char* error) {
  // An empty string becomes an empty list, not a list holding one empty string, so comparing with
  // "" demands that nothing at all was reported or called.
  return *error ? std::vector<std::string>{error} : std::vector<std::string>{};
}

// The commands under test write to process-wide variables, so each test gets them reset before it
// starts and again when it ends. The derived fixtures add their own map or items on top, and their
// destructors run before this one.
class FlowCommands : public WorldCommandTest {
 protected:
  FlowCommands() {
    deferred_actions_reset();
    game_flags_reset();
    shown_value_reset();
    caterpillar_reset();
  }
  // The text box state and current map are cleared only here, not in the constructor: tests assign
  // them directly, and the next test counts on finding them at their defaults.
  ~FlowCommands() override {
    deferred_actions_reset();
    game_flags_reset();
    shown_value_reset();
    caterpillar_reset();
    textbox_state = TextboxState{};
    current_map = CurrentMap{};
  }
};

TEST_F(FlowCommands, DeferredActionsAndWhetherTheScriptWaits) {
  // These limits decide the boundary rows below: formation 4 is the last one accepted and 5 is
  // refused with -1, while map 2 is accepted and map 3 is ignored.
  gen[GEN_LAST_FORMATION] = 4;
  gen[GEN_LAST_MAP] = 2;
  struct Case {
    std::string statement;
    int textbox, door, battle, teleport, result;
    bool waits;
  };
  // Doors and battles are deferred as the id plus one, so that 0 can mean none: door 3 is kept as
  // 4, formation 4 as 5. Text boxes are kept under their own id, and a teleport is a plain 1, its
  // target going straight into the map and trail.
  const Case cases[] = {
      {"(cmd 11 7)", 7, 0, 0, 0, 0, false},
      {"(cmd 11 0)", 0, 0, 0, 0, 0, false},  // no box: the runner shows nothing
      {"(cmd 15 3)", 0, 4, 0, 0, 0, true},
      {"(cmd 15 2147483647)", 0, INT_MAX, 0, 0, 0, true},  // held, not wrapped round to a negative door
      {"(cmd 16 4)", 0, 0, 5, 0, 0, true},
      {"(cmd 16 5)", 0, 0, 0, 0, -1, false},
      {"(cmd 16 -1)", 0, 0, 0, 0, -1, false},
      {"(cmd 61 2 3 4)", 0, 0, 0, 1, 0, true},
      {"(cmd 61 3 3 4)", 0, 0, 0, 0, 0, false},  // no such map: nothing
  };
  // A script stays in the cache once loaded, so each statement needs an id not yet used in the
  // test. A repeated id could run the earlier statement again.
  int id = 1;
  for (const Case& c : cases) {
    // A deferred action stays set until it is reset. Without this, the door of one row would still
    // be there when the next row expects 0.
    deferred_actions_reset();
    // -99 is none of the expected results, so a command whose value never reaches g1 cannot pass
    // for one that returned 0 or -1.
    script_globals[1] = -99;
    run_statement(id++, "(set g1 " + c.statement + ")");
    // A script that waits may not have got as far as storing the value in g1, so the result is
    // compared only for rows that run on.
    if (!c.waits) EXPECT_EQ(script_globals[1], c.result) << c.statement;
    EXPECT_EQ(waiting(), c.waits) << c.statement;
    EXPECT_EQ(deferred_textbox, c.textbox) << c.statement;
    EXPECT_EQ(deferred_door, c.door) << c.statement;
    EXPECT_EQ(deferred_battle, c.battle) << c.statement;
    EXPECT_EQ(deferred_teleport, c.teleport) << c.statement;
    EXPECT_TRUE(script_errors().empty()) << c.statement;
  }
}

TEST_F(FlowCommands, TeleportSetsTheMapAndTheFirstFourTrailPointsWithoutOverflow) {
  gen[GEN_LAST_MAP] = 2;
  // This marks the point just behind the four that a teleport fills; if it changes, the loop in
  // the command ran too far.
  caterpillar_x[4] = 77;
  run_statement(1, "(cmd 61 2 3 4)");
  EXPECT_EQ(current_map.map, 2);
  for (int n = 0; n < 4; ++n) {
    // Trail points are in pixels and the arguments in tiles of 20: tile 3 gives 60 and tile 4
    // gives 80.
    EXPECT_EQ(caterpillar_x[n], 60) << n;
    EXPECT_EQ(caterpillar_y[n], 80) << n;
  }
  EXPECT_EQ(caterpillar_x[4], 77);
  // Twenty times either argument does not fit an int. The position has to stop at the nearest
  // limit, since a wrapped product would put the hero on the opposite side.
  run_statement(2, "(cmd 61 0 2147483647 -2147483648)");
  EXPECT_EQ(caterpillar_x[0], INT_MAX);
  EXPECT_EQ(caterpillar_y[0], INT_MIN);
}

TEST_F(FlowCommands, GameOverAndResetSetTheirFlagsAndWaitForGood) {
  run_statement(1, "(cmd 73)");
  // The two flags use different true values, 1 for quitting and -1 for a reset, and both are
  // compared exactly.
  EXPECT_EQ(quit_flag, 1);
  EXPECT_TRUE(waiting());
  run_statement(2, "(cmd 438)");
  EXPECT_EQ(reset_flag, -1);
  EXPECT_TRUE(waiting());
}

TEST_F(FlowCommands, ShownValuesMapNumberTextBoxAndRandomBattles) {
  plotstrings[3].text = "Hello";
  run_statement(1, "(cmd 77 -2147483648)");
  EXPECT_EQ(shown_value_text, "-2147483648");
  // A refused string must not blank the value on display. The text left by the first statement is
  // therefore expected again, which ties this check to the order of the statements.
  run_statement(2, "(cmd 210 32)");  // no such string: unchanged
  EXPECT_EQ(shown_value_text, "-2147483648");
  run_statement(3, "(cmd 210 3)");
  EXPECT_EQ(shown_value_text, "Hello");
  run_statement(4, "(cmd 79)");
  EXPECT_EQ(shown_value_text, "");
  // The destructor of FlowCommands does not reset the plot strings, so the test clears its own
  // "Hello".
  plotstrings_reset();

  current_map.map = 6;
  run_statement(5, "(set g1 (cmd 80))");
  EXPECT_EQ(script_globals[1], 6);
  // Asked before any box is set up, the command answers -1; the same command gives 12 once the
  // state below says that box 12 is shown.
  run_statement(6, "(set g1 (cmd 320))");
  EXPECT_EQ(script_globals[1], -1);
  textbox_state.box_id = 12;
  textbox_state.shown = -1;
  run_statement(7, "(set g1 (cmd 320))");
  EXPECT_EQ(script_globals[1], 12);

  // Both commands must have the same effect. Their numbers also serve as script ids, which keeps
  // them clear of 1 to 7 used above.
  for (int id : {63, 169}) {
    // The suspend bit and the counter are put back in each pass, otherwise the second command
    // would pass on the work of the first.
    setbit(gen, GEN_SUSPEND_BITS, SUSPEND_RANDOM_ENEMIES, 1);
    current_map.battle_counter = 0;
    run_statement(id, "(cmd " + std::to_string(id) + ")");
    EXPECT_FALSE(readbit(gen, GEN_SUSPEND_BITS, SUSPEND_RANDOM_ENEMIES)) << id;
    // The new counter is drawn at random, so only its bounds, 40 and 159, can be checked.
    EXPECT_GE(current_map.battle_counter, 40) << id;
    EXPECT_LE(current_map.battle_counter, 159) << id;
  }
}

// A 5 x 4 map of two layers (cell values x + 10 y, layer 1 + 100), a pass map,
// and a tileset record on layer 0 whose pattern 1 starts at tile 10.
class MapTileCommands : public FlowCommands {
 protected:
  // Every cell of the two layers has a different value, so a mixed-up row, column or layer shows
  // in the result: x 2, y 3 on layer 1 is 2 + 30 + 100 = 132. The largest, 134, still fits a byte.
  MapTileCommands() {
    tile_layers.resize(2);
    for (int k = 0; k < 2; ++k) {
      tile_layers[k] = TileMap{5, 4, std::vector<uint8_t>(20), k};
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) tile_layers[k].cells[y * 5 + x] = static_cast<uint8_t>(x + 10 * y + 100 * k);
    }
    pass_map = TileMap{5, 4, std::vector<uint8_t>(20), 0};
    map_width = 5;
    map_height = 4;
    // Only layer 0 gets a record. Layer 1 is left without one for the rows that ask about a layer
    // with no tileset.
    layer_tilesets[0] = std::make_unique<LayerTileset>();
    layer_tilesets[0]->tileset = 3;
    layer_tilesets[0]->tap[20] = 10;
  }
  ~MapTileCommands() override {
    tile_layers.clear();
    pass_map = TileMap{};
    map_width = map_height = 0;
    layer_tilesets[0].reset();
  }
};

TEST_F(MapTileCommands, ReadAndWriteTilesAndThePassMapAtClampedPositions) {
  struct Case {
    std::string statement;
    int result;
  };
  // Each coordinate is held separately: -9 and 99 become x 0 and y 3, which holds 30, and the two
  // extreme integers become x 4 and y 0, which holds 104 on layer 1.
  const Case cases[] = {
      {"(cmd 97 2 3)", 32},            // two arguments: layer 0
      {"(cmd 97 2 3 1)", 132},
      {"(cmd 97 2 3 2)", 0},           // past the last layer, no report
      {"(cmd 97 -9 99 0)", 30},        // held at the map's edge
      {"(cmd 97 2147483647 -2147483648 1)", 104},
  };
  int id = 1;
  for (const Case& c : cases) {
    run_statement(id++, "(set g1 " + c.statement + ")");
    EXPECT_EQ(script_globals[1], c.result) << c.statement;
  }
  run_statement(id++, "(cmd 98 9 9 7)");  // three arguments: layer 0, the corner
  EXPECT_EQ(readblock(tile_layers[0], 4, 3), 7);
  // Cut down to a byte, 256 would store 0; the cell must still read 100 afterwards.
  run_statement(id++, "(cmd 98 0 0 256 1)");  // not a tile: nothing
  run_statement(id++, "(cmd 98 0 0 5 2)");    // no such layer: nothing
  EXPECT_EQ(readblock(tile_layers[1], 0, 0), 100);
  // Unlike a tile, a pass value out of range is not dropped but held to 0 to 255: 999 is stored as
  // 255, and -4 further down as 0. The x of -1 is held to 0 as well.
  run_statement(id++, "(cmd 100 -1 1 999)");
  EXPECT_EQ(readblock(pass_map, 0, 1), 255);
  run_statement(id++, "(set g1 (cmd 99 -5 1))");
  EXPECT_EQ(script_globals[1], 255);
  run_statement(id++, "(cmd 100 1 1 -4)");
  EXPECT_EQ(readblock(pass_map, 1, 1), 0);
  EXPECT_TRUE(script_errors().empty());
  EXPECT_FALSE(log.contains("illegal"));
}

TEST_F(MapTileCommands, TileAnimationOffsetsAndStartingTiles) {
  struct Case {
    std::string statement;
    int offset;  // pattern 0 of layer 0 afterwards
  };
  // The rows build on one another. 161 leaves 1 as the remainder of 160, and the last two rows
  // expect that 1 to survive a pattern and a layer that do not exist. The first row also shows
  // that the layer may be left out and is then 0.
  const Case sets[] = {
      {"(cmd 253 0 -1)", -1},  // the remainder keeps the sign
      {"(cmd 253 0 161 0)", 1},
      {"(cmd 253 2 5 0)", 1},  // no pattern 2
      {"(cmd 253 0 5 1)", 1},  // layer 1 has no tileset record
  };
  int id = 1;
  for (const Case& c : sets) {
    run_statement(id++, c.statement);
    EXPECT_EQ(layer_tilesets[0]->anim[0].offset, c.offset) << c.statement;
  }
  struct Read {
    std::string statement;
    int result;
  };
  // Animated tiles start at 160, with 48 to a pattern, so 208 is the first tile of pattern 1 and
  // maps to its start, 10, while 213 lies five further on and gives 15. Numbers below 160 come
  // back as they are, even -4, but 256 gives 0. The first read returns the offset left by the rows
  // above.
  const Read reads[] = {
      {"(cmd 254 0)", 1},        {"(cmd 254 0 1)", 0},      {"(cmd 254 3 0)", 0},
      {"(cmd 255 208)", 10},     {"(cmd 255 213 0)", 15},   {"(cmd 255 159)", 159},
      {"(cmd 255 -4)", -4},      {"(cmd 255 256)", 0},      {"(cmd 255 170 1)", 0},
      {"(cmd 306 0)", 3},        {"(cmd 306 1)", 0},        {"(cmd 306 -1)", 0},
  };
  for (const Read& c : reads) {
    run_statement(id++, "(set g1 " + c.statement + ")");
    EXPECT_EQ(script_globals[1], c.result) << c.statement;
  }
}

TEST_F(MapTileCommands, CheckHeroWallStepsFromTheHerosTile) {
  map_width = 5;
  // Pixel 79 divided by 20 is still tile 3; rounding to the nearest tile would look at column 4
  // and miss the wall.
  caterpillar_x[1] = 3 * 20 + 19;  // still on tile (3, 2)
  caterpillar_y[1] = 2 * 20;
  writeblock(pass_map, 3, 2, PASS_WALL_UP);
  struct Case {
    std::string statement;
    int result;
  };
  // Direction 0 is up and 2 is down: the wall on the upper side of tile (3, 2) stops hero 1 only
  // on the way up. Hero 0 has no wall on its tile and is stopped by the map's edge alone.
  const Case cases[] = {
      {"(cmd 258 1 0)", 1}, {"(cmd 258 1 2)", 0},
      {"(cmd 258 0 0)", 1}, {"(cmd 258 0 2)", 0},  // hero 0 at (0, 0): the edge of the map
      {"(cmd 258 4 0)", 0},  // not an active slot
  };
  int id = 1;
  for (const Case& c : cases) {
    script_globals[1] = -99;
    run_statement(id++, "(set g1 " + c.statement + ")");
    EXPECT_EQ(script_globals[1], c.result) << c.statement;
  }
}

// Items by hand, 100 words each: 0 a fist, 1 a sword (+5 to stat 2), 2 a club, all weapons.
class EquipCommands : public FlowCommands {
 protected:
  // Commands take plain item ids, but the equipment, the default weapon and the inventory calls
  // here use the id plus one, with 0 for nothing: the fist is 1, the sword 2 and the club 3.
  EquipCommands() {
    gen[GEN_LAST_ITEM] = 2;
    std::vector<int> words(3 * 100, 0);
    for (int item = 0; item < 3; ++item) words[item * 100 + 49] = 1;
    // Stat bonuses start at word 54 of an item, so the sword's bonus to stat 2 is word 100 + 54 +
    // 2 = 156 of the file.
    words[100 + 54 + 2] = 5;
    write_file(dir.file("game.itm"), words_to_bytes(words));
    party_slots[0] = 1;
    hero_stats[0][STAT_CUR][STAT_DEFAULT_WEAPON] = 1;  // the fist
    hero_stats[0][STAT_MAX][2] = 10;
  }
  // Heroes and inventory are shared by all tests in the process, and FlowCommands does not reset
  // them. Whatever the constructor or a test has put on hero 0 is taken off here.
  ~EquipCommands() override {
    for (int e = 0; e < EQUIP_SLOTS; ++e) hero_equipment[0][e] = 0;
    hero_stats[0][STAT_CUR][STAT_DEFAULT_WEAPON] = 0;
    hero_stats[0][STAT_MAX][2] = 0;
    party_slots[0] = 0;
    ClearInventory();
    for (auto& slot : inventory) slot = {};
  }
  // The item is given as id plus one. The current default weapon is passed along from the hero's
  // stats, so it must be set before this is called.
  void wield(int item) {
    equip_item(item, 0, 0, hero_stats[0][STAT_CUR][STAT_DEFAULT_WEAPON]);
  }
};

TEST_F(EquipCommands, SetDefaultWeaponNeverDuplicatesTheHeldWeapon) {
  struct Case {
    int held;  // item + 1 wielded before, taken from the inventory
    int new_default;
    int weapon_after, swords_after;
    const char* why;
  };
  // The second column is a plain id, the first and third are one higher. Row one makes the held
  // sword the default, row two makes the club the default while the sword stays in hand, and row
  // three goes from the fist to the sword, which was never in the inventory.
  const Case cases[] = {
      {2, 1, 2, 0, "the sword stays wielded"},
      {2, 2, 2, 0, "the wielded sword becomes the default: it leaves the inventory for good"},
      {1, 1, 2, 0, "the old default goes, the new default is wielded from nowhere"},
  };
  int id = 1;
  for (const Case& c : cases) {
    // The hero is put back to the fist as default, a bare 10 in stat 2 and an empty hand, because
    // each row leaves another default and the sword's bonus behind.
    hero_stats[0][STAT_CUR][STAT_DEFAULT_WEAPON] = 1;
    hero_stats[0][STAT_MAX][2] = 10;
    hero_equipment[0][0] = 0;
    // Only the sword has to come from the inventory; the fist is the default weapon and is wielded
    // without owning one.
    if (c.held == 2) add_items(2, 1);
    wield(c.held);
    // Wielding must have used up the only sword first. With one left over, the count after the
    // command would not tell a duplicate from the original.
    ASSERT_EQ(count_item(2), 0);
    run_statement(id++, "(cmd 56 0 " + std::to_string(c.new_default) + ")");
    EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_DEFAULT_WEAPON], c.new_default + 1) << c.why;
    EXPECT_EQ(hero_equipment[0][0], c.weapon_after) << c.why;
    EXPECT_EQ(count_item(2), c.swords_after) << c.why;
    EXPECT_EQ(hero_stats[0][STAT_MAX][2], 15) << c.why;  // the sword's bonus counted once
    // The slot is cleared directly, not by unequipping, so that no sword goes back to the
    // inventory and upsets the next row's count.
    hero_equipment[0][0] = 0;
  }
}

TEST_F(EquipCommands, EquipUnequipAndDefaultWeaponArguments) {
  run_statement(1, "(cmd 24 0 1 1)");  // the sword need not be in the inventory
  EXPECT_EQ(hero_equipment[0][0], 2);
  EXPECT_EQ(hero_stats[0][STAT_MAX][2], 15);
  // Script slots count from 1, so -7 is held to 1, which is index 0 of the equipment. The sword
  // goes into the inventory although it never came from there, and its 5 points are taken off
  // again.
  run_statement(2, "(cmd 23 0 -7)");  // slot 1: the default weapon comes back
  EXPECT_EQ(hero_equipment[0][0], 1);
  EXPECT_EQ(count_item(2), 1);
  EXPECT_EQ(hero_stats[0][STAT_MAX][2], 10);
  run_statement(3, "(cmd 23 41 1)");  // silent
  struct Case {
    std::string statement;
    int result;
    const char* error;
  };
  // Slot 41 passes quietly in some commands and is reported in others, so each row states its
  // exact error. The row that sets level 7 to 9 has to come before the one that reads it.
  const Case cases[] = {
      {"(cmd 55 0)", 0, ""},
      {"(cmd 55 41)", 0, ""},
      {"(cmd 24 41 1 1)", 0, "Scripterr(4): forceequip: invalid hero party slot 41"},
      {"(cmd 24 0 1 3)", 0, "Scripterr(4): forceequip: invalid item ID 3"},
      {"(cmd 56 -1 1)", 0, "Scripterr(4): setdefaultweapon: invalid hero party slot -1"},
      {"(cmd 288 0 7 9)", 0, ""},
      {"(cmd 287 0 7)", 9, ""},
      {"(cmd 287 0 8)", 0, "Scripterr(4): getlevelmp: invalid mp level 8"},
      {"(cmd 288 41 0 1)", 0, "Scripterr(4): setlevelmp: invalid hero party slot 41"},
      {"(cmd 304 1 0 0)", 0, "Scripterr(4): outsidebattlecure: invalid attack ID 1"},
      {"(cmd 304 0 41 0)", 0, "Scripterr(4): outsidebattlecure: invalid hero party slot 41"},
      {"(cmd 304 0 0 -2)", 0, "Scripterr(4): outsidebattlecure: invalid hero party slot -2"},
  };
  // Ids 1 to 3 are already taken by the statements above.
  int id = 10;
  for (const Case& c : cases) {
    script_globals[1] = -99;
    run_statement(id++, "(set g1 " + c.statement + ")");
    EXPECT_EQ(script_globals[1], c.result) << c.statement;
    EXPECT_EQ(script_errors(), one_or_none(c.error)) << c.statement;
  }
  // The refused commands must not have touched the weapon that came back earlier. The MP is
  // cleared by hand because the destructor leaves it alone.
  EXPECT_EQ(hero_equipment[0][0], 1);
  level_mp[0][7] = 0;
}

TEST_F(FlowCommands, AlterNpcByIdOrByInstance) {
  // A hidden instance keeps its definition as a negative id plus one: definition 2 is -(2 + 1) =
  // -3.
  npc_instances[0].id = -3;  // hidden, definition 2
  struct Case {
    std::string statement;
    int def, speed;
  };
  // A negative first argument names an instance, counted from -1: -1 is instance 0, and through it
  // definition 2. Field 3 is the speed. Rows with -1 as definition have no entry of their own to
  // compare.
  const Case cases[] = {
      {"(cmd 78 -1 3 4)", 2, 4},    // instance 0's definition
      {"(cmd 78 5 3 6)", 5, 6},
      {"(cmd 78 5 15 1)", 5, 6},    // no field 15
      {"(cmd 78 100 3 1)", -1, 0},  // no definition 100
      {"(cmd 78 -2 3 1)", -1, 0},   // instance 1 is free
  };
  int id = 1;
  for (const Case& c : cases) {
    run_statement(id++, c.statement);
    if (c.def >= 0) EXPECT_EQ(npc_defs[c.def].speed, c.speed) << c.statement;
  }
  // Definition 100 has to be refused, not held to 99, where the speed of 1 would show up.
  EXPECT_EQ(npc_defs[99].speed, 0);
  gen[GEN_LAST_WALKABOUT_SPRITE] = 1;
  run_statement(id++, "(cmd 78 2 0 2)");  // no such walkabout set: the picture stays
  EXPECT_EQ(npc_defs[2].picture, 0);
  // The NPCs are not reset by the fixture, so the entries this test changed are emptied here.
  npc_instances[0] = NPCInstance{};
  npc_defs[2] = NPCType{};
  npc_defs[5] = NPCType{};
}

TEST_F(FlowCommands, SavedGameSlots) {
  save_file = dir.file("game.sav");
  run_statement(1, "(cmd 174 2)");  // nothing saved there: no load, no wait
  EXPECT_EQ(deferred_loadgame, 0);
  EXPECT_FALSE(waiting());
  run_statement(2, "(cmd 166 33)");  // silent
  run_statement(3, "(cmd 166 2)");
  // Script slots count from 1 and the words read here from 0: saving to slot 2 fills word 1, and
  // word 0 must stay empty.
  EXPECT_EQ(save_slot_word(1), 3);
  EXPECT_EQ(save_slot_word(0), 0);
  // This is the load that did nothing at the start; it works now only because the save in between
  // filled the slot. The deferred value is the script's own number, 2, not the file's index.
  run_statement(4, "(cmd 174 2)");
  EXPECT_EQ(deferred_loadgame, 2);
  EXPECT_TRUE(waiting());
  last_save_slot = 4;
  run_statement(5, "(set g1 (cmd 167))");
  EXPECT_EQ(script_globals[1], 4);
  last_save_slot = 0;
  save_file.clear();
}

}  // namespace

namespace {

// What the map-state hooks were asked to do, one line per call.
std::vector<std::string> map_state_calls;

TEST_F(FlowCommands, MapStatesGoToTheirSlotOrTheCurrentMap) {
  // Starting from the defaults replaces just the three calls being recorded and keeps the
  // remaining hooks as they were.
  ScriptHooks hooks = default_script_hooks();
  // The recorder needs no capture, since the list it writes to lives outside the test.
  hooks.save_map_state = [](int n, int bits, const char* prefix) {
    map_state_calls.push_back("save " + std::string(prefix) + std::to_string(n) + " " + std::to_string(bits));
  };
  hooks.load_map_state = [](int n, int bits, const char* prefix, bool no_fallback) {
    map_state_calls.push_back("load " + std::string(prefix) + std::to_string(n) + " " + std::to_string(bits) +
                              (no_fallback ? " kept" : " from the package"));
  };
  hooks.delete_map_state = [](int n, int bits) {
    map_state_calls.push_back("delete map" + std::to_string(n) + " " + std::to_string(bits));
  };
  set_script_hooks(hooks);
  current_map.map = 4;
  struct Case {
    std::string statement;
    const char* call;  // "" none
  };
  // Slots 0 to 31 are named "state" and the slot number, while 255 means the current map, here
  // "map4". Numbers in between, such as 32 and 254, and negative ones call nothing. Only a load
  // from a slot forbids falling back to the package.
  const Case cases[] = {
      {"(cmd 245 3 0)", "save state0 3"},
      {"(cmd 245 31 31)", "save state31 31"},
      {"(cmd 245 1 255)", "save map4 1"},
      {"(cmd 245 1 32)", ""},
      {"(cmd 245 1 -1)", ""},
      {"(cmd 246 8 7)", "load state7 8 kept"},  // a missing part stays as it is
      {"(cmd 246 16 255)", "load map4 16 from the package"},
      {"(cmd 246 16 254)", ""},
      {"(cmd 248 6)", "delete map4 6"},
  };
  int id = 1;
  for (const Case& c : cases) {
    map_state_calls.clear();
    run_statement(id++, c.statement);
    EXPECT_EQ(map_state_calls, one_or_none(c.call)) << c.statement;
  }
  // The hooks outlast the test, so later tests would otherwise go on recording instead of using
  // the defaults.
  set_script_hooks(default_script_hooks());
}

}  // namespace
