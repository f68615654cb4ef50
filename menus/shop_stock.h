// Shops: their records in the package (".sho" for each shop, ".stf" for the
// things it offers) and the stock still left of each thing, which is game state
// kept for the whole game and saved with it.
#pragma once

#include <array>
#include <span>
#include <string>

constexpr int SHOP_COUNT = 100;        // shops 0..99
constexpr int SHOP_THINGS = 50;        // things 0..49 per shop
constexpr int SHOP_DEF_WORDS = 20;     // 40-byte ".sho" records
constexpr int SHOP_THING_WORDS = 42;   // a thing in memory, whatever size the package stores
constexpr int SHOP_NAME_CHARS = 15;
constexpr int SHOP_THING_NAME_CHARS = 16;

// Stock + 1 of shop s, thing t: 0 not yet taken from the shop's thing, 1 sold
// out, -1 unlimited (values below -1 act as unlimited).
extern int shop_stock[SHOP_COUNT][SHOP_THINGS];

// New game, leaving a package, tests: every entry unset.
void shop_stock_reset();

// Bits of shop_options: what the shop's menu offers.
enum ShopOption {
  SHOP_BUY = 0, SHOP_SELL = 1, SHOP_HIRE = 2, SHOP_INN = 3,
  SHOP_EQUIP = 4, SHOP_SAVE = 5, SHOP_MAP = 6, SHOP_TEAM = 7,
};

// As a zeroed record reads: no name, options or inn.
struct ShopDef {
  std::string shop_name;
  int last_thing = 0;   // things 0..last_thing, at most 49; negative: none
  int shop_options = 0;
  int inn_price = 0;
  int inn_script = 0;   // 0 or less: none
};

// A shop's things: thing t's word w is element SHOP_THING_WORDS * t + w.
using ShopThings = std::array<int, SHOP_THINGS * SHOP_THING_WORDS>;

// The words of a thing.
struct ShopThing {
  enum Word {
    name_len = 0,      // at most 16 count
    name_chars = 1,    // 1..16
    thing_type = 17,   // 0 an item, 1 a hero
    thing_id = 18,
    start_stock = 19,  // -1 unlimited
    buy_cond = 20,
    sell_cond = 21,
    buy_set_tag = 22,
    sell_set_tag = 23,
    buy_price = 24,
    trade1_item = 25,  // trade-in items are item + 1, their counts count - 1
    sell_type = 26,    // for a hero: hire_level
    hire_level = 26,
    sell_price = 27,
    sold_trade_item = 28,
    sold_trade_count = 29,
    trade1_count = 30,
    trade2_item = 31,
    trade2_count = 32,
    trade3_item = 33,
    trade3_count = 34,
    trade4_item = 35,
    trade4_count = 36,
  };
};

// Record n of the ".sho" lump. A missing lump or a record past its end gives a
// shop with no name, things or options; a shop outside 0..99 too (logged). A
// last thing above 49 is held to 49.
ShopDef load_shop_def(int n);
// The 50 things of shop n from the ".stf" lump, at the record size
// "binsize.bin" gives: stored words past 42 are dropped, missing ones 0. All 0
// for a missing lump and for a shop outside 0..99 (logged).
void load_shop_things(ShopThings& things, int n);
// The display name of thing t.
std::string shop_thing_name(const ShopThings& things, int t);
// Sets the unset stock entries of things 0..last_thing of shop n from their
// start stock (k becomes k + 1, unlimited stays -1). A shop outside 0..99 or a
// record size that does not fit the array is logged and changes nothing.
void init_shop_stock(int n, int record_words, const ShopDef& def, std::span<const int> things);
// The four (item, count) pairs thing t asks in trade; an item of -1 is no pair.
void get_trade_in_items(int t, int (&out)[4][2], std::span<const int> things, int record_words);
