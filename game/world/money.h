// The party's money.
#pragma once

// The party's money never leaves 0..MONEY_LIMIT.
constexpr int MONEY_LIMIT = 2000000000;

extern int gold;

// Start-up, leaving a package, tests: no money.
void money_reset();
