/*
 * Lowers a cost by a percentage: 50 at 20 gives 50 - floor(50 / 5) = 40.
 */
#include <cmath>

#include "battle/battle.h"

int reduce_attack_cost(int cost, int percentage) {
  if (percentage <= 0) return cost;
  double divisor = 100.0 / percentage;
  return cost - static_cast<int>(std::floor(cost / divisor));
}
