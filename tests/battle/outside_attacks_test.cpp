// What an attack that a hero uses outside battle does: the hit, through the
// battle's resolution.
#include "battle/outside_attacks.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/world/combatant.h"
#include "game/world/party.h"
#include "data/attacks.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/data/scripted_draws.h"
#include "tests/support/world/inventory_fixture.h"

namespace {

// Averaging over nobody used to divide by zero.
TEST_F(OutsideAttacks, AnItemWithNoActiveHeroActsWithNoStats) {
  for (int s = 0; s < 4; ++s) party_slots[s] = 0;
  Combatant who;
  outside_attacker_stats(-1, who);
  for (int k = 0; k < 12; ++k) {
    EXPECT_EQ(who.stat_cur[k], 0) << k;
    EXPECT_EQ(who.stat_max[k], 0) << k;
  }
  {
    ScriptedDraws draws{0.5};  // the random spread of a hit of 0
    apply_attack_outside_battle(-1, 20, 2, 0);
  }
  EXPECT_EQ(hero_stats[20][STAT_CUR][STAT_HP], 4) << "the least a hit does";
}

TEST_F(OutsideAttacks, TheHitsStatChangesAreForGood) {
  hero_stats[0][STAT_CUR][4] = 6;  // lowered below its maximum
  hero_stats[0][STAT_MAX][4] = 9;
  hero_stats[0][STAT_MAX][STAT_HP] = 8;
  {
    ScriptedDraws draws{0.5};
    apply_attack_outside_battle(0, 0, 2, 0);
  }
  EXPECT_EQ(hero_stats[0][STAT_MAX][4], 6) << "the maximum takes the current value";
  EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_HP], 4);
  EXPECT_EQ(hero_stats[0][STAT_MAX][STAT_HP], 8) << "HP keeps its own maximum";
  LogCapture log;
  apply_attack_outside_battle(0, 41, 2, 0);
  apply_attack_outside_battle(-2, 0, 2, 0);
  EXPECT_TRUE(log.contains("apply_attack_outside_battle: bad party slot 41"));
  EXPECT_TRUE(log.contains("apply_attack_outside_battle: bad party slot -2"));
}

// A cure of 100 (equation 3, base 100) from an item: HP stops at the maximum,
// another stat passes it and keeps the new value as its maximum.
TEST_F(OutsideAttacks, ACureStopsAtTheMaximumHPAndRaisesOtherStatsForGood) {
  std::vector<int> cure(40, 0);
  cure[5] = 3;
  cure[7] = 5;
  cure[20] = 1;  // bit 0: cures
  saveoldattackdata(cure, 2);
  hero_stats[0][STAT_MAX][STAT_HP] = 8;
  {
    ScriptedDraws draws{0.5};  // 100 - 20 + floor(0.5 x 40)
    apply_attack_outside_battle(-1, 0, 2, 0);
  }
  EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_HP], 8);
  cure[18] = 2;  // Atk
  saveoldattackdata(cure, 2);
  hero_stats[0][STAT_CUR][2] = hero_stats[0][STAT_MAX][2] = 6;
  {
    ScriptedDraws draws{0.5};
    apply_attack_outside_battle(-1, 0, 2, 0);
  }
  EXPECT_EQ(hero_stats[0][STAT_CUR][2], 106);
  EXPECT_EQ(hero_stats[0][STAT_MAX][2], 106);
}

}  // namespace
