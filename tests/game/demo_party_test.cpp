// The demo's new game as the program plays it: its leader joins party slot 0
// with the stats of its level, its weapon, battle menu, spell and tags.
#include <string>

#include "data/attacks.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/heroes.h"
#include "data/items.h"
#include "data/lumps.h"
#include "data/names.h"
#include "data/tags.h"
#include "game/general_data_load.h"
#include "game/world/party.h"
#include "gfx/input.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/data/package_folder_test.h"
#include "tests/support/test_support.h"

namespace {

// Nothing is checked while the test sets up: the key press and both lambdas are only queued, and
// they run inside run_frames. Frame 9 falls before the Enter press of frame 10 and frame 20 well
// after it, so the two looks show the party on either side of the new game.
TEST_F(TempDirTest, DemoNewGameHasItsLeaderAtTheStatsOfItsLevel) {
  write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
  GameRunner run;
  run.package(dir.file("demo.rpg"));
  run.press_at(10, SC_ENTER);  // on the title: a new game
  // Expectations inside a lambda that never runs would pass unnoticed; this flag, checked after
  // the run, proves the look at frame 20 took place.
  bool looked = false;
  run.at_frame(9, [] { EXPECT_EQ(party_slots[0], 0) << "nobody before the new game"; });
  run.at_frame(20, [&] {
    looked = true;
    // A slot holds the hero's id plus one, so hero 0 reads as 1 and 0 is left to mean an empty
    // slot.
    EXPECT_EQ(party_slots[0], 1);
    EXPECT_EQ(hero_names[0], "Ann");
    EXPECT_EQ(party_size(40), 1) << "the second hero has not joined";
    EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_LEVEL], 3);
    // Level 3 of the curves in tools/demo/heroes.txt; the sword adds 5 Atk.
    const int want[12] = {48, 13, 14 + 5, 12, 10, 7, 7, 7, 11, 0, 0, 0};
    // Current and maximum values are held against the same array, so the sword's bonus must be in
    // both: entry 2 is 14 + 5 = 19 in each.
    for (int k = 0; k < 12; ++k) {
      EXPECT_EQ(hero_stats[0][STAT_CUR][k], want[k]) << "stat " << k;
      EXPECT_EQ(hero_stats[0][STAT_MAX][k], want[k]) << "stat " << k;
    }
    EXPECT_EQ(hero_exp[0][0], 0);
    EXPECT_EQ(hero_exp[0][1], 70);
    EXPECT_EQ(hero_equipment[0][0], 1) << "the sword";
    const int menu[6] = {1, -1, -10, 0, 0, 0};  // the sword's strike, the skills, the items
    for (int e = 0; e < 6; ++e) EXPECT_EQ(battle_menus[0][e], menu[e]) << e;
    EXPECT_EQ(spell_lists[0][0][0], 1) << "Strike, known from level 0";
    const int mp[8] = {3, 1, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < 8; ++k) EXPECT_EQ(level_mp[0][k], mp[k]) << k;
    for (int t = 20; t <= 23; ++t) EXPECT_EQ(tag_is_set(t), 1) << "Ann's tag " << t;
    // The second hero has not joined, so his tags must stay off while the leader's four are on.
    for (int t = 24; t <= 27; ++t) EXPECT_EQ(tag_is_set(t), 0) << "Bo's tag " << t;
  });
  LogCapture log;
  // A return of 20 means the game did not end early; the last frame is the one the main look is
  // queued for.
  EXPECT_EQ(run.run_frames(20), 20);
  EXPECT_TRUE(looked);
  for (const std::string& line : log.lines()) {
    EXPECT_EQ(line.find("fatal error"), std::string::npos) << line;
    EXPECT_EQ(line.find("out of range"), std::string::npos) << line;
    EXPECT_EQ(line.find("fail on record"), std::string::npos) << line;
  }
}

// The second hero, the items and the attacks as the game's readers see them.
TEST_F(PackageFolderTest, DemoRecordsReadBack) {
  ASSERT_EQ(unlump_all(DEMO_PACKAGE, dir.path()), UNLUMP_OK);
  // load_general_data takes no path, so the folder and prefix must be set before it is called.
  working_folder = dir.path();
  game_prefix = dir.file("demo");
  load_general_data();
  // These are the highest record numbers, not counts: 1 here means heroes 0 and 1.
  EXPECT_EQ(gen[GEN_LAST_HERO], 1);
  EXPECT_EQ(gen[GEN_LAST_ITEM], 2);
  EXPECT_EQ(gen[GEN_LAST_ATTACK], 2);
  HeroDef bo;
  loadherodata(bo, 1);
  EXPECT_EQ(bo.Name, "Bo");
  EXPECT_EQ(bo.DefaultLevel, -1);
  EXPECT_EQ(bo.DefaultWeapon, 1);
  EXPECT_EQ(bo.ListNames[1], "Magic");
  EXPECT_EQ(bo.SpellLists[1][0].Attack, 1);
  EXPECT_EQ(bo.SpellLists[1][0].LearnLevel, 3);
  EXPECT_EQ(bo.HaveTag, 24);
  EXPECT_EQ(read_item_name(0), "Sword");
  EXPECT_EQ(read_item_name(2), "Potion");
  int staff[ITEM_WORDS] = {};
  loaditemdata(staff, 1);
  EXPECT_EQ(staff[ITEM_EQUIP_SLOT], 1);
  EXPECT_EQ(staff[ITEM_WEAPON_ATTACK], 1);
  EXPECT_EQ(staff[ITEM_STAT_BONUS + 6], 4);
  AttackData strike;
  loadattack(strike, 0);
  EXPECT_EQ(strike.Name, "Strike");
  EXPECT_EQ(strike.Caption, "Strike!");
  EXPECT_EQ(strike.Description, "A plain blow.");
  EXPECT_EQ(strike.BaseAttackStat, 0) << "Atk against Def";
  AttackData cure;
  loadattack(cure, 1);
  EXPECT_EQ(cure.Name, "Cure");
  EXPECT_EQ(cure.MPCost, 3);
  // A set flag reads back as -1 rather than 1, and a clear one as 0, as flag 59 shows for the two
  // attacks.
  EXPECT_EQ(cure.Flags[ATTACK_FLAG_CURE], -1);
  EXPECT_EQ(cure.Flags[59], -1) << "usable outside battle";
  EXPECT_EQ(strike.Flags[59], 0);
  int potion[ITEM_WORDS] = {};
  loaditemdata(potion, 2);
  EXPECT_EQ(potion[ITEM_OUTSIDE_USE], 2) << "Cure, as attack + 1";
  // Taking off the one gives attack 2, the last attack record by the general data above.
  EXPECT_EQ(potion[ITEM_BATTLE_ATTACK], 3) << "its own attack in battle";
}

}  // namespace
