/*
 * Checks reduce_attack_cost against a table of costs and percentages; zero or negative percentages
 * must leave the cost unchanged.
 */
#include "battle/battle.h"

#include <gtest/gtest.h>

TEST(AttackCost, ReducedByThePercentageStat) {
  struct Case { int cost, pct, want; } cases[] = {
      {10, 0, 10}, {10, -5, 10}, {10, 50, 5}, {10, 25, 8}, {7, 30, 5}, {100, 100, 0}, {0, 40, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(reduce_attack_cost(c.cost, c.pct), c.want) << c.cost << " " << c.pct;
}
