// The stock still left of each thing of each shop, kept for the whole game and
// saved with it.
#pragma once

constexpr int SHOP_COUNT = 100;  // shops 0..99
constexpr int SHOP_THINGS = 50;  // things 0..49 per shop

// Stock + 1 of shop s, thing t: 0 not yet taken from the shop's thing, 1 sold
// out, -1 unlimited.
extern int shop_stock[SHOP_COUNT][SHOP_THINGS];

// New game, leaving a package, tests: every entry unset.
void shop_stock_reset();
