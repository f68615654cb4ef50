// Selling: what an item is worth in a shop and whether it may be sold there,
// what a sale pays, gives and does to the stock; the sell screen's rows.
#include "menus/shop_selling.h"

#include <gtest/gtest.h>

#include "data/general_data.h"
#include "data/tags.h"
#include "data/uicolors.h"
#include "game/world/money.h"
#include "gfx/input.h"
#include "menus/shop_sell_screen.h"
#include "tests/menus/shop_fixture.h"

namespace {

using W = ShopThing;

class ShopSelling : public ShopFixture {
 protected:
  // Reads the shop afresh and works out price and blocked for each slot, so the inventory, the
  // tags and write_shop have to be ready before it.
  ShopSell open() {
    ShopSell s;
    open_shop_sell(s, SHOP, shop_def());
    return s;
  }
};

// Without a thing of its own an item is worth half its value: 15 / 2 gives 7 for the herb. A
// condition of 5 asks for tag 5 set, and -5 asks for it clear. Exchange words are off by one like
// the trade-ins: an item number plus 1, and a count of 2 for three. Two things for the same item
// add up their exchanges.
TEST_F(ShopSelling, WhatAnItemIsWorth) {
  struct Case {
    const char* what;
    int item;
    std::vector<std::vector<int>> things;
    const char* info;
  } cases[] = {
      {"half its value, rounded down", HERB, {}, "Worth 7 Money"},
      {"the thing's price replaces it, also 0", HERB, {shop_thing("H", {{W::thing_id, HERB}})}, "Worth Nothing"},
      {"an item that is never sold", RELIC, {}, "CANNOT SELL"},
      {"not sold in this shop", SWORD, {shop_thing("S", {{W::thing_id, SWORD}, {W::sell_type, 3}})}, "CANNOT SELL"},
      {"its sell condition fails", HERB, {shop_thing("H", {{W::thing_id, HERB}, {W::sell_cond, 5}, {W::sell_price, 3}})},
       "CANNOT SELL"},
      {"a hero's condition counts too", HERB, {shop_thing("H", {{W::thing_type, 1}, {W::thing_id, HERB}, {W::sell_cond, 5}})},
       "CANNOT SELL"},
      {"a condition on a clear tag holds", HERB,
       {shop_thing("H", {{W::thing_id, HERB}, {W::sell_cond, -5}, {W::sell_price, 3}})}, "Worth 3 Money"},
      {"money and a single exchange item", HERB,
       {shop_thing("H", {{W::thing_id, HERB}, {W::sell_price, 25}, {W::sold_trade_item, HERB + 1}})},
       "Worth 25 Money and a Herb"},
      {"several exchange items, from two things", HERB,
       {shop_thing("H", {{W::thing_id, HERB}, {W::sold_trade_item, POTION + 1}, {W::sold_trade_count, 2}}),
        shop_thing("H", {{W::thing_id, HERB}, {W::sold_trade_item, SWORD + 1}})},
       "Trade for 3 Potion and a Sword"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptying the inventory puts the case's item in slot 0, the slot asked about, and leaves slot
    // 1 empty for the last check.
    inventory_reset();
    add_items(c.item + 1, 1);
    // A case without things still gets one, for the potion, so that the shop's last thing is 0 and
    // not -1. No such case asks about the potion, so its item finds no thing and falls back on its
    // own value.
    write_shop(2, c.things.empty() ? std::vector<std::vector<int>>{shop_thing("P", {{W::thing_id, POTION}})} : c.things);
    ShopSell s = open();
    sell_info(s, 0);
    EXPECT_EQ(s.info, c.info);
    sell_info(s, 1);
    EXPECT_EQ(s.info, "") << "an empty slot";
  }
}

// The herb is in slot 0 and the sword in slot 1, so the potion given in exchange goes to slot 2. A
// sell type of 2 adds the sold item to the stock, while 1 makes the stock unlimited.
TEST_F(ShopSelling, ASalePaysGivesAndRestocks) {
  gold = MONEY_LIMIT - 10;
  add_items(HERB + 1, 2);
  add_items(SWORD + 1, 1);
  write_shop(2, {shop_thing("Herb", {{W::thing_id, HERB}, {W::sell_price, 25}, {W::sell_type, 2}, {W::start_stock, 0},
                                     {W::sell_set_tag, 6}, {W::sold_trade_item, POTION + 1}}),
                 shop_thing("Sword", {{W::thing_id, SWORD}, {W::sell_price, 20}, {W::sell_type, 1}, {W::start_stock, 2},
                                      {W::sell_cond, -6}})});
  ShopSell s = open();
  // The herb's start stock of 0 is stored as 1, the number left plus 1, so one more makes it 2.
  EXPECT_EQ(shop_stock[SHOP][0], 1) << "sold out";
  EXPECT_TRUE(sell_one(s, 0));
  EXPECT_EQ(gold, MONEY_LIMIT) << "money stops at the limit";
  EXPECT_EQ(count_item(HERB + 1), 1);
  EXPECT_EQ(count_item(POTION + 1), 1) << "the exchange item";
  EXPECT_EQ(tag_is_set(6), 1);
  EXPECT_EQ(shop_stock[SHOP][0], 2) << "one more in stock";
  EXPECT_EQ(s.alert.text, "Sold Herb");
  // The exchange item arrives in the middle of the visit, so the sale has to work out the new slot
  // too: half of the potion's 10 is 5.
  EXPECT_EQ(s.price[2], 5) << "the potion, new in slot 2, has its own price";

  // A sale checks the other slots again and can block one that was open until then.
  EXPECT_TRUE(s.blocked[1]) << "the sale set tag 6, which the sword's condition asks clear";
  EXPECT_FALSE(sell_one(s, 1));
  EXPECT_EQ(count_item(SWORD + 1), 1);

  set_tag(6, false);
  gold = 0;
  // Clearing the tag would not free the slot in s, as blocks last for the visit, so the sword is
  // sold through a newly opened shop.
  ShopSell again = open();
  EXPECT_TRUE(sell_one(again, 1));
  EXPECT_EQ(shop_stock[SHOP][1], -1) << "selling one makes the stock unlimited";
  EXPECT_EQ(gold, 20);
  EXPECT_FALSE(inventory[1].used) << "the last one sold empties the slot";
  EXPECT_EQ(again.info, "");
  EXPECT_FALSE(sell_one(again, 1));
}

// The herb asks for tag 6 set, which is clear when the shop opens. Selling the potion sets it, so
// the condition now holds, yet the slot stays blocked. Within one visit a slot can become blocked
// but is not freed again.
TEST_F(ShopSelling, ABlockedSlotStaysBlockedForTheVisit) {
  add_items(HERB + 1, 2);
  write_shop(2, {shop_thing("Herb", {{W::thing_id, HERB}, {W::sell_cond, 6}, {W::sell_price, 1}}),
                 shop_thing("Potion", {{W::thing_id, POTION}, {W::sell_set_tag, 6}})});
  add_items(POTION + 1, 1);
  ShopSell s = open();
  EXPECT_TRUE(s.blocked[0]);
  EXPECT_TRUE(sell_one(s, 1));
  EXPECT_EQ(tag_is_set(6), 1);
  EXPECT_TRUE(s.blocked[0]);
  EXPECT_FALSE(sell_one(s, 0));
  EXPECT_EQ(count_item(HERB + 1), 2);
}

// The screen shows and sells only the game's inventory: with room for 6 items
// the down key stops on the second row, and a herb left in slot 6 (from a
// bigger inventory) is neither drawn nor sold.
TEST_F(ShopSelling, TheRowsStayWithinTheGamesInventory) {
  // A row holds three slots and word 85 is the last slot's number: 5 gives slots 0 to 5, two rows.
  // A negative value leaves no slot to show, and one far too big is held to the 20 rows of the
  // screen.
  struct Case {
    int word85;
    int rows;  // rows of slots the screen may show
  } cases[] = {{5, 2}, {-7, 0}, {30000, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word85);
    inventory_reset();
    // While filling, word 85 is 0, which lets the herbs reach slot 6 and beyond. The case's own
    // limit is set after that, so stacks remain outside it.
    gen[85] = 0;
    for (int slot = 0; slot < 66; ++slot) add_items(HERB + 1, 99);
    gen[85] = c.word85;
    gold = 0;
    write_shop(2, {shop_thing("Herb", {{W::thing_id, HERB}, {W::sell_price, 1}})});
    test_backend.pages.clear();
    // Two steps down from slot 0 lead to slot 6 if there are three rows, and one herb of its 99 is
    // sold. With two rows the cursor stops at slot 3, and with none the sale key does nothing.
    keys({SC_DOWN, SC_DOWN, SC_SPACE, SC_ESC});
    shop_sell_screen(SHOP, shop_def());
    EXPECT_EQ(gold, c.rows > 0 ? 1 : 0) << "the herb sold from the cursor's slot";
    EXPECT_EQ(inventory[6].num, c.rows > 2 ? 98 : 99);
    ASSERT_FALSE(test_backend.pages.empty());
    const ShownPage& p = test_backend.pages.back();
    const int caption = uicolors[UI_CAPTION];
    for (int row = 0; row < 20; ++row) {  // the info box covers the last row
      int inked = 0;
      // Rows are 8 pixels apart from y = 12, and one line of pixels through each is searched for
      // the caption colour, so row 2 is looked for at y = 31. Any such pixel means the row was
      // drawn.
      for (int x = 116; x < 204; ++x) inked += p.at(x, 12 + 8 * row + 3) == caption;  // the middle column
      EXPECT_EQ(inked > 0, row < c.rows) << "row " << row;
    }
  }
}

}  // namespace
