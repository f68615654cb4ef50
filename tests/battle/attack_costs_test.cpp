// What an attack costs, whether a combatant can use it now, and the items a
// hero may use in battle.
#include "battle/attack_costs.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/attacks.h"
#include "data/binsize.h"
#include "data/bitset.h"
#include "game/world/party.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/data/party_fixture.h"
#include "tests/support/world/inventory_fixture.h"

namespace {

TEST(AttackCost, ReducedByThePercentageStat) {
  // The reduction is rounded down before it is subtracted, so a fraction leaves the cost higher:
  // 25 percent of 10 is 2.5, taken as 2, which gives 8. For -10 the reduction is -3, and -10 + 3
  // is -7.
  struct Case { int cost, pct, want; } cases[] = {
      {10, 0, 10}, {10, -5, 10}, {10, 50, 5}, {10, 25, 8}, {7, 30, 5}, {7, 100, 0}, {7, 0, 7}, {0, 40, 0},
      {25, 44, 14},   // 25 x 44 / 100 is 11 exactly; 25 / (100 / 44) in doubles falls short
      {10, 200, 0},   // a Focus above 100 costs nothing, not -10
      {-10, 25, -7},  // floor(-2.5) is -3
  };
  for (const Case& c : cases) EXPECT_EQ(reduce_attack_cost(c.cost, c.pct), c.want) << c.cost << " " << c.pct;
}

class Affordable : public PartyTest {
 protected:
  Combatant fighters[FIGHTER_SLOTS];
  AttackData attack;
  void SetUp() override {
    PartyTest::SetUp();
    // Stat 15 stands at its maximum so that nobody counts as muted until a test lowers it.
    for (Combatant& c : fighters) c.stat_cur[15] = c.stat_max[15] = 1000;
    fighters[1].stat_cur[STAT_MP] = 10;
    fighters[6].stat_cur[STAT_MP] = 10;
    attack.MPCost = 10;
  }
};

TEST_F(Affordable, MuteMpLevelMpAndItems) {
  EXPECT_TRUE(attack_affordable(attack, 1, 0, 0, fighters));
  attack.MPCost = 11;
  EXPECT_FALSE(attack_affordable(attack, 1, 0, 0, fighters));
  fighters[1].stat_cur[10] = 10;  // Focus 10%: 11 - 1
  EXPECT_TRUE(attack_affordable(attack, 1, 0, 0, fighters));
  attack.Flags[64] = -1;  // blocked while muted
  // A single point under the maximum of 1000 is enough to count as muted.
  fighters[1].stat_cur[15] = 999;
  EXPECT_FALSE(attack_affordable(attack, 1, 0, 0, fighters));
  // Fighter 1 stays muted from here on, so the flag has to go or it would decide the checks that
  // follow.
  attack.Flags[64] = 0;

  // With no MP cost left, only the uses per level can refuse the attack.
  attack.MPCost = 0;
  level_mp[1][3] = 0;
  EXPECT_FALSE(attack_affordable(attack, 1, 1, 3, fighters)) << "no use of level 3 left";
  EXPECT_TRUE(attack_affordable(attack, 1, 0, 3, fighters)) << "a list that costs MP";
  EXPECT_TRUE(attack_affordable(attack, 6, 1, 3, fighters)) << "an enemy has no level MP";
  level_mp[1][3] = 1;
  EXPECT_TRUE(attack_affordable(attack, 1, 1, 3, fighters));

  attack.ItemCosts[1] = {HERB, 2};
  // The cost names an item by its number plus one while the inventory holds the plain number,
  // hence HERB - 1. One is held and two are needed.
  inventory[0] = {-1, HERB - 1, 1};
  EXPECT_FALSE(attack_affordable(attack, 1, 0, 0, fighters));
  EXPECT_TRUE(attack_affordable(attack, 6, 0, 0, fighters)) << "enemies need no items";
  inventory[0].num = 2;
  EXPECT_TRUE(attack_affordable(attack, 1, 0, 0, fighters));

  LogCapture log;
  // Level 8 and slot 12 are each one past the end; both must be refused and logged.
  EXPECT_FALSE(attack_affordable(attack, 1, 1, 8, fighters));
  EXPECT_FALSE(attack_affordable(attack, 12, 0, 0, fighters));
  EXPECT_TRUE(log.contains("attack_affordable: bad spell level 8"));
  EXPECT_TRUE(log.contains("attack_affordable: bad slot 12"));
}

// Items: 0 nothing in battle, 1 attack 0, 2 attack 1 (costs 5 MP, checked for
// items), 3 attack 2 (costs 5 MP, not checked).
TEST_F(Affordable, UsableItemsNeedABattleAttackAndItsCostWhereChecked) {
  // The item word holds the attack number plus one, so 0 can mean no battle attack.
  ItemWords none = item_words(), plain = item_words(), checked = item_words(), unchecked = item_words();
  plain[ITEM_BATTLE_ATTACK] = 1;
  checked[ITEM_BATTLE_ATTACK] = 2;
  unchecked[ITEM_BATTLE_ATTACK] = 3;
  write_items({none, plain, checked, unchecked});
  setbinsize(0, curbinsize(0));
  std::vector<int> words(attack_array_size(), 0);
  // One word array is changed between the saves, so their order matters: attack 0 is saved free,
  // attack 2 with the cost alone, and attack 1 last, with the cost and the bit that has it
  // checked.
  saveattackdata(words, 0);
  words[8] = 5;
  saveattackdata(words, 2);
  words[66] = 1;  // bit 16 of the set at word 65
  saveattackdata(words, 1);
  gen[GEN_LAST_ATTACK] = 2;
  // One MP short of the 5 that attacks 1 and 2 cost.
  fighters[2].stat_cur[STAT_MP] = 4;
  for (int s = 0; s < 4; ++s) inventory[s] = {-1, s, 1};
  inventory[7] = {-1, 1, 1};
  int bits[USABLE_ITEM_WORDS];
  build_usable_items(bits, fighters, 2);
  std::string got;
  for (int s = 0; s < 8; ++s) got += std::to_string(readbit(bits, 0, s));
  // Slot 2 fails on its MP, slot 3 passes because its cost is not checked, and the empty slots 4
  // to 6 stay clear before the plain item in slot 7.
  EXPECT_EQ(got, "01010001");
  fighters[2].stat_cur[STAT_MP] = 5;
  build_usable_items(bits, fighters, 2);
  EXPECT_EQ(readbit(bits, 0, 2), 1);
}

}  // namespace
