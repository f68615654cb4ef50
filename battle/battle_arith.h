// Battle arithmetic: products and quotients are real and become integers by
// rounding to the nearest, halves to the even neighbour, unless a rule says
// floor. Where a rule holds a value as a 32-bit real the expression is done
// in float (float operands); a product of integers and decimal constants is
// an exact quotient (quotient_even); the rest is double. The battle's files are built
// without floating-point contraction or fast-math, so that a tie stays a tie.
// RND is the program's one generator (random_unit, data/util.h), drawn in the
// order the rules give.
#pragma once

#include <cstdint>

// value rounded to the nearest integer, halves to even; held to the int range (NaN 0).
int round_even(double value);
// num / den as a real, rounded halves to even: exact, for products with decimal
// constants (dmg x 1.8 is dmg x 18 / 10); held to the int range.
int quotient_even(int64_t num, int64_t den);
// value held to the int range.
int held_int(int64_t value);
// floor(value), held to the int range (NaN 0).
int floor_int(double value);
// floor(RND * n): 0..n-1 for n > 0, one draw.
int random_below(int n);
