// Experience and levels: the curve, levelling up, the stats and spells that
// follow the level both ways, and the level-MP table.
#include "game/world/experience.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/world/combatant.h"
#include "data/general_data.h"
#include "data/items.h"
#include "game/world/party.h"
#include "tests/support/party_fixture.h"

namespace {

// The curve gives the cost of leaving a level, and experience_to_level sums the costs below one:
// level 5 is worth 30 + 41 + 54 + 70 + 89 = 284. Levels below 0 cost as much as level 0, and from
// level 54 on each costs 1000000, which is why level 56 is worth 2000000 more than level 54.
TEST(Experience, ForLevelFollowsTheCurveUpToItsCap) {
  struct Case {
    int level, want;
  } cases[] = {{0, 30},  {1, 41},  {2, 54},  {3, 70},   {4, 89},       {5, 112},     {6, 139},     {7, 172},
               {8, 211}, {9, 258}, {-1, 30}, {-50, 30}, {53, 864219},  {54, 1000000}, {99, 1000000}, {INT_MAX, 1000000}};
  for (const Case& c : cases) EXPECT_EQ(experience_for_level(c.level), c.want) << c.level;
  EXPECT_EQ(experience_to_level(0), 0);
  EXPECT_EQ(experience_to_level(-3), 0);
  EXPECT_EQ(experience_to_level(2), 71);
  EXPECT_EQ(experience_to_level(5), 284);
  EXPECT_EQ(experience_to_level(56), experience_to_level(54) + 2000000);
}

TEST(Experience, LevelMpDealsOutWideningPasses) {
  // A plain TEST has no fixture to put the state back, and this one writes level_mp.
  GameStateGuard game_state;
  // A level gives level + 1 uses, dealt in passes over the first spell level, then the first two,
  // up to all eight, and round again. Level 5 has 6 uses: passes of 1, 2 and 3 give 3 2 1. Level
  // 99 has 100: two rounds of 36, then passes 1 to 7 for the last 28, so spell level 0 gets 16 + 7
  // = 23.
  struct Case {
    int level;
    int want[8];
  } cases[] = {
      {0, {1, 0, 0, 0, 0, 0, 0, 0}},
      {2, {2, 1, 0, 0, 0, 0, 0, 0}},
      {5, {3, 2, 1, 0, 0, 0, 0, 0}},
      {9, {4, 3, 2, 1, 0, 0, 0, 0}},
      {35, {8, 7, 6, 5, 4, 3, 2, 1}},
      {36, {9, 7, 6, 5, 4, 3, 2, 1}},
      {99, {23, 20, 17, 14, 11, 8, 5, 2}},
      {1000, {224, 195, 167, 139, 111, 83, 55, 27}},
      {-1, {0, 0, 0, 0, 0, 0, 0, 0}},
      // 2^31 uses: 59652323 rounds of 36, then 20 more (passes of width 1 to 5, then 5 of width 6).
      {INT_MAX, {477218590, 417566266, 357913942, 298261618, 238609294, 178956969, 119304646, 59652323}},
  };
  for (const Case& c : cases) {
    // Stale values everywhere show that the reset also writes the zeros.
    std::fill_n(level_mp[40], 8, 99);
    reset_level_mp(40, c.level);
    for (int k = 0; k < 8; ++k) EXPECT_EQ(level_mp[40][k], c.want[k]) << "level " << c.level << " spell level " << k;
  }
}

// Hero 0: HP 10..500, MP 5..300, Atk 40..900, weapon item 0 (HP +3, Atk +2);
// list 0 entry 0 learnt at level 2, entry 1 at level 5.
class ExperienceTest : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    ItemWords weapon = item_words();
    weapon[ITEM_STAT_BONUS + 0] = 3;
    weapon[ITEM_STAT_BONUS + 2] = 2;
    write_items({weapon});
    HeroWords h;
    h.name("Ann").level(0).weapon(0).stat(0, 10, 500).stat(1, 5, 300).stat(2, 40, 900);
    // The last number is the learning level plus one: 3 is level 2, 6 is level 5.
    h.spell(0, 0, 5, 3).spell(0, 1, 6, 6);
    write_heroes({h});
  }
  int& cur(int k) { return hero_stats[0][STAT_CUR][k]; }
  int& max(int k) { return hero_stats[0][STAT_MAX][k]; }
  // Learnt marks are one bit per entry, 24 entries to a list, packed in 16-bit words: list 1 entry
  // 0 is bit 24, so bit 8 of word 1.
  int learnt(int list, int entry) { return (learnt_spells[(24 * list + entry) / 16] >> ((24 * list + entry) % 16)) & 1; }
};

TEST_F(ExperienceTest, GivingExperienceLevelsUpOverSeveralLevels) {
  add_hero(1, 0, -1);
  ASSERT_EQ(max(STAT_HP), 13);
  cur(STAT_HP) = 1;
  give_experience(0, 100);  // 30 + 41 for levels 1 and 2, 29 toward level 3
  EXPECT_EQ(cur(STAT_LEVEL), 2);
  // The maximum column of STAT_LEVEL holds the levels gained by the last change, not a top level.
  EXPECT_EQ(max(STAT_LEVEL), 2);
  EXPECT_EQ(hero_exp[0][0], 29);
  // The cost of the next level, experience_for_level(2).
  EXPECT_EQ(hero_exp[0][1], 54);
  Combatant block;
  recompute_hero_stats(0, block, false);
  EXPECT_EQ(max(STAT_HP), 16) << "the level-2 curve plus the weapon";
  EXPECT_EQ(cur(STAT_HP), 16) << "refilled";
  EXPECT_EQ(block.stat_cur[STAT_HP], 16);
  EXPECT_EQ(block.stat_max[STAT_HP], 16);
  EXPECT_EQ(max(STAT_MP), 7);
  EXPECT_EQ(cur(STAT_MP), 7);
  EXPECT_EQ(block.stat_max[STAT_MP], 7);
  // Level 2 gives three uses: one pass of width 1 and one of width 2.
  EXPECT_EQ(level_mp[0][0], 2);
  EXPECT_EQ(level_mp[0][1], 1);
  EXPECT_EQ(max(2), 47);
  EXPECT_EQ(cur(2), 47);
  EXPECT_EQ(spell_lists[0][0][0], 5);
  EXPECT_EQ(spell_lists[0][0][1], 0);
  EXPECT_EQ(learnt(0, 0), 1);
  EXPECT_EQ(learnt(0, 1), 0);

  give_experience(0, 10);  // no level: the next recompute only clears the marks
  EXPECT_EQ(max(STAT_LEVEL), 0);
  cur(STAT_HP) = 1;
  recompute_hero_stats(0, block, false);
  EXPECT_EQ(cur(STAT_HP), 1);
  EXPECT_EQ(learnt(0, 0), 0);
}

TEST_F(ExperienceTest, LevelNinetyNineIsTheEnd) {
  add_hero(1, 0, 98);
  ASSERT_EQ(hero_exp[0][1], 1000000);
  give_experience(0, 5000000);
  EXPECT_EQ(cur(STAT_LEVEL), 99);
  EXPECT_EQ(max(STAT_LEVEL), 1);
  // One level up from 98 costs 1000000, and 5000000 - 1000000 is left.
  EXPECT_EQ(hero_exp[0][0], 4000000) << "the surplus stays";
  give_experience(0, 7);
  EXPECT_EQ(cur(STAT_LEVEL), 99);
  EXPECT_EQ(max(STAT_LEVEL), 0);
  EXPECT_EQ(hero_exp[0][0], 4000000) << "a level-99 hero gains nothing";

  give_experience(3, 500);  // an empty slot
  EXPECT_EQ(hero_exp[3][0], 0);
  EXPECT_EQ(hero_stats[3][STAT_CUR][STAT_LEVEL], 0);
  for (int slot : {-1, 41}) {
    // A capture made anew for each slot, so the message of -1 cannot pass for that of 41.
    LogCapture log;
    give_experience(slot, 1);
    EXPECT_TRUE(log.contains("give_experience: bad party slot")) << slot;
  }
}

TEST_F(ExperienceTest, ExperiencePastThirtyTwoBitsStopsAtTheIntRange) {
  add_hero(1, 0, 98);
  hero_exp[0][0] = INT_MAX - 10;  // as a saved game may hold it
  // The sum is 4294967284, and less the 1000000 for level 99 it is still past INT_MAX. Limiting it
  // before paying for the level would leave INT_MAX - 1000000 instead.
  give_experience(0, INT_MAX);
  EXPECT_EQ(cur(STAT_LEVEL), 99);
  EXPECT_EQ(hero_exp[0][0], INT_MAX);

  add_hero(1, 1, 5);
  hero_exp[1][0] = INT_MIN + 5;
  // The lower end is held in the same way, and a negative gift takes no level away.
  give_experience(1, -100);
  EXPECT_EQ(hero_stats[1][STAT_CUR][STAT_LEVEL], 5);
  EXPECT_EQ(hero_exp[1][0], INT_MIN);
}

TEST_F(ExperienceTest, LevelUpsFollowTheGeneralData) {
  // Each case gains the same two levels under other settings. The curve gives 13 HP at level 2 and
  // the weapon 3, hence 16; when equipment grows, the weapon's bonus is added once more for each
  // level gained, hence 2 * 3 on top. Without an MP refill both the MP and the per-level uses stay
  // as they were.
  struct Case {
    const char* name;
    int option_bits, hp_cap;
    int want_max_hp, want_cur_hp, want_cur_mp, want_max_atk, want_level_mp0;
  } cases[] = {
      {"refills", 0, 0, 16, 16, 7, 47, 2},
      {"HP capped", 0, 14, 14, 14, 7, 47, 2},
      {"no HP refill", 1 << OPT_LEVELUP_NO_HP_REFILL, 0, 16, 1, 7, 47, 2},
      {"no MP refill", 1 << OPT_LEVELUP_NO_MP_REFILL, 0, 16, 16, 1, 47, 0},
      {"equipment grows", 1 << OPT_EQUIP_BONUS_GROWS, 0, 16 + 2 * 3, 22, 7, 47 + 2 * 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    party_reset();
    // The settings are cleared until the hero has joined, so every case starts from the same stats
    // and only the level-up sees its own settings.
    gen[GEN_OPTION_BITS] = 0;
    gen[GEN_STAT_CAP] = 0;
    add_hero(1, 0, -1);
    gen[GEN_OPTION_BITS] = c.option_bits;
    gen[GEN_STAT_CAP] = c.hp_cap;
    // Low values set by hand, so a refill shows and a missing one leaves them.
    cur(STAT_HP) = 1;
    cur(STAT_MP) = 1;
    level_mp[0][0] = 0;
    Combatant block;
    // A mark no refill would write: without an HP refill the block's current HP must still be -5.
    block.stat_cur[STAT_HP] = block.stat_max[STAT_HP] = -5;
    // Exactly 30 + 41, so the hero reaches level 2 with nothing over.
    give_experience(0, 71);
    recompute_hero_stats(0, block, false);
    EXPECT_EQ(max(STAT_HP), c.want_max_hp);
    EXPECT_EQ(cur(STAT_HP), c.want_cur_hp);
    EXPECT_EQ(block.stat_cur[STAT_HP], c.want_cur_hp == 1 ? -5 : c.want_cur_hp);
    EXPECT_EQ(cur(STAT_MP), c.want_cur_mp);
    EXPECT_EQ(max(2), c.want_max_atk);
    EXPECT_EQ(cur(2), c.want_max_atk);
    EXPECT_EQ(level_mp[0][0], c.want_level_mp0);
  }
}

// Lowering the experience restarts the hero at level 0: its stats must come
// down to those of the new level, not grow from level 0 on top of the old ones.
TEST_F(ExperienceTest, SettingExperienceMovesTheStatsWithTheLevelBothWays) {
  add_hero(1, 0, 5);
  add_hero(1, 1, 2);  // the stats a hero of level 2 has
  add_hero(1, 2, 7);  // and one of level 7
  // 18 from the curve at level 5, 3 from the weapon.
  ASSERT_EQ(max(STAT_HP), 18 + 3);
  ASSERT_EQ(spell_lists[0][0][0], 5);
  ASSERT_EQ(spell_lists[0][0][1], 6);

  set_hero_experience(0, 71, false);  // the worth of level 2
  EXPECT_EQ(cur(STAT_LEVEL), 2);
  EXPECT_EQ(max(STAT_LEVEL), -3) << "levels gained: 2 - 5";
  EXPECT_EQ(hero_exp[0][0], 0);
  EXPECT_EQ(hero_exp[0][1], 54);
  // Hero 1 joined at level 2 directly, so equal maxima mean nothing of level 5 is left and the
  // weapon's bonus counts once.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(max(k), hero_stats[1][STAT_MAX][k]) << "stat " << k << " at level 2";
  EXPECT_EQ(cur(STAT_HP), max(STAT_HP));
  EXPECT_EQ(spell_lists[0][0][1], 6) << "kept without forget";
  // Going down marks no spell as newly learnt.
  for (int w = 0; w < 6; ++w) EXPECT_EQ(learnt_spells[w], 0);

  // The costs of levels 0 to 6 add up to 535; the 5 left over count toward level 8, which costs
  // 172.
  set_hero_experience(0, 535 + 5, false);  // the worth of level 7, and 5 more
  EXPECT_EQ(cur(STAT_LEVEL), 7);
  EXPECT_EQ(max(STAT_LEVEL), 5);
  EXPECT_EQ(hero_exp[0][0], 5);
  EXPECT_EQ(hero_exp[0][1], 172);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(max(k), hero_stats[2][STAT_MAX][k]) << "stat " << k << " at level 7";

  // The last argument asks to forget: entry 0, learnt at level 2, stays within the new level.
  set_hero_experience(0, 71, true);
  EXPECT_EQ(cur(STAT_LEVEL), 2);
  EXPECT_EQ(spell_lists[0][0][0], 5);
  EXPECT_EQ(spell_lists[0][0][1], 0) << "forgotten: learnt at level 5";
}

TEST_F(ExperienceTest, LearningKeepsWhatAnEntryHoldsAndForgetsOnlyAboveTheLevel) {
  HeroWords h;
  h.level(2).spell(0, 0, 5, 3).spell(0, 1, 6, 4).spell(0, 2, 7, 0).spell(1, 0, 8, 1);
  write_heroes({h});
  add_hero(1, 0, -1);
  ASSERT_EQ(spell_lists[0][1][0], 8);
  spell_lists[0][0][0] = 9;  // another attack already there
  spell_lists[0][0][1] = 6;  // learnt at level 3: above the hero's
  spell_lists[0][0][2] = 7;  // never learnt by level: never forgotten
  // An emptied entry whose level is already reached: it is filled again and marked as learnt.
  spell_lists[0][1][0] = 0;
  learn_level_spells(0, true);
  EXPECT_EQ(spell_lists[0][0][0], 9);
  EXPECT_EQ(spell_lists[0][0][1], 0);
  EXPECT_EQ(spell_lists[0][0][2], 7);
  EXPECT_EQ(spell_lists[0][1][0], 8);
  // The entry was taken, so its own spell was not learnt and gets no mark.
  EXPECT_EQ(learnt(0, 0), 0);
  EXPECT_EQ(learnt(1, 0), 1);
}

TEST_F(ExperienceTest, BattleHpAndMpComeBackToTheActiveHeroes) {
  add_hero(1, 0, 5);
  add_hero(1, 2, 5);
  // Blocks are matched to party slots by index, so c[1] belongs to the empty slot 1 and its HP of
  // 2 must go nowhere.
  Combatant c[3];
  for (int i = 0; i < 3; ++i) {
    c[i].stat_cur[STAT_HP] = 1 + i;
    c[i].stat_cur[STAT_MP] = 10 + i;
    // Differs from the hero's own 21, so a copied maximum would show.
    c[i].stat_max[STAT_HP] = 99;
  }
  store_battle_hp_mp(std::span<const Combatant>(c, 3));
  EXPECT_EQ(cur(STAT_HP), 1);
  EXPECT_EQ(cur(STAT_MP), 10);
  EXPECT_EQ(max(STAT_HP), 21) << "maxima are not copied";
  EXPECT_EQ(hero_stats[2][STAT_CUR][STAT_HP], 3);
  EXPECT_EQ(hero_stats[1][STAT_CUR][STAT_HP], 0) << "an empty slot stays empty";
}

}  // namespace
