/*
 * Clamps the money after a 64-bit addition: 3 gold minus 5 leaves 0.
 */
#include "game/world/money.h"

#include <algorithm>

int gold = 0;

void money_reset() { gold = 0; }

void add_gold(long long amount) { gold = static_cast<int>(std::clamp(gold + amount, 0LL, static_cast<long long>(MONEY_LIMIT))); }
