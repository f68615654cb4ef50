// The party: finding heroes in the slots, heroes joining and moving, the stat
// curve and the small queries on the party.
#include "game/world/party.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "data/general_data.h"
#include "data/items.h"
#include "game/world/caterpillar.h"
#include "tests/support/party_fixture.h"
#include "tests/support/test_support.h"
#include "game/world/money.h"

namespace {

// Slots hold a hero's number plus one, so 0 searches for an empty slot and -1 for any occupied
// one. Both ends of the range are included: 3 in slot 40 is missed by 0 to 39 but found by 40 to
// 40. A step of 0 finds nothing, even where the first slot matches.
TEST(Party, FindPartySlotWalksEitherWayAndSkipsSlotsOutsideTheParty) {
  GameStateGuard game_state;
  party_slots[0] = 1;
  party_slots[2] = 5;
  party_slots[5] = 1;
  party_slots[40] = 3;
  struct Case {
    int v, first, last, step, want;
  } cases[] = {
      {1, 0, 40, 1, 0},    {1, 1, 40, 1, 5},    {1, 40, 0, -1, 5},  {-1, 1, 40, 1, 2},  {0, 0, 40, 1, 1},
      {3, 0, 39, 1, -1},   {3, 40, 40, 1, 40},  {1, 0, 40, 0, -1},  {5, -5, 3, 1, 2},   {3, 50, 30, -1, 40},
      {1, 50, 41, -1, -1}, {-1, 3, 4, 1, -1},   {2, 0, 40, 1, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(find_party_slot(c.v, c.first, c.last, c.step), c.want)
        << c.v << " from " << c.first << " to " << c.last << " by " << c.step;
}

// Ranks number the occupied slots among 0 to 3, skipping gaps, so rank 1 is slot 3 here. Rank 2
// would be slot 4, but the reserve starts there and the answer is -1.
TEST(Party, RankCountsOnlyOccupiedActiveSlots) {
  GameStateGuard game_state;
  party_slots[1] = 2;
  party_slots[3] = 4;
  party_slots[4] = 7;  // reserve: never ranked
  EXPECT_EQ(rank_to_slot(0), 1);
  EXPECT_EQ(rank_to_slot(1), 3);
  EXPECT_EQ(rank_to_slot(2), -1);
  EXPECT_EQ(rank_to_slot(-1), -1);
  EXPECT_EQ(rank_to_slot(4), -1);
}

// Positions are in pixels, 20 to a tile: 7 * 20 = 140 and 3 * 20 = 60. The values planted at trail
// entries 9 and 15 show that all 16 entries are rewritten, not just the heroes' own.
TEST(Party, ResetPartyPositionsPutsTheTrailOnTheStartTile) {
  GameStateGuard game_state;
  gen[GEN_START_X] = 7;
  gen[GEN_START_Y] = 3;
  gen[GEN_START_MONEY] = 250;
  caterpillar_x[9] = 555;
  caterpillar_dir[15] = 1;
  reset_party_positions();
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(caterpillar_x[i], 140) << i;
    EXPECT_EQ(caterpillar_y[i], 60) << i;
    EXPECT_EQ(caterpillar_dir[i], 2) << i;
  }
  for (int speed : hero_speed) EXPECT_EQ(speed, 4);
  EXPECT_EQ(gold, 250);
}

}  // namespace

namespace {

// The curve meets lev0 at level 0 and lev99 at level 99 but changes slowly at first: level 7
// between 10 and 500 gives 22, where a straight line would give about 44. A negative level gives
// 0, not lev0, and results beyond the int range stop at its ends.
TEST(Party, StatAtLevelFollowsTheCurve) {
  struct Case {
    int n, lev0, lev99, want;
  } cases[] = {
      {0, 10, 500, 10},   {99, 10, 500, 500},  {-1, 10, 500, 0},      {2, 10, 500, 13},
      {5, 10, 500, 18},   {7, 10, 500, 22},    {50, 100, 0, 67},      {99, -32768, 32767, 32767},
      {30, -32768, 32767, -22767}, {INT_MAX, 0, 32767, INT_MAX}, {INT_MAX, 0, -32768, INT_MIN},
  };
  for (const Case& c : cases) EXPECT_EQ(stat_at_level(c.n, c.lev0, c.lev99), c.want) << c.n << " " << c.lev0 << " " << c.lev99;
}

// The average covers slots 0 to 3 only and rounds halves to the even number. party_size takes the
// last slot to count, that slot included, and a number past the party counts everybody.
TEST(Party, SizeAverageLevelAndDeath) {
  GameStateGuard game_state;
  EXPECT_EQ(average_party_level(), 0);
  EXPECT_EQ(party_all_dead(), 1) << "an empty active party";
  party_slots[0] = 1;
  party_slots[3] = 2;
  party_slots[7] = 3;
  hero_stats[0][STAT_CUR][STAT_LEVEL] = 2;
  hero_stats[3][STAT_CUR][STAT_LEVEL] = 5;
  hero_stats[7][STAT_CUR][STAT_LEVEL] = 90;  // reserve: not counted
  EXPECT_EQ(average_party_level(), 4) << "3.5 rounds to the even 4";
  hero_stats[3][STAT_CUR][STAT_LEVEL] = 3;
  EXPECT_EQ(average_party_level(), 2) << "2.5 rounds to the even 2";
  EXPECT_EQ(party_size(3), 2);
  EXPECT_EQ(party_size(40), 3);
  EXPECT_EQ(party_size(99), 3);

  // Slot 0 now has a maximum but 0 current HP, so it is dead; slot 3 alone keeps the party alive.
  hero_stats[0][STAT_MAX][STAT_HP] = 10;
  hero_stats[3][STAT_MAX][STAT_HP] = 0;  // no maximum HP: never dead
  EXPECT_EQ(party_all_dead(), 0);
  hero_stats[3][STAT_MAX][STAT_HP] = 10;
  // Negative HP counts as dead here, although the hero tags treat it as alive.
  hero_stats[3][STAT_CUR][STAT_HP] = -3;
  EXPECT_EQ(party_all_dead(), 1);
  hero_stats[0][STAT_CUR][STAT_HP] = 1;
  EXPECT_EQ(party_all_dead(), 0);
}

// y grows downwards: direction 0 is up, 1 right, 2 down and 3 left. Other directions leave the
// position alone.
TEST(Party, StepPositionMovesByDirectionAndWraps) {
  struct Case {
    int dir, x, y;
  } cases[] = {{0, 10, 15}, {1, 15, 20}, {2, 10, 25}, {3, 5, 20}, {4, 10, 20}, {-1, 10, 20}};
  for (const Case& c : cases) {
    int x = 10, y = 20;
    step_position(x, y, c.dir, 5);
    EXPECT_EQ(x, c.x) << c.dir;
    EXPECT_EQ(y, c.y) << c.dir;
  }
  // A step past the int range has to wrap round. Plain signed addition would be undefined there.
  int x = INT_MAX, y = INT_MIN;
  step_position(x, y, 1, 1);
  step_position(x, y, 0, 1);
  EXPECT_EQ(x, INT_MIN);
  EXPECT_EQ(y, INT_MAX);
}

// Gives each test two items and a recipe for a hero who wears the axe, so the expected stats are
// the curve's value plus the axe's bonus of 3 HP and 7 attack.
class AddHero : public PartyTest {
 protected:
  void SetUp() override {
    PartyTest::SetUp();
    ItemWords stick = item_words();  // item 0, no attack of its own
    ItemWords axe = item_words();     // item 1
    axe[ITEM_WEAPON_ATTACK] = 8;
    axe[ITEM_WEAPON_PICTURE] = 4;
    axe[ITEM_WEAPON_PALETTE] = -1;
    axe[ITEM_STAT_BONUS + 0] = 3;   // HP
    axe[ITEM_STAT_BONUS + 2] = 7;   // Atk
    write_items({stick, axe});
  }
  // weapon(1) names item 1, the axe, counting from 0. A default_level of -1 asks for the party's
  // average level.
  static HeroWords hero(int default_level) {
    HeroWords h;
    h.name("Ann").level(default_level).weapon(1).stat(0, 10, 500).stat(2, 40, 900).sprites(3, 4, 5, 6);
    return h;
  }
};

// A level argument of 0 or more wins, then the definition's level, then the average. The average
// leaves out the hero who is joining: levels 2 and 5 give 3.5, rounded to 4, while counting the
// newcomer as level 0 would give 2.
TEST_F(AddHero, LevelComesFromTheArgumentTheDefinitionOrThePartyAverage) {
  struct Case {
    const char* name;
    int default_level, level_argument;
    int party_level_a, party_level_b;  // heroes in slots 1 and 2 (-1: none)
    int want_level, want_hp, want_atk;
  } cases[] = {
      {"the argument", 5, 7, -1, -1, 7, 22 + 3, 61 + 7},
      {"the argument 0", 5, 0, -1, -1, 0, 10 + 3, 40 + 7},
      {"the default", 5, -1, -1, -1, 5, 18 + 3, 54 + 7},
      {"the average", -1, -1, 2, 5, 4, 16 + 3, 51 + 7},
      {"the average of nobody", -1, -1, -1, -1, 0, 10 + 3, 40 + 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    party_reset();
    write_heroes({hero(c.default_level), hero(0)});
    int levels[] = {c.party_level_a, c.party_level_b};
    for (int s = 1; s <= 2; ++s) {
      if (levels[s - 1] < 0) continue;
      // Slot value 2 stands for hero 1, the second definition written above.
      party_slots[s] = 2;
      hero_stats[s][STAT_CUR][STAT_LEVEL] = levels[s - 1];
    }
    add_hero(1, 0, c.level_argument);
    EXPECT_EQ(party_slots[0], 1);
    EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_LEVEL], c.want_level);
    EXPECT_EQ(hero_stats[0][STAT_MAX][STAT_LEVEL], 0);
    EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_HP], c.want_hp);
    EXPECT_EQ(hero_stats[0][STAT_MAX][STAT_HP], c.want_hp);
    EXPECT_EQ(hero_stats[0][STAT_CUR][2], c.want_atk);
    EXPECT_EQ(hero_stats[0][STAT_MAX][2], c.want_atk);
    EXPECT_EQ(hero_stats[0][STAT_MAX][3], 0);
    EXPECT_EQ(hero_exp[0][0], 0);
    // The second experience word depends on the level reached, so it must be set after the level
    // is settled.
    EXPECT_EQ(hero_exp[0][1], c.want_level == 0 ? 30 : c.want_level == 4 ? 89 : c.want_level == 5 ? 112 : 172);
  }
}

TEST_F(AddHero, WeaponSpritesNameAndLockComeFromTheDefinition) {
  write_heroes({hero(2).bits(0, 0x1234).bits(2, -1)});
  // Old data is planted in slot 6 to show what joining clears: the lock, the equipment and the
  // learnt spells.
  hero_locks[0] = 1 << 6;
  hero_equipment[6][3] = 9;
  hero_bits[6][4] = 77;
  learnt_spells[6 * 6 + 2] = 5;
  add_hero(1, 6, -1);
  EXPECT_EQ(hero_names[6], "Ann");
  // Equipment is stored as the item's number plus one, so the axe, item 1, is 2 and an empty place
  // is 0.
  const int equipment[] = {2, 0, 0, 0, 0};
  for (int e = 0; e < 5; ++e) EXPECT_EQ(hero_equipment[6][e], equipment[e]) << e;
  // The weapon shares one stat between two values: its picture in the current column and its
  // palette in the maximum column. The hero's own sprites and palettes below use the two columns
  // in a similar way.
  EXPECT_EQ(hero_stats[6][STAT_CUR][STAT_WEAPON_PIC], 4);
  EXPECT_EQ(hero_stats[6][STAT_MAX][STAT_WEAPON_PIC], -1);
  EXPECT_EQ(hero_stats[6][STAT_CUR][STAT_SPRITE], 3);
  EXPECT_EQ(hero_stats[6][STAT_MAX][STAT_SPRITE], 5);
  EXPECT_EQ(hero_stats[6][STAT_CUR][STAT_PALETTE], 4);
  EXPECT_EQ(hero_stats[6][STAT_MAX][STAT_PALETTE], 6);
  EXPECT_EQ(hero_stats[6][STAT_CUR][STAT_DEFAULT_WEAPON], 2);
  EXPECT_EQ(hero_bits[6][0], 0x1234);
  EXPECT_EQ(hero_bits[6][2], -1);
  EXPECT_EQ(hero_bits[6][4], 77) << "words past the definition's three stay";
  EXPECT_EQ(hero_locks[0], 0) << "a hero joins unlocked";
  EXPECT_EQ(learnt_spells[6 * 6 + 2], 0);
  const int mp[] = {2, 1, 0, 0, 0, 0, 0, 0};  // level 2
  for (int k = 0; k < 8; ++k) EXPECT_EQ(level_mp[6][k], mp[k]) << k;
}

// The menu starts with the weapon's attack, or 1 if it has none. Spell list i follows as -1 - i,
// then -10 for items, then zeros. Unnamed lists leave no gap, and the order is by list number, not
// by the order of naming. A weapon, four lists and items fill all six entries.
TEST_F(AddHero, BattleMenuHasTheWeaponTheNamedListsAndItems) {
  struct Case {
    const char* name;
    int weapon;
    std::vector<int> named_lists;
    int want[6];
  } cases[] = {
      {"no lists, a weapon without attack", 0, {}, {1, -10, 0, 0, 0, 0}},
      {"lists 0 and 2", 1, {0, 2}, {8, -1, -3, -10, 0, 0}},
      {"all four lists", 1, {3, 1, 0, 2}, {8, -1, -2, -3, -4, -10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeroWords h = hero(0).weapon(c.weapon);
    for (int i : c.named_lists) h.list(i, "List");
    write_heroes({h});
    // 99 is no expected entry, so unused places must really be written as 0.
    std::fill_n(battle_menus[0], 6, 99);
    add_hero(1, 0, -1);
    for (int e = 0; e < 6; ++e) EXPECT_EQ(battle_menus[0][e], c.want[e]) << e;
  }
}

// The learn level is stored plus one, with 0 for never. At level 3 a stored 4 is known, since 4 -
// 1 = 3, and a stored 5 is not. Entries whose attack is 0 or negative stay empty whatever their
// level.
TEST_F(AddHero, SpellsAreKnownFromTheLevelBeforeTheirLearnLevel) {
  HeroWords h = hero(3);
  h.spell(0, 0, 5, 1);    // learnt at level 0
  h.spell(0, 1, 6, 0);    // never learnt by level
  h.spell(1, 5, 7, 4);    // learnt at level 3
  h.spell(3, 23, 8, 5);   // learnt at level 4
  h.spell(2, 0, 0, 1);    // no attack
  h.spell(2, 1, -3, 1);   // not an attack
  write_heroes({h});
  spell_lists[0][3][10] = 4;  // an old entry goes
  add_hero(1, 0, -1);
  EXPECT_EQ(spell_lists[0][0][0], 5);
  EXPECT_EQ(spell_lists[0][0][1], 0);
  EXPECT_EQ(spell_lists[0][1][5], 7);
  EXPECT_EQ(spell_lists[0][3][23], 0);
  EXPECT_EQ(spell_lists[0][2][0], 0);
  EXPECT_EQ(spell_lists[0][2][1], 0);
  EXPECT_EQ(spell_lists[0][3][10], 0);
}

// With two definitions, add_hero accepts 1 and 2, the hero's number plus one, and slots 0 to 40.
// Anything else is logged and leaves the slot and its name as they were.
TEST_F(AddHero, HeroesOutsideThePackageAndSlotsOutsideThePartyAreRefused) {
  write_heroes({hero(2), hero(2)});  // heroes 0 and 1
  for (int slot : {-1, 41}) {
    LogCapture log;
    add_hero(1, slot, -1);
    EXPECT_TRUE(log.contains("add_hero")) << slot;
  }
  for (int h : {0, -4, 3, 61}) {
    // A new capture for each hero keeps an earlier message from satisfying this check.
    LogCapture log;
    add_hero(h, 0, -1);
    EXPECT_EQ(party_slots[0], 0) << h;
    EXPECT_EQ(hero_names[0], "") << h;
    EXPECT_TRUE(log.contains("add_hero: no hero")) << h;
  }
  add_hero(2, 0, -1);
  EXPECT_EQ(party_slots[0], 2);
}

TEST_F(AddHero, SwapMovesEverythingAndTheLock) {
  write_heroes({hero(2), HeroWords().name("Bo").level(9).weapon(0)});
  add_hero(1, 0, -1);
  add_hero(2, 20, -1);
  // Set after add_hero, which would clear the lock again.
  hero_locks[0] = 1;  // slot 0 locked
  hero_exp[0][0] = 11;
  learnt_spells[0] = 3;
  swap_party_slots(0, 20);
  EXPECT_EQ(party_slots[0], 2);
  EXPECT_EQ(party_slots[20], 1);
  EXPECT_EQ(hero_names[0], "Bo");
  EXPECT_EQ(hero_names[20], "Ann");
  EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_LEVEL], 9);
  EXPECT_EQ(hero_stats[20][STAT_CUR][STAT_LEVEL], 2);
  EXPECT_EQ(hero_equipment[20][0], 2);
  EXPECT_EQ(battle_menus[20][0], 8);
  EXPECT_EQ(level_mp[0][3], 1) << "level 9: 4, 3, 2, 1";
  EXPECT_EQ(hero_exp[20][0], 11);
  EXPECT_EQ(learnt_spells[20 * 6], 3);
  EXPECT_EQ(learnt_spells[0], 0);
  EXPECT_EQ(hero_locks[0], 0);
  // Locks are packed 16 slots to a word: slot 20 is word 1, bit 20 - 16 = 4.
  EXPECT_EQ(hero_locks[1], 1 << 4) << "the lock moved with its hero to slot 20";

  LogCapture log;
  swap_party_slots(0, 41);
  EXPECT_EQ(party_slots[0], 2);
  EXPECT_TRUE(log.contains("swap_party_slots"));
}

// The hero is moved, not copied: slot 12 is empty afterwards and the name arrives in slot 0 with
// the hero.
TEST_F(AddHero, FillEmptyPartyMovesTheFirstHeroIntoTheFirstEmptyActiveSlot) {
  write_heroes({hero(2)});
  add_hero(1, 12, -1);
  fill_empty_party();
  EXPECT_EQ(party_slots[0], 1);
  EXPECT_EQ(party_slots[12], 0);
  EXPECT_EQ(hero_names[0], "Ann");
  party_slots[1] = party_slots[2] = party_slots[3] = 1;
  fill_empty_party();  // no empty active slot
  EXPECT_EQ(party_slots[0], 1);
}

// Full HP at level 2 is 13 from the curve plus 3 from the axe. MP goes from -1 to its maximum of
// 0, and the level MP is worked out again from the level.
TEST_F(AddHero, RestoreHealsTheActivePartyAndTheDeadWhenTheGameAllows) {
  write_heroes({hero(2)});
  for (int s : {0, 1, 5}) add_hero(1, s, -1);
  for (int s : {0, 1, 5}) {
    hero_stats[s][STAT_CUR][STAT_HP] = s == 1 ? 0 : 2;
    hero_stats[s][STAT_CUR][STAT_MP] = -1;
    level_mp[s][0] = 0;
  }
  // The option is tested while set first, so slot 1 is still dead when the second call, with the
  // option off, heals it.
  gen[GEN_OPTION_BITS] = 1 << OPT_HEAL_SKIPS_DEAD;
  restore_party_stats();
  EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_HP], 13 + 3);
  EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_MP], 0);
  EXPECT_EQ(level_mp[0][0], 2);
  EXPECT_EQ(hero_stats[1][STAT_CUR][STAT_HP], 0) << "the dead stay dead";
  EXPECT_EQ(level_mp[1][0], 0);
  EXPECT_EQ(hero_stats[5][STAT_CUR][STAT_HP], 2) << "reserve heroes are not healed";
  gen[GEN_OPTION_BITS] = 0;
  restore_party_stats();
  EXPECT_EQ(hero_stats[1][STAT_CUR][STAT_HP], 13 + 3);
}

// The start tile gives x = 3 * 20 = 60 and y = 7 * 20 = 140. The old speed of 10 shows that every
// active rank goes back to 4.
TEST_F(AddHero, ResetPartyPositionsPutsTheTrailOnTheStartTile) {
  gen[GEN_START_MONEY] = 250;
  gen[GEN_START_X] = 3;
  gen[GEN_START_Y] = 7;
  caterpillar_dir[9] = 1;
  hero_speed[2] = 10;
  reset_party_positions();
  EXPECT_EQ(gold, 250);
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(caterpillar_x[i], 60) << i;
    EXPECT_EQ(caterpillar_y[i], 140) << i;
    EXPECT_EQ(caterpillar_dir[i], 2) << i;
  }
  for (int r = 0; r < 4; ++r) EXPECT_EQ(hero_speed[r], 4) << r;
}

}  // namespace
