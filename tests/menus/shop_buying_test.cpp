// Buying and hiring: which things are listed and dim, the price lines, the
// stock and what a purchase takes and gives; and the buy screen's keys.
#include "menus/shop_buying.h"

#include <gtest/gtest.h>

#include "data/general_data.h"
#include "data/names.h"
#include "data/tags.h"
#include "game/world/inventory.h"
#include "game/world/money.h"
#include "game/world/party.h"
#include "gfx/input.h"
#include "menus/shop_buy_screen.h"
#include "tests/menus/shop_fixture.h"

namespace {

using W = ShopThing;

class ShopBuying : public ShopFixture {
 protected:
  // Reads the shop from its lumps, so write_shop has to come first. The stock in shop_stock
  // outlives the returned ShopBuy, and a second open in the same test sees what the first one
  // sold.
  ShopBuy open(int mode = BUY_ITEMS) {
    ShopBuy b;
    open_shop_buy(b, SHOP, mode, shop_def());
    return b;
  }
  // One letter for each thing up to last_thing: '-' is hidden, 'b' listed but dim, 'L' can be
  // bought. Hidden is asked first, so a thing that is both shows as '-'.
  static std::string listing(const ShopBuy& b) {
    std::string s;
    for (int t = 0; t <= b.def.last_thing; ++t) s += b.hidden[t] ? '-' : (b.blocked[t] ? 'b' : 'L');
    return s;
  }
};

// Trade words are stored off by one: trade1_item is the item's number plus 1, with 0 for none, and
// trade1_count is the number asked less 1. So Swap, with a count of 1, asks for two swords, and
// Fair, with 0, asks for one.
TEST_F(ShopBuying, HiddenAndBlockedThings) {
  gold = 20;
  add_items(SWORD + 1, 1);
  write_shop(1, {shop_thing("Potion", {{W::thing_id, POTION}, {W::buy_price, 10}, {W::start_stock, -1}}),
                 shop_thing("Sword", {{W::thing_id, SWORD}, {W::buy_price, 50}, {W::start_stock, -1}}),
                 shop_thing("Gone", {{W::thing_id, HERB}, {W::start_stock, 0}}),
                 shop_thing("Ann", {{W::thing_type, 1}, {W::start_stock, -1}}),
                 shop_thing("Secret", {{W::thing_id, HERB}, {W::start_stock, -1}, {W::buy_cond, 5}}),
                 shop_thing("Swap", {{W::thing_id, HERB}, {W::start_stock, -1}, {W::trade1_item, SWORD + 1},
                                     {W::trade1_count, 1}}),
                 shop_thing("Fair", {{W::thing_id, HERB}, {W::start_stock, -1}, {W::trade1_item, SWORD + 1}})});
  // With 20 gold the potion at 10 is open and the sword at 50 is dim. Gone, Ann and Secret are
  // hidden, and the one sword held pays for Fair but not for Swap. The dim things count as listed,
  // which makes 4.
  ShopBuy b = open();
  EXPECT_EQ(listing(b), "Lb---bL") << "too dear; stock 0 sold out; a hero; tag 5 clear; two swords asked, one held";
  EXPECT_EQ(b.listed, 4);
  EXPECT_EQ(shop_stock[SHOP][2], 1) << "a start stock of 0 is stored as sold out";
  set_tag(5, true);
  gold = 50;
  // The letters come from arrays worked out earlier, so a changed tag or purse shows only after a
  // refresh. Now 50 gold just covers the sword and tag 5 reveals Secret, while Swap still lacks
  // its second sword.
  refresh_buy_list(b);
  EXPECT_EQ(listing(b), "LL--LbL");

  // Filling slots 0 to 3 leaves no place to hire into. The hero stays listed but dim, buy_info
  // puts the reason where the description goes, and buy_thing refuses with an alert.
  for (int slot = 0; slot < 4; ++slot) put_hero(slot, 1, "Ann");
  ShopBuy heroes = open(BUY_HEROES);
  EXPECT_EQ(listing(heroes), "---b---") << "no free place in the party";
  buy_info(heroes, 3);
  EXPECT_EQ(heroes.info.desc1, "No Room in Party");
  EXPECT_FALSE(buy_thing(heroes, 3));
  EXPECT_EQ(heroes.alert.text, "Cannot Hire Ann");
  EXPECT_EQ(heroes.alert.style, 3);
}

// The count words hold one less than the number asked, so 1 reads as "2 Sword" and 2 as "3 Herb".
// A single item has no number: it stands bare after "Trade for" or "Joins for" and takes "a" when
// it follows a price. No price and no trade gives an empty line.
TEST_F(ShopBuying, PriceLines) {
  struct Case {
    int mode, price, trade1, count1, trade2, count2;
    const char* line;
  } cases[] = {
      {BUY_ITEMS, 0, SWORD + 1, 1, 0, 0, "Trade for 2 Sword"},
      {BUY_ITEMS, 0, SWORD + 1, 0, 0, 0, "Trade for Sword"},
      {BUY_ITEMS, 50, 0, 0, 0, 0, "50 Money"},
      {BUY_ITEMS, 50, SWORD + 1, 0, 0, 0, "50 Money and a Sword"},
      {BUY_ITEMS, 50, HERB + 1, 2, SWORD + 1, 0, "50 Money and 3 Herb and a Sword"},
      {BUY_HEROES, 0, HERB + 1, 0, 0, 0, "Joins for Herb"},
      {BUY_ITEMS, 0, 0, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The thing's type is the mode it is opened in, as a hero is not listed among items or an item
    // among heroes. No start stock is set, which means sold out, but buy_info describes a thing by
    // its index all the same.
    write_shop(1, {shop_thing("T", {{W::thing_type, c.mode}, {W::buy_price, c.price}, {W::trade1_item, c.trade1},
                                    {W::trade1_count, c.count1}, {W::trade2_item, c.trade2},
                                    {W::trade2_count, c.count2}})});
    ShopBuy b = open(c.mode);
    buy_info(b, 0);
    EXPECT_EQ(b.info.price, c.line);
    EXPECT_EQ(b.info.price2, "");
  }
}

// Both splitters prefer to break at a space and drop it, but differ when that doesn't fit. The
// price line moves its break to fit the second part, and the description cuts a word too long for
// its first line.
TEST_F(ShopBuying, LongLinesSplit) {
  struct Case {
    std::string line, first, second;
  } prices[] = {
      {std::string(29, 'a') + " " + std::string(15, 'b'), std::string(29, 'a'), std::string(15, 'b')},
      {std::string(38, 'a'), std::string(38, 'a'), ""},
      {std::string(10, 'a') + " " + std::string(30, 'b'), "aaaaaaaaaa bbbbbbb", std::string(23, 'b')},
  };
  // The first line has 45 characters and breaks at its space into 29 and 15. The third has 41, and
  // its space would leave 30 characters for the second part, so the break falls inside the word
  // instead: 18 stay and 23 follow.
  for (const Case& c : prices) {
    std::string first, second;
    split_price_line(c.line, first, second);
    EXPECT_EQ(first, c.first) << c.line;
    EXPECT_EQ(second, c.second) << c.line;
    // Only a space at the break may vanish, and it is added back to the sum: 29 + 15 + 1 = 45.
    // When the first part is the whole line, the index is the string's length, where operator[]
    // gives a null character, so nothing is added.
    EXPECT_EQ(first.size() + second.size() + (c.line[first.size()] == ' ' ? 1 : 0), c.line.size()) << "nothing lost";
  }
  struct Desc {
    const char* text;
    const char* line1;
    const char* line2;
  } descs[] = {
      {"Restores 50 HP to one ally", "Restores 50 HP to", "one ally"},
      {"A short blade.", "A short blade.", ""},
      {"Heals-the-whole-party", "Heals-the-whole-", "party"},
      {"Unbreakablesteelsword", "Unbreakablesteelsw", ""},
  };
  // A description line holds 18 characters. A hyphen at the break stays on the first line, unlike
  // a space. A word of 21 letters with no break keeps its first 18 and the other three are not
  // shown.
  for (const Desc& d : descs) {
    std::string l1, l2;
    split_description(d.text, l1, l2);
    EXPECT_EQ(l1, d.line1) << d.text;
    EXPECT_EQ(l2, d.line2) << d.text;
  }
  write_shop(1, {shop_thing("Potion", {{W::thing_id, POTION}}), shop_thing("Sword", {{W::thing_id, SWORD}})});
  ShopBuy b = open();
  buy_info(b, 0);
  EXPECT_EQ(b.info.desc1, "Restores 50 HP to");
  EXPECT_EQ(b.info.desc2, "one ally");
  EXPECT_EQ(b.info.equip, "");
  buy_info(b, 1);
  EXPECT_EQ(b.info.equip, "Equip: Weapon");
  EXPECT_TRUE(b.info.show_party);
}

// A limited stock is stored as the number left plus 1, so 3 potions are stored as 4 and 1 means
// sold out; -1 is unlimited and doesn't count down. The loop sees 3, 2 and 1 stored after the
// three sales.
TEST_F(ShopBuying, StockRunsOutAndUnlimitedStockDoesNot) {
  gold = 100;
  write_shop(1, {shop_thing("Potion", {{W::thing_id, POTION}, {W::buy_price, 10}, {W::start_stock, 3}}),
                 shop_thing("Herb", {{W::thing_id, HERB}, {W::buy_price, 1}, {W::start_stock, -1}})});
  ShopBuy b = open();
  EXPECT_EQ(shop_stock[SHOP][0], 4) << "3 left";
  for (int left = 2; left >= 0; --left) {
    EXPECT_TRUE(buy_thing(b, 0));
    refresh_buy_list(b);
    EXPECT_EQ(shop_stock[SHOP][0], left + 1);
  }
  EXPECT_TRUE(b.hidden[0]) << "sold out";
  EXPECT_EQ(count_item(POTION + 1), 3);
  EXPECT_EQ(gold, 70);
  EXPECT_EQ(b.alert.text, "Purchased Potion");
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(buy_thing(b, 1));
  EXPECT_EQ(shop_stock[SHOP][1], -1);
  // Opening the shop again would fill the stock from the thing's start of 3 only if none had been
  // set. The stored 1 counts as set, so the potion stays sold out.
  ShopBuy again = open();
  EXPECT_TRUE(again.hidden[0]) << "the stock is kept between visits";
}

// The stored count of 1 takes two of the three herbs. The 6 gold left still cover the price of 4,
// so the missing herb alone is what dims the potion after the refresh.
TEST_F(ShopBuying, APurchaseTakesTheTradeInsAndSetsItsTag) {
  gold = 10;
  add_items(HERB + 1, 3);
  write_shop(1, {shop_thing("Potion", {{W::thing_id, POTION}, {W::buy_price, 4}, {W::start_stock, -1},
                                       {W::trade1_item, HERB + 1}, {W::trade1_count, 1}, {W::buy_set_tag, 9}})});
  ShopBuy b = open();
  EXPECT_TRUE(buy_thing(b, 0));
  EXPECT_EQ(gold, 6);
  EXPECT_EQ(count_item(HERB + 1), 1);
  EXPECT_EQ(count_item(POTION + 1), 1);
  EXPECT_EQ(tag_is_set(9), 1);
  refresh_buy_list(b);
  EXPECT_TRUE(b.blocked[0]) << "one herb left of two asked";
}

// Herb, sword and relic fill the three slots. A potion would need a fourth, so it is dim although
// 100 gold would pay for it, and the refusal uses the same "Cannot Afford" alert as a lack of
// money. Gold and stock stay untouched: 2 potions are stored as 3. The herb needs no new slot, as
// it joins its stack.
TEST_F(ShopBuying, NoRoomInTheInventoryRefusesThePurchase) {
  gen[85] = 2;  // the game's inventory is slots 0..2
  gold = 100;
  add_items(HERB + 1, 1);
  add_items(SWORD + 1, 1);
  add_items(RELIC + 1, 1);
  add_items(POTION + 1, 1);  // lost: no room
  write_shop(1, {shop_thing("Potion", {{W::thing_id, POTION}, {W::buy_price, 10}, {W::start_stock, 2}}),
                 shop_thing("Herb", {{W::thing_id, HERB}, {W::buy_price, 10}, {W::start_stock, 2}})});
  ShopBuy b = open();
  EXPECT_TRUE(b.blocked[0]);
  EXPECT_FALSE(buy_thing(b, 0));
  EXPECT_EQ(b.alert.text, "Cannot Afford Potion");
  EXPECT_EQ(b.alert.style, 3);
  EXPECT_EQ(gold, 100);
  EXPECT_EQ(shop_stock[SHOP][0], 3);
  EXPECT_EQ(count_item(POTION + 1), 0);
  EXPECT_FALSE(b.blocked[1]) << "the herb's stack has room";
  EXPECT_TRUE(buy_thing(b, 1));
  EXPECT_EQ(count_item(HERB + 1), 2);
}

// Slot 0 is taken, so the hero goes to slot 1, where party_slots holds the hero's number plus 1.
// The info box shows the level 0 value, 30, even though this hero joins at level 2.
TEST_F(ShopBuying, HiringPutsTheHeroInTheFirstEmptySlot) {
  write_hero_records({HeroWords().name("Ann").stat(0, 30, 300)});
  put_hero(0, 1, "Ann");
  write_shop(4, {shop_thing("Ann", {{W::thing_type, 1}, {W::thing_id, 0}, {W::start_stock, -1}, {W::hire_level, 2}})});
  ShopBuy b = open(BUY_HEROES);
  buy_info(b, 0);
  EXPECT_EQ(b.info.equip, "30 " + stat_names[0]) << "level 0 hit points";
  EXPECT_TRUE(buy_thing(b, 0));
  EXPECT_EQ(party_slots[1], 1);
  EXPECT_EQ(hero_stats[1][STAT_CUR][STAT_LEVEL], 2);
  EXPECT_EQ(b.alert.text, "Ann Joined!");
}

// Through the screen's keys: a thing sold out leaves the cursor on the listed
// one above it, and the last one bought ends the screen; a screen with nothing
// of its mode ends at once.
TEST_F(ShopBuying, TheScreenEndsWhenNothingIsLeftToList) {
  gold = 100;
  write_shop(1, {shop_thing("Potion", {{W::thing_id, POTION}, {W::buy_price, 10}, {W::start_stock, 1}}),
                 shop_thing("Herb", {{W::thing_id, HERB}, {W::buy_price, 10}, {W::start_stock, 1}})});
  // No cancel key is queued, so the screen has to end by itself once the potion, the last thing
  // listed, is sold out.
  keys({SC_DOWN, SC_SPACE, SC_SPACE});  // the herb sold out, the cursor goes up to the potion
  shop_buy_screen(SHOP, BUY_ITEMS, shop_def());
  EXPECT_EQ(count_item(HERB + 1), 1);
  EXPECT_EQ(count_item(POTION + 1), 1);
  EXPECT_EQ(gold, 80);
  const size_t shown = test_backend.pages.size();
  shop_buy_screen(SHOP, BUY_HEROES, shop_def());
  EXPECT_EQ(test_backend.pages.size(), shown) << "no hero to hire: no frame";
}

}  // namespace
