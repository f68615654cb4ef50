// Selling to a shop: what each inventory slot is worth here and whether it may
// be sold, the line telling it, and the sale itself. The screen around them:
// menus/shop_sell_screen.h.
#pragma once

#include <string>

#include "game/world/inventory.h"
#include "menus/shop_buying.h"

struct ShopSellTexts {
  std::string cannot_sell, worth, trade_for, and_a, and_many, nothing, sold;
};

// The screen shows and sells only the slots the items screen shows, the game's
// inventory (none when the general data makes it negative).
struct ShopSell {
  int shop = 0;
  ShopDef def;
  ShopThings things{};
  ShopSellTexts texts;
  int price[INVENTORY_SLOTS] = {};
  bool blocked[INVENTORY_SLOTS] = {};  // once blocked, blocked until the screen closes
  std::string info;
  ShopAlert alert;
};

// Reads the texts and the things, sets the shop's unset stock and refreshes the table.
void open_shop_sell(ShopSell& s, int shop, const ShopDef& def);
// The price and blocks of every used slot from the items and the shop's things.
void refresh_sell_table(ShopSell& s);
// The line about a slot: "CANNOT SELL", what it is worth and trades for, or
// "Worth Nothing"; empty for an empty slot.
void sell_info(ShopSell& s, int slot);
// The use key on a slot: nothing for an empty slot, the cannot-sell sound for a
// blocked one, else one sold (money, tags, exchange items, stock). True when sold.
bool sell_one(ShopSell& s, int slot);
