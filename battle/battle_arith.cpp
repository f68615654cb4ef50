/*
 * Brings 64-bit and real results into the int range. The quotient goes through held_int, real
 * values through held_to_int, and random_below scales one draw.
 */
#include "battle/battle_arith.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include "data/util.h"

// A float expression evaluated in a wider type would round differently.
static_assert(FLT_EVAL_METHOD == 0, "battle arithmetic needs float evaluated as float");

namespace {

// NaN and the limits are dealt with before the cast, which is undefined for a double outside the
// int range.
int held_to_int(double value) {
  if (std::isnan(value)) return 0;
  if (value <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

}  // namespace

int held_int(int64_t value) {
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

int quotient_even(int64_t num, int64_t den) { return held_int(div_round_even(num, den)); }

// Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
int round_even(double value) { return held_to_int(std::nearbyint(value)); }

int floor_int(double value) { return held_to_int(std::floor(value)); }

int random_below(int n) { return floor_int(random_unit() * n); }
