// The party's money.
#pragma once

// The party's money never leaves 0..MONEY_LIMIT.
constexpr int MONEY_LIMIT = 2000000000;

extern int gold;

// Adds to the money (a negative amount takes), kept within 0..MONEY_LIMIT.
void add_gold(long long amount);

// Start-up, leaving a package, tests: no money.
void money_reset();
