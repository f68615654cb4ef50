/*
 * Works out what each used inventory slot brings in a shop and carries out sales. open_shop_sell
 * must come first: it loads the shop's things, from which refresh_sell_table fills the price and
 * blocked arrays that sell_info and sell_one then read. A sale changes money, tags, inventory and
 * the global shop stock, so it ends by rebuilding the table and the info line.
 */
#include "menus/shop_selling.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "data/general_data.h"
#include "data/items.h"
#include "data/names.h"
#include "data/tags.h"
#include "game/world/money.h"
#include "game/world/tag_caches.h"
#include "gfx/audio/audio.h"
#include "menus/items_screen.h"

namespace {

int word(const ShopSell& s, int t, int w) { return s.things[SHOP_THING_WORDS * t + w]; }

// The range is tested before the array is read, so sell_info and sell_one accept a slot number
// outside the inventory and treat it as empty.
bool slot_used(int slot) { return slot >= 0 && slot <= items_last_slot() && inventory[slot].used; }

// Things 0..last_thing of the shop about the item (an id), items only or of either type.
template <typename F>
void each_thing_of(const ShopSell& s, int item, bool items_only, F f) {
  // Goes in ascending order, so where callers assign a value the last matching thing wins. A
  // last_thing of -1 visits nothing.
  for (int t = 0; t <= s.def.last_thing; ++t)
    if (word(s, t, ShopThing::thing_id) == item && (!items_only || word(s, t, ShopThing::thing_type) == 0)) f(t);
}

// A positive condition wants its tag set, a negative one wants it clear: -7 stands while tag 7 is
// off. Callers skip 0, which means no condition.
bool condition_stands(int cond) { return cond > 0 ? tag_is_set(cond) : tag_is_set(-cond) == 0; }

}  // namespace

void open_shop_sell(ShopSell& s, int shop, const ShopDef& def) {
  s.shop = shop, s.def = def;
  if (shop < 0 || shop >= SHOP_COUNT) s.def.last_thing = -1;  // no stock to change: no thing counts
  ShopSellTexts& x = s.texts;
  x.cannot_sell = read_global_string(75, "CANNOT SELL", 20);
  x.worth = read_global_string(77, "Worth", 20);
  x.trade_for = read_global_string(79, "Trade for", 20);
  x.and_a = read_global_string(81, "and a", 10);
  x.and_many = read_global_string(153, "and", 10);
  x.nothing = read_global_string(82, "Worth Nothing", 20);
  x.sold = read_global_string(84, "Sold", 10);
  load_shop_things(s.things, shop);
  // Needs the things just loaded, because unset stock is taken from their start stock.
  init_shop_stock(shop, SHOP_THING_WORDS, def, s.things);
  refresh_sell_table(s);
}

void refresh_sell_table(ShopSell& s) {
  std::vector<int> item(ITEM_WORDS, 0);
  for (int i = 0; i <= items_last_slot(); ++i) {
    if (!inventory[i].used) continue;
    const int id = inventory[i].item_id;
    loaditemdata(item, id);
    if (item[ITEM_USE_RULE] == 2) s.blocked[i] = true;
    // Half the item's price, rounded down. Division truncates toward zero, so a negative odd price
    // needs one more off: 5 gives 2, -5 gives -3.
    s.price[i] = item[ITEM_PRICE] / 2 - (item[ITEM_PRICE] < 0 && item[ITEM_PRICE] % 2 ? 1 : 0);
    each_thing_of(s, id, false, [&](int t) {
      const int cond = word(s, t, ShopThing::sell_cond);
      if (cond != 0 && !condition_stands(cond)) s.blocked[i] = true;
      // Items only from here: in a hero thing the sell_type word holds the hire level.
      if (word(s, t, ShopThing::thing_type) != 0) return;
      s.price[i] = word(s, t, ShopThing::sell_price);
      if (word(s, t, ShopThing::sell_type) == 3) s.blocked[i] = true;
    });
  }
}

void sell_info(ShopSell& s, int slot) {
  s.info.clear();
  if (!slot_used(slot)) return;
  if (s.blocked[slot]) {
    s.info = s.texts.cannot_sell;
    return;
  }
  if (s.price[slot] > 0) s.info = s.texts.worth + " " + std::to_string(s.price[slot]) + " " + read_global_string(32, "Money", 10);
  each_thing_of(s, inventory[slot].item_id, true, [&](int t) {
    // The item is stored as item + 1 and the count as count - 1. With price 50, given 6 and count
    // 2, the line reads "Worth 50 Money and 3" and the name of item 5.
    const int given = word(s, t, ShopThing::sold_trade_item), count = word(s, t, ShopThing::sold_trade_count);
    if (given <= 0) return;
    if (s.info.empty()) s.info = s.texts.trade_for + " ";
    else s.info += " " + (count > 0 ? s.texts.and_many : s.texts.and_a) + " ";
    if (count > 0) s.info += std::to_string(count + 1) + " ";
    s.info += read_item_name(given - 1);
  });
  if (s.info.empty()) s.info = s.texts.nothing;
}

bool sell_one(ShopSell& s, int slot) {
  if (!slot_used(slot)) return false;
  if (s.blocked[slot]) {
    play_menu_sound(gen[GEN_SFX_CANT_SELL]);
    return false;
  }
  const int id = inventory[slot].item_id;
  play_menu_sound(gen[GEN_SFX_SELL]);
  s.alert = {s.texts.sold + " " + read_item_name(id), 4, ALERT_TICKS};
  add_gold(s.price[slot]);
  each_thing_of(s, id, true, [&](int t) {
    const int tag = word(s, t, ShopThing::sell_set_tag);
    if (tag != 0) set_tag(std::abs(tag), tag > 0);
    const int given = word(s, t, ShopThing::sold_trade_item);
    // The sold item still occupies its slot while the exchange items are added; it is used up only
    // after this loop.
    if (given > 0) add_items(given, word(s, t, ShopThing::sold_trade_count) + 1);
    int& stock = shop_stock[s.shop][t];
    if (word(s, t, ShopThing::sell_type) == 1) stock = -1;
    // Type 1 makes the thing unlimited; type 2 puts one back on limited stock, so 3 (two left)
    // becomes 4, while -1 stays unlimited.
    if (word(s, t, ShopThing::sell_type) == 2 && stock > 0) ++stock;
  });
  use_up_item(slot);
  update_item_tags();
  // Comes after the tag and inventory changes, since conditions read tags and exchange items may
  // fill slots that had no price yet.
  refresh_sell_table(s);
  sell_info(s, slot);
  return true;
}
