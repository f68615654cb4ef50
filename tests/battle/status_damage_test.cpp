// A dose of poison or regeneration.
#include "battle/status_damage.h"

#include <gtest/gtest.h>

#include "data/general_data.h"
#include "tests/support/test_support.h"

namespace {

TEST(StatusDamage, PoisonCappedRegenHeldToTheLargerOfHpAndMaximum) {
  GameStateGuard guard;
  gen[GEN_DAMAGE_DISPLAY_TICKS] = 25;
  gen[GEN_DAMAGE_CAP] = 20;
  Combatant c[FIGHTER_SLOTS];
  c[5].x = 40, c[5].w = 34, c[5].y = 60, c[5].h = 34;
  c[5].stat_max[0] = 100;
  struct Case { int hp, amount, want; const char* text; } cases[] = {
      {50, 30, 30, "20"},     // the cap holds poison
      {15, 20, 0, "20"},      // not below 0
      {90, -50, 100, "+50"},  // regeneration is not capped, stops at the maximum
      {120, -5, 120, "+5"},   // above the maximum already: stays
  };
  for (const Case& k : cases) {
    c[5].stat_cur[0] = k.hp;
    apply_status_damage(k.amount, 5, c);
    EXPECT_EQ(c[5].stat_cur[0], k.want) << k.hp << " " << k.amount;
    EXPECT_EQ(c[5].damage_text.text, k.text);
  }
  EXPECT_EQ(c[5].damage_text.ticks, 25);
  EXPECT_EQ(c[5].damage_text.x, 57);
  EXPECT_EQ(c[5].damage_text.y, 77);
}

}  // namespace
