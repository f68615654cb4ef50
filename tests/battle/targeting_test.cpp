// Which slots an attack may target, the slot each preference picks, and the
// targets an attacker fills in by itself.
#include "battle/targeting.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "battle/action_queue.h"
#include "battle/battle_state.h"
#include "data/attacks.h"
#include "tests/battle/fighters.h"
#include "tests/support/data/scripted_draws.h"
#include "tests/support/test_support.h"

namespace {

// Heroes 0 and 2 alive, hero 1 dead, party slot 3 empty; enemies 4, 5 and 7.
class Targeting : public ::testing::Test {
 protected:
  GameStateGuard guard;
  Fighters f;
  void SetUp() override {
    f.hero(0);
    // HP 0 makes hero 1 dead but still in the party, unlike the empty slot 3. The classes that
    // take in the dead need that difference.
    f.hero(1, 0);
    f.hero(2);
    f.enemy(4, 20, 60);
    f.enemy(5, 60, 100);
    f.enemy(7, 100, 80);
  }
  static AttackData attack(int target_class, int setting = 0, int preference = 0) {
    AttackData a;
    a.TargetClass = target_class;
    a.TargetSetting = setting;
    a.PreferTarget = preference;
    return a;
  }
  // Gives the valid set as twelve digits, one per slot from 0 at the left: heroes are digits 0 to
  // 3, enemies start at digit 4.
  std::string valid(int attacker, const AttackData& a) {
    int set[FIGHTER_SLOTS];
    valid_targets(set, attacker, a, f.c);
    return set_text(set);
  }
};

TEST_F(Targeting, EachClassGivesItsSlots) {
  Combatant& h = f.c[0];
  h.last_hurt_by = 5;
  h.hurt_by[4] = h.hurt_by[6] = -1;  // 6 is not in play
  h.attacked[7] = -1;
  h.stored_targets[5] = -1;
  h.last_healed_by = 2;
  h.healed_by[2] = -1;
  f.c[4].last_hurt_by = -1;
  // Sides are relative to the attacker: class 0 gives hero 0 the enemies 4, 5 and 7, but gives
  // enemy 4 the living heroes 0 and 2. Classes 6 to 9, 11 and 12 read the attacker's own records
  // set above, so enemy 4, with last_hurt_by at -1, gets nothing from class 6.
  struct Case {
    int attacker, target_class;
    const char* expect;
  } cases[] = {
      {0, 0, "000011010000"},  {4, 0, "101000000000"},  {0, 1, "101000000000"},  {5, 1, "000011010000"},
      {0, 2, "100000000000"},  {0, 3, "101011010000"},  {0, 4, "111000000000"},  {4, 4, "000011010000"},
      {0, 5, "001000000000"},  {0, 6, "000001000000"},  {4, 6, "000000000000"},  {0, 7, "000010000000"},
      {0, 8, "000000010000"},  {0, 9, "000001000000"},  {0, 10, "010000000000"}, {4, 10, "000000000000"},
      {0, 11, "001000000000"}, {0, 12, "001000000000"}, {0, 13, "000000000000"},
  };
  for (const Case& k : cases)
    EXPECT_EQ(valid(k.attacker, attack(k.target_class)), k.expect) << "class " << k.target_class << " of "
                                                                     << k.attacker;
  EXPECT_EQ(count_living_battle_heroes(f.c), 2);
}

TEST_F(Targeting, ExclusionBitsAndUntargetableFlags) {
  AttackData a = attack(3);
  // The exclusion flags run by slot within a side: 37 is the first enemy slot, 45 the first hero
  // slot. They belong to the attack, while the untargetable flags belong to the target and depend
  // on the attacker's side.
  a.Flags[37] = a.Flags[47] = -1;  // enemy slot 4, hero slot 2
  EXPECT_EQ(valid(0, a), "100001010000");
  f.c[5].untargetable_by_heroes = -1;
  f.c[2].untargetable_by_enemies = -1;
  EXPECT_EQ(valid(0, attack(3)), "101010010000");
  EXPECT_EQ(valid(4, attack(3)), "100011010000");
  f.c[0].untargetable_by_heroes = -1;
  EXPECT_EQ(valid(0, attack(2)), "100000000000") << "self is not held back by the flags";
  a = attack(2);
  a.Flags[45] = -1;
  EXPECT_EQ(valid(0, a), "000000000000") << "but by the exclusion of its own slot";
}

// The reverse of set_text. The string must have a digit for each slot, since the loop reads
// FIGHTER_SLOTS characters without looking for the end.
std::vector<int> set_of(const char* digits) {
  std::vector<int> set(FIGHTER_SLOTS);
  for (int i = 0; i < FIGHTER_SLOTS; ++i) set[i] = digits[i] == '1';
  return set;
}

TEST_F(Targeting, EachPreferencePicksItsSlot) {
  // From hero 0's bottom centre: enemy 7 is closest, 4 farthest; 8 stands on 7.
  f.enemy(8, 100, 80);
  const int atk = 2, def = 4;
  f.c[4].stat_cur[atk] = 9, f.c[5].stat_cur[atk] = 3, f.c[7].stat_cur[atk] = 5;
  f.c[4].stat_cur[15] = 1, f.c[5].stat_cur[15] = 7, f.c[7].stat_cur[15] = 2;
  // The search for the weakest starts from 32767 and needs a smaller value, so with all three at
  // that value nobody wins and the lowest valid slot, 4, is taken.
  for (int s : {4, 5, 7}) f.c[s].stat_cur[def] = 32767;
  f.c[4].stat_cur[0] = 5;                            // 5000 per 10000
  f.c[5].stat_cur[0] = 3, f.c[5].stat_max[0] = 4;    // 7500
  f.c[7].stat_cur[0] = 1, f.c[7].stat_max[0] = 0;    // no ratio
  // The largest double below 1. Times 12 it must still fall in slot 11, not in a twelfth that does
  // not exist.
  const double top = std::nextafter(1.0, 0.0);
  // Random picks take floor(draw x 12) as a slot and draw again while it is not valid: 0.0, 0.5
  // and 0.6 give 0, 6 and then 7. stat_word is one more than the stat's index, as in atk + 1; at 0
  // the attack's target_stat is used, and 40 is held to 15, where enemy 5 has the highest value,
  // 7.
  struct Case {
    const char* what;
    int attacker, target_class, setting, preference, stat_word, target_stat;
    const char* set;
    std::vector<double> draws;
    int expect;
  } cases[] = {
      {"hero default: first", 0, 0, 0, 0, 0, 0, "000011010000", {}, 4},
      {"hero roulette default: random", 0, 0, 3, 0, 0, 0, "000011010000", {0.0, 0.5, 0.6}, 7},
      {"enemy default: random", 4, 0, 0, 0, 0, 0, "101000000000", {0.9, 0.2}, 2},
      {"first from the enemies for anyone", 0, 3, 0, 1, 0, 0, "101011010000", {}, 4},
      {"first falls back to a hero", 0, 3, 0, 1, 0, 0, "101000000000", {}, 0},
      {"closest", 0, 0, 0, 2, 0, 0, "000011010000", {}, 7},
      {"closest tie: lowest slot", 0, 0, 0, 2, 0, 0, "000000011000", {}, 7},
      {"farthest", 0, 0, 0, 3, 0, 0, "000011010000", {}, 4},
      {"random's highest draw", 0, 0, 0, 4, 0, 0, "000000000001", {top}, 11},
      {"weakest by the preference stat", 0, 0, 0, 5, atk + 1, 0, "000011010000", {}, 5},
      {"weakest: nothing below 32767", 0, 0, 0, 5, def + 1, 0, "000011010000", {}, 4},
      {"strongest, stat held to 15", 0, 0, 0, 6, 0, 40, "000011010000", {}, 5},
      {"weakest ratio, maximum 0 left out", 0, 0, 0, 7, 0, 0, "000001010000", {}, 5},
      {"strongest ratio", 0, 0, 0, 8, 0, 0, "000011010000", {}, 5},
      {"unknown preference: lowest", 0, 0, 0, 9, 0, 0, "000011010000", {}, 4},
      {"nothing valid", 0, 0, 0, 1, 0, 0, "000000000000", {}, -1},
  };
  for (const Case& k : cases) {
    AttackData a = attack(k.target_class, k.setting, k.preference);
    a.PreferTargetStat = k.stat_word;
    a.TargetStat = k.target_stat;
    ScriptedDraws draws(k.draws);
    EXPECT_EQ(pick_target(set_of(k.set).data(), k.attacker, a, f.c), k.expect) << k.what;
  }
}

TEST_F(Targeting, RandomGivesUpAfterAThousandDraws) {
  // The limit keeps an unlucky or impossible draw from hanging the battle. After it the lowest
  // valid slot, 4, is returned.
  ScriptedDraws draws(std::vector<double>(1000, 0.0));  // slot 0 every time, never valid
  EXPECT_EQ(pick_target(set_of("000011010000").data(), 4, attack(1, 0, 4), f.c), 4);
}

TEST_F(Targeting, DistanceIsSquaredInSixtyFourBits) {
  Combatant& far = f.enemy(9, 240 - 50000, 82);  // hero 0's size, 50000 to its left
  far.w = 32;
  far.h = 40;
  // With equal sizes and heights the distance lies along x alone. 50000 squared is 2,500,000,000,
  // already past the largest 32-bit int.
  EXPECT_EQ(target_distance(0, 9, f.c), int64_t{50000} * 50000);
  // The two ends of the int range are about 2^32 apart, and the square of that does not fit in 64
  // signed bits even for one axis, so the result is held to the maximum.
  f.enemy(9, std::numeric_limits<int>::min(), std::numeric_limits<int>::min());
  f.c[0].x = f.c[0].y = std::numeric_limits<int>::max();
  EXPECT_EQ(target_distance(0, 9, f.c), std::numeric_limits<int64_t>::max());
}

TEST_F(Targeting, AutotargetFillsBySettingAndQueues) {
  // Setting 2 draws to choose between one target and all: 0.32 spreads, 0.33 does not. Setting 5
  // fills nothing, so the list must start with -1 even though the case before left slot 4 there.
  struct Case {
    int setting;
    std::vector<double> draws;
    std::vector<int> expect;
  } cases[] = {
      {0, {}, {4, -1}},          {1, {}, {4, 5, 7, -1}},    {2, {0.32}, {4, 5, 7, -1}}, {2, {0.33}, {4, -1}},
      {3, {}, {4, -1}},          {4, {}, {4, -1}},          {5, {}, {-1}},
  };
  for (const Case& k : cases) {
    // Empties the queue so that each case finds its own action in entry 0. The queue holds the
    // attack's index, one less than queued_attack: 3 becomes 2.
    action_queue_reset();
    f.c[0].queued_attack = 3;
    ScriptedDraws draws(k.draws);
    autotarget(0, attack(0, k.setting, 1), f.c);
    for (size_t i = 0; i < k.expect.size(); ++i) EXPECT_EQ(f.c[0].targets[i], k.expect[i]) << k.setting << " " << i;
    EXPECT_EQ(action_queue[0].attack, 2) << k.setting;
    EXPECT_EQ(action_queue[0].attacker, 0);
    EXPECT_EQ(action_queue[0].targets[0], k.expect[0]);
  }
}

TEST_F(Targeting, ThePointerMovesToTheNearestSlotThatWay) {
  BattleState state;
  f.enemy(9, 2000, 60);  // too far to step to
  for (int s : {4, 5, 7, 9}) state.targetable[s] = 1;
  state.target_cursor = 4;
  state.spread_mode = 1;
  // The first two arguments are the direction and the axis, 0 for x and 1 for y. From slot 4 at x
  // 20, slot 5 at 60 is nearer than slot 7 at 100, so the pointer passes through 5 first.
  move_target_cursor(1, 0, f.c, state, -1);
  EXPECT_EQ(state.target_cursor, 5);
  move_target_cursor(1, 0, f.c, state, -1);
  EXPECT_EQ(state.target_cursor, 7);
  move_target_cursor(1, 0, f.c, state, -1);
  EXPECT_EQ(state.target_cursor, 7) << "slot 9 lies 1900 pixels on";
  EXPECT_EQ(state.spread_mode, 1);
  // Up from slot 7 at y 80 there are slots 4 and 9, both at y 60. Slot 9 is too far off to the
  // side, so slot 4 is taken.
  move_target_cursor(-1, 1, f.c, state, 0);
  EXPECT_EQ(state.target_cursor, 4);
  move_target_cursor(-1, 1, f.c, state, 0);
  EXPECT_EQ(set_text(state.selected), "000000000000") << "up past the last does not widen";
  // Nothing lies left of slot 4, and with a last argument of -1 and spread_mode 1 this step
  // selects all the targetable slots, the distant 9 among them. Running out on the right with the
  // same arguments did not.
  move_target_cursor(-1, 0, f.c, state, -1);
  EXPECT_EQ(set_text(state.selected), "000011010100") << "left past the last selects all";
  EXPECT_EQ(state.spread_mode, 2);
}

}  // namespace
