// What an attack that a hero uses outside battle does: the hit, through the
// battle's resolution.
#include "battle/outside_attacks.h"

#include <gtest/gtest.h>

#include "game/world/combatant.h"
#include "game/world/party.h"
#include "tests/support/data/log_capture.h"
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
  apply_attack_outside_battle(-1, 20, 2, 0);
  EXPECT_EQ(hero_stats[20][STAT_CUR][STAT_HP], 5);
}

TEST_F(OutsideAttacks, TheHitsStatChangesAreForGood) {
  hero_stats[0][STAT_CUR][4] = 6;  // lowered below its maximum
  hero_stats[0][STAT_MAX][4] = 9;
  hero_stats[0][STAT_MAX][STAT_HP] = 8;
  apply_attack_outside_battle(0, 0, 2, 0);
  EXPECT_EQ(hero_stats[0][STAT_MAX][4], 6) << "the maximum takes the current value";
  EXPECT_EQ(hero_stats[0][STAT_CUR][STAT_HP], 5);
  EXPECT_EQ(hero_stats[0][STAT_MAX][STAT_HP], 8) << "HP keeps its own maximum";
  LogCapture log;
  apply_attack_outside_battle(0, 41, 2, 0);
  apply_attack_outside_battle(-2, 0, 2, 0);
  EXPECT_TRUE(log.contains("apply_attack_outside_battle: bad party slot 41"));
  EXPECT_TRUE(log.contains("apply_attack_outside_battle: bad party slot -2"));
}

}  // namespace
