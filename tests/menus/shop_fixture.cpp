/*
 * Writes the items, shop and things that the shop tests open, building each record word by word.
 * The constructor writes the items and stores the thing size in "binsize.bin", which the ".stf"
 * records of write_shop have to match. A test then calls write_shop, which replaces both shop
 * lumps, before shop_def or a screen reads them back.
 */
#include "tests/menus/shop_fixture.h"

#include "data/items.h"
#include "menus/shop_stock.h"
#include "tests/support/package_builder.h"

std::vector<int> shop_thing(const std::string& name, std::initializer_list<std::pair<int, int>> set) {
  std::vector<int> w(SHOP_THING_WORDS, 0);
  w[ShopThing::name_len] = static_cast<int>(name.size());
  for (size_t i = 0; i < name.size(); ++i) w[ShopThing::name_chars + i] = static_cast<unsigned char>(name[i]);
  for (auto [k, v] : set) w[k] = v;
  return w;
}

ShopFixture::ShopFixture() {
  ItemWords sword = equipment("Sword", 1, 1), herb = equipment("Herb", 0, 0), potion = equipment("Potion", 0, 0),
            relic = equipment("Relic", 0, 0);
  sword[ITEM_PRICE] = 50, herb[ITEM_PRICE] = 15, potion[ITEM_PRICE] = 10;
  const std::string info = "Restores 50 HP to one ally";
  potion[ITEM_INFO_LENGTH] = static_cast<int>(info.size());
  for (size_t i = 0; i < info.size(); ++i) potion[ITEM_INFO_LENGTH + 1 + i] = static_cast<unsigned char>(info[i]);
  relic[ITEM_USE_RULE] = 2;
  write_item_records({sword, herb, potion, relic});
  // Word 1 is the size of a thing in bytes, hence twice its words.
  write_words_file(dir.file("binsize.bin"), {0, 2 * SHOP_THING_WORDS});
}

void ShopFixture::write_shop(int options, const std::vector<std::vector<int>>& things, int inn_price) {
  std::vector<int> def(SHOP_DEF_WORDS, 0);
  def[0] = 4, def[1] = 'M', def[2] = 'a', def[3] = 'r', def[4] = 't';
  // The record holds the index of the last thing, not a count, so an empty list is stored as -1.
  def[16] = static_cast<int>(things.size()) - 1;
  def[17] = options;
  def[18] = inn_price;
  write_file(game_prefix + ".sho", record_file_bytes({{}, def}, SHOP_DEF_WORDS));
  std::vector<std::vector<int>> records(SHOP_THINGS);  // shop 0's block
  // Shop 0's empty block fills the first SHOP_THINGS records, so thing t of shop 1 is record
  // SHOP_THINGS + t. Places past the given things become empty records, which keeps the block at
  // full length.
  for (int t = 0; t < SHOP_THINGS; ++t) records.push_back(t < static_cast<int>(things.size()) ? things[t] : std::vector<int>{});
  write_file(game_prefix + ".stf", record_file_bytes(records, SHOP_THING_WORDS));
}

ShopDef ShopFixture::shop_def() { return load_shop_def(SHOP); }
