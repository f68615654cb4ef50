// The buy and hire screen of a shop: the things on offer on the left, the one
// under the cursor on the right, its price at the bottom (its rules:
// menus/shop_buying.h).
#pragma once

#include "menus/shop_stock.h"

// Mode BUY_ITEMS lists the shop's items, BUY_HEROES its heroes; a shop with
// nothing of the mode listed ends at once.
void shop_buy_screen(int shop, int mode, const ShopDef& def);
