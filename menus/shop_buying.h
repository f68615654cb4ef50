// Buying and hiring in a shop: which of its things are listed and which can be
// had now, what the info panel tells of the thing under the cursor, and the
// purchase itself. The screen around them: menus/shop_buy_screen.h.
#pragma once

#include <string>

#include "menus/shop_stock.h"

constexpr int BUY_ITEMS = 0, BUY_HEROES = 1;  // the screen's modes
constexpr int ALERT_TICKS = 10;

// The screen's texts, read once when it opens.
struct ShopBuyTexts {
  std::string trade_for, refusal, success, in_stock, and_a, and_many, equip, weapon, no_room;
};

// What the info panel shows of one thing.
struct ShopBuyInfo {
  std::string price, price2;        // the price line, split when it is long
  std::string desc1, desc2;
  std::string equip;                // what it equips, or a hero's hit points
  int hero_picture = -1, hero_palette = -1;  // a hireable hero's battle sprite set (-1 none)
  bool show_party = false;          // an item some hero could equip
};

struct ShopAlert {
  std::string text;
  int style = 4;
  int ticks = 0;
};

struct ShopBuy {
  int shop = 0, mode = BUY_ITEMS;
  ShopDef def;
  ShopThings things{};
  ShopBuyTexts texts;
  std::string names[SHOP_THINGS];
  bool hidden[SHOP_THINGS] = {}, blocked[SHOP_THINGS] = {};
  int listed = 0;
  ShopBuyInfo info;
  ShopAlert alert;
};

// Reads the texts, the things and their names, sets the shop's unset stock and
// refreshes the list. A shop outside 0..99 lists nothing.
void open_shop_buy(ShopBuy& b, int shop, int mode, const ShopDef& def);
// Which things are hidden (sold out, of the other mode, or their buy condition
// fails) and which are blocked (too dear, trade-ins missing, no place in the
// party, or no room in the inventory for the item).
void refresh_buy_list(ShopBuy& b);
// The info panel of thing t.
void buy_info(ShopBuy& b, int t);
// The use key on thing t: refused with the cannot-buy sound when blocked, else
// bought (stock, tag, money, trade-ins, the item or the hero, the tags after).
// True when it was bought.
bool buy_thing(ShopBuy& b, int t);

// A line longer than 38 characters breaks at the last space at or before
// character 38 (not before character 20), else after character 18.
void split_price_line(const std::string& line, std::string& first, std::string& second);
// A description longer than 17 characters breaks after the last space, "-",
// "," or "." within its first 18; line 1 loses one trailing space and keeps at
// most 18 characters.
void split_description(const std::string& text, std::string& line1, std::string& line2);
