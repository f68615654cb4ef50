// The battle's rounding, its precision and its random draws.
#include "battle/battle_arith.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "data/util.h"
#include "tests/support/data/scripted_draws.h"

namespace {

TEST(BattleArith, RoundsHalvesToEvenAndHoldsToInt) {
  struct Case { double v; int want; } cases[] = {
      {19.5, 20}, {20.5, 20}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {19.4999993, 19}, {0.49999999999999994, 0},
      {1e12, INT_MAX}, {-1e12, INT_MIN}, {NAN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(round_even(c.v), c.want) << c.v;
  EXPECT_EQ(floor_int(-0.5), -1);
  EXPECT_EQ(floor_int(1e12), INT_MAX);
}

// A value held as a 32-bit real: 19.4999993 is 19.5 in float, which rounds to 20.
TEST(BattleArith, AThirtyTwoBitRealRoundsAsFloat) {
  EXPECT_EQ(round_even(19.4999993f), 20);
  EXPECT_EQ(round_even(19.4999993), 19);
  // 6 x 0.8 - 3 x 0.1 is 4.5 in float and 4.5000000000000009 in double.
  float a = 0.8f, d = 0.1f;
  EXPECT_EQ(round_even(6 * a - 3 * d), 4);
  EXPECT_EQ(round_even(6 * 0.8 - 3 * 0.1), 5);
}

TEST(BattleArith, RandomBelowDrawsOnce) {
  ScriptedDraws draws{0.0, 0.999999, 0.5};
  EXPECT_EQ(random_below(3), 0);
  EXPECT_EQ(random_below(3), 2);
  EXPECT_EQ(random_below(500), 250);
}

// A seed gives the same sequence on every library: the generator's output is
// fixed by the language and the conversion to [0, 1) is our own.
TEST(BattleArith, TheSeededSequenceIsPinned) {
  random_seed(1.0);
  double first = random_unit(), second = random_unit();
  EXPECT_EQ(first, 0x1.9e68204abf4cep-1);
  EXPECT_EQ(second, 0x1.22e9e76b94ac6p-1);
}

TEST(BattleArith, ScriptedDrawsFailOnTooManyOrTooFew) {
  EXPECT_NONFATAL_FAILURE(
      {
        ScriptedDraws draws{0.25};
        random_unit();
        random_unit();
      },
      "random draw 2 of only 1 scripted");
  EXPECT_NONFATAL_FAILURE({ ScriptedDraws draws({0.25, 0.5}); random_unit(); }, "only 1 of 2 scripted draws drawn");
}

}  // namespace
