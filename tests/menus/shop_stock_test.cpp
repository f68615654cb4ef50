// Shop records from hand-written ".sho" and ".stf" lumps at each stored record
// size, and the stock a shop's things start with.
#include "menus/shop_stock.h"

#include <gtest/gtest.h>

#include "tests/support/package_builder.h"
#include "tests/support/data/package_folder_test.h"

namespace {

// Writes raw shop lumps at a record size the test picks, so that the loaders meet old, current and
// longer records. write_things and write_binsize have to agree on the size, as the loader learns
// it from "binsize.bin" alone.
class ShopTest : public PackageFolderTest {
 protected:
  // Shop records of 20 words each.
  void write_shops(const std::vector<std::vector<int>>& shops) {
    write_file(game_prefix + ".sho", record_file_bytes(shops, 20));
  }
  // The ".stf" lump: shop s's 50 things of `words` words each, thing t of shop s from things[s][t].
  void write_things(const std::vector<std::vector<std::vector<int>>>& shops, int words) {
    // Each shop is filled up to SHOP_THINGS records, so thing t of shop s is record SHOP_THINGS *
    // s + t however few things the test lists.
    std::vector<std::vector<int>> records;
    for (const auto& shop : shops)
      for (int t = 0; t < SHOP_THINGS; ++t) records.push_back(t < static_cast<int>(shop.size()) ? shop[t] : std::vector<int>{});
    write_file(game_prefix + ".stf", record_file_bytes(records, words));
  }
  // "binsize.bin" recording the thing size, or (0) too short to record it.
  void write_binsize(int thing_bytes) {
    write_words_file(dir.file("binsize.bin"), thing_bytes ? std::vector<int>{162, thing_bytes} : std::vector<int>{162});
  }
  static std::vector<int> thing(int words, std::initializer_list<std::pair<int, int>> set) {
    std::vector<int> w(words, 0);
    for (auto [k, v] : set) w[k] = v;
    return w;
  }
};

// The name's length of 3 covers words 1 to 3, so 300 is skipped, leaving "In", and the 'x' in word
// 4 is not read. The second shop claims 20 letters and a last thing of 60, which are cut to the 15
// letters and index 49 that fit. A shop number without a record gives an empty name and zeros.
TEST_F(ShopTest, ShopRecordFields) {
  std::vector<int> inn(20, 0), odd(20, 0);
  inn[0] = 3, inn[1] = 'I', inn[2] = 300, inn[3] = 'n', inn[4] = 'x';
  inn[16] = 4, inn[17] = (1 << SHOP_INN) | (1 << SHOP_SAVE), inn[18] = 25, inn[19] = 7;
  odd[0] = 20;
  for (int k = 1; k <= 15; ++k) odd[k] = 'a' + k;
  odd[16] = 60;
  write_shops({inn, odd});

  ShopDef d = load_shop_def(0);
  EXPECT_EQ(d.shop_name, "In") << "a word outside 0..255 is skipped";
  EXPECT_EQ(d.last_thing, 4);
  EXPECT_EQ(d.shop_options, (1 << SHOP_INN) | (1 << SHOP_SAVE));
  EXPECT_EQ(d.inn_price, 25);
  EXPECT_EQ(d.inn_script, 7);
  d = load_shop_def(1);
  EXPECT_EQ(d.shop_name.size(), 15u);
  EXPECT_EQ(d.last_thing, 49) << "the data model holds 50 things";
  for (int n : {2, -1, 100}) {
    d = load_shop_def(n);
    EXPECT_EQ(d.shop_name, "") << n;
    EXPECT_EQ(d.last_thing, 0) << n;
    EXPECT_EQ(d.shop_options, 0) << n;
  }
}

// Things are always unpacked to 42 words each, whatever their stored size. From a 32-word record
// words 32 to 41 come out as 0, and from a 50-word record words 42 to 49 are dropped.
TEST_F(ShopTest, ThingsAtEachStoredRecordSize) {
  struct Case {
    const char* what;
    int binsize_bytes, words;
  } cases[] = {{"current 84-byte things", 84, 42}, {"no record of the size: 64 bytes", 0, 32},
               {"a longer stored record", 100, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write_binsize(c.binsize_bytes);
    std::vector<int> last(c.words, 0);
    for (int k = 0; k < c.words; ++k) last[k] = 1000 + k;
    // The things belong to shop 1, behind a full block for shop 0, so a wrong record size would
    // also find the wrong place. Word k of thing 2 holds 1000 + k, which makes a shifted word show
    // up.
    write_things({{}, {thing(c.words, {{0, 2}, {1, 'H'}, {2, 'i'}, {19, 5}}), {}, last}}, c.words);
    ShopThings things;
    // The -7 marks words the loader leaves alone: a thing missing from the lump has to come out as
    // 0, not as what the array held before.
    things.fill(-7);
    load_shop_things(things, 1);
    EXPECT_EQ(shop_thing_name(things, 0), "Hi");
    EXPECT_EQ(things[ShopThing::start_stock], 5);
    for (int k = 0; k < SHOP_THING_WORDS; ++k)
      EXPECT_EQ(things[2 * SHOP_THING_WORDS + k], k < c.words ? 1000 + k : 0) << "thing 2 word " << k;
    EXPECT_EQ(things[3 * SHOP_THING_WORDS], 0) << "the array is zeroed first";
  }
}

// The first load runs before any ".stf" is written. The later ones have a valid lump but a shop
// number outside the range. In both cases the array is still cleared.
TEST_F(ShopTest, MissingLumpAndBadShopGiveNoThings) {
  ShopThings things;
  things.fill(-7);
  load_shop_things(things, 0);
  EXPECT_TRUE(std::all_of(things.begin(), things.end(), [](int v) { return v == 0; }));
  write_binsize(84);
  write_things({{thing(42, {{19, 3}})}}, 42);
  for (int n : {-1, 100}) {
    things.fill(-7);
    load_shop_things(things, n);
    EXPECT_TRUE(std::all_of(things.begin(), things.end(), [](int v) { return v == 0; })) << n;
  }
}

// The length word says 20 but only words 1 to 16 hold letters. A word that is no character is left
// out without a gap, so the name gets one letter shorter.
TEST_F(ShopTest, ThingNameIsCutTo16AndSkipsBadWords) {
  ShopThings things{};
  things[ShopThing::name_len] = 20;
  for (int k = 1; k <= 16; ++k) things[k] = 'A' + k;
  EXPECT_EQ(shop_thing_name(things, 0).size(), 16u);
  things[3] = 300;
  EXPECT_EQ(shop_thing_name(things, 0).size(), 15u);
}

// A stock of 0 means not set yet, and only such entries are filled. A start of 0 or more is stored
// plus 1, so 0 becomes 1 and 9 becomes 10, while negative starts are copied. Thing 2 would start
// at 6 but keeps the 2 it has.
TEST_F(ShopTest, StockStartsFromTheThingsAndStaysOnceSet) {
  ShopThings things{};
  const int starts[] = {0, -1, 5, -3, 9};
  for (int t = 0; t < 5; ++t) things[SHOP_THING_WORDS * t + ShopThing::start_stock] = starts[t];
  ShopDef def;
  def.last_thing = 3;
  shop_stock[7][2] = 2;  // one left from an earlier visit
  init_shop_stock(7, SHOP_THING_WORDS, def, things);
  EXPECT_EQ(shop_stock[7][0], 1) << "none in stock: sold out";
  EXPECT_EQ(shop_stock[7][1], -1) << "unlimited";
  EXPECT_EQ(shop_stock[7][2], 2) << "kept";
  EXPECT_EQ(shop_stock[7][3], -3) << "below -1 kept as it is";
  EXPECT_EQ(shop_stock[7][4], 0) << "past the last thing";

  // Thing 4, left at 0 for shop 7, is now within the range and gets 9 + 1. Thing 49 has a start of
  // 0 and is stored as 1, the last one the array holds.
  def.last_thing = 80;  // held to the 50 things
  init_shop_stock(8, SHOP_THING_WORDS, def, things);
  EXPECT_EQ(shop_stock[8][4], 10);
  EXPECT_EQ(shop_stock[8][49], 1);
  // Shop 100 is out of range, so the call has to return without storing anything. The next one
  // steps 43 words per thing, and 50 of those pass the end of an array made for 42, so shop 9
  // stays unset.
  init_shop_stock(100, SHOP_THING_WORDS, def, things);
  init_shop_stock(9, SHOP_THING_WORDS + 1, def, things);  // would read past the array
  EXPECT_EQ(shop_stock[9][0], 0);
}

// Word 25 is the first pair's item plus 1 and word 30 its count less 1, so 4 and 2 mean three of
// item 3. In the second thing word 31 gives item 5 to the second pair, whose count lies past the
// 32 stored words and reads as 0. An empty pair has -1 as its item.
TEST_F(ShopTest, TradeInPairs) {
  write_binsize(0);  // 32-word things: trade-ins 2-4 read as 0 unless word 31 is set
  write_things({{thing(32, {{25, 4}, {30, 2}}), thing(32, {{31, 6}})}}, 32);
  ShopThings things;
  load_shop_things(things, 0);
  int out[4][2];
  get_trade_in_items(0, out, things, SHOP_THING_WORDS);
  EXPECT_EQ(out[0][0], 3);
  EXPECT_EQ(out[0][1], 3);
  for (int k = 1; k < 4; ++k) EXPECT_EQ(out[k][0], -1) << "pair " << k << " empty";
  get_trade_in_items(1, out, things, SHOP_THING_WORDS);
  EXPECT_EQ(out[0][0], -1);
  EXPECT_EQ(out[1][0], 5);
  EXPECT_EQ(out[1][1], 1) << "a stored count of 0 asks for one";
}

}  // namespace
