// The sell screen of a shop: the inventory in three columns, what the item
// under the cursor is worth here, and the party's money (its rules:
// menus/shop_selling.h).
#pragma once

#include "menus/shop_stock.h"

void shop_sell_screen(int shop, const ShopDef& def);
