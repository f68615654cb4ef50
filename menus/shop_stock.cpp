#include "menus/shop_stock.h"

#include <algorithm>

int shop_stock[SHOP_COUNT][SHOP_THINGS] = {};

void shop_stock_reset() { std::fill(&shop_stock[0][0], &shop_stock[0][0] + SHOP_COUNT * SHOP_THINGS, 0); }
