/*
 * Reads shop records and shop things from the package into fixed in-memory layouts and keeps the
 * global stock table. A shop is used by loading its definition and its things, then passing both
 * to init_shop_stock, which fills only entries still unset so that earlier purchases and sales
 * survive. Shop numbers are range-checked before any lump or table is touched, and a bad one is
 * logged and leaves default or unchanged data.
 */
#include "menus/shop_stock.h"

#include <algorithm>
#include <vector>

#include "data/binsize.h"
#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/packed_strings.h"
#include "data/records.h"

int shop_stock[SHOP_COUNT][SHOP_THINGS] = {};

void shop_stock_reset() { std::fill(&shop_stock[0][0], &shop_stock[0][0] + SHOP_COUNT * SHOP_THINGS, 0); }

namespace {

bool shop_ok(const char* routine, int n) {
  if (n >= 0 && n < SHOP_COUNT) return true;
  debug(std::string(routine) + ": bad shop " + std::to_string(n));
  return false;
}

// Words of a stored thing: its bytes halved, a half rounded to even.
int stored_thing_words() {
  // An odd byte count gives a half word, rounded to the even neighbour: 85 bytes give 42 words, 87
  // give 44.
  int size = getbinsize(BINSIZE_STF);
  return size / 2 + ((size & 1) && ((size / 2) & 1) ? 1 : 0);
}

}  // namespace

ShopDef load_shop_def(int n) {
  ShopDef def;
  if (!shop_ok("load_shop_def", n)) return def;
  std::array<int, SHOP_DEF_WORDS> words{};
  record_buffer_setup(words, 2 * SHOP_DEF_WORDS, -1);
  record_buffer_load(game_lump(".sho"), n, -1);
  def.shop_name = read_char_string(words, 0, SHOP_NAME_CHARS, 0);
  // Only the top is bounded; a negative value passes through and means the shop has no things.
  def.last_thing = std::min(words[16], SHOP_THINGS - 1);
  def.shop_options = words[17];
  def.inn_price = words[18];
  def.inn_script = words[19];
  return def;
}

void load_shop_things(ShopThings& things, int n) {
  // Cleared before the checks, so the early returns also leave zeroed things.
  things.fill(0);
  if (!shop_ok("load_shop_things", n)) return;
  const int old = stored_thing_words();
  if (old <= 0) return;
  // The shop's whole block, in a buffer of its own size.
  std::vector<int> block(static_cast<size_t>(old) * SHOP_THINGS, 0);
  record_buffer_setup(block, 2 * old * SHOP_THINGS, -1);
  record_buffer_load(game_lump(".stf"), n, -1);
  // Copies from the stored record stride to the fixed one. With 40 stored words, thing 3 moves
  // from word 120 to word 126 and its last two words stay 0.
  const int words = std::min(old, SHOP_THING_WORDS);
  for (int t = 0; t < SHOP_THINGS; ++t)
    std::copy_n(block.begin() + old * t, words, things.begin() + SHOP_THING_WORDS * t);
}

std::string shop_thing_name(const ShopThings& things, int t) {
  if (t < 0 || t >= SHOP_THINGS) return "";
  return read_char_string(std::span<const int>(things).subspan(SHOP_THING_WORDS * t, SHOP_THING_WORDS),
                          ShopThing::name_len, SHOP_THING_NAME_CHARS, 0);
}

void init_shop_stock(int n, int record_words, const ShopDef& def, std::span<const int> things) {
  if (!shop_ok("init_shop_stock", n)) return;
  // Bounded again because the definition is the caller's and need not come from load_shop_def.
  const int last = std::min(def.last_thing, SHOP_THINGS - 1);
  // The record must reach the start stock word, and last + 1 records must fit in the span. 50
  // things of 42 words need 2100 elements, the exact size of ShopThings.
  if (record_words <= ShopThing::start_stock || static_cast<size_t>(record_words) * (last + 1) > things.size()) {
    debug("init_shop_stock: record size " + std::to_string(record_words) + " does not fit the things");
    return;
  }
  for (int t = 0; t <= last; ++t) {
    int& entry = shop_stock[n][t];
    if (entry != 0) continue;
    entry = things[record_words * t + ShopThing::start_stock];
    // A start stock of 0 becomes 1, sold out, which keeps it apart from 0, unset; otherwise the
    // next visit would fill it again.
    if (entry > -1) ++entry;
  }
}

void get_trade_in_items(int t, int (&out)[4][2], std::span<const int> things, int record_words) {
  // A table is needed because the words are not evenly laid out: the first pair's item is word 25
  // and its count word 30, while the other pairs are adjacent.
  static constexpr int pairs[4][2] = {{ShopThing::trade1_item, ShopThing::trade1_count},
                                      {ShopThing::trade2_item, ShopThing::trade2_count},
                                      {ShopThing::trade3_item, ShopThing::trade3_count},
                                      {ShopThing::trade4_item, ShopThing::trade4_count}};
  const bool fits = t >= 0 && t < SHOP_THINGS && record_words > ShopThing::trade4_count &&
                    static_cast<size_t>(record_words) * (t + 1) <= things.size();
  for (int k = 0; k < 4; ++k) {
    // Undoes the stored offsets: item word 5 with count word 2 gives item 4, three of them; item
    // word 0 gives -1, no pair.
    out[k][0] = fits ? things[record_words * t + pairs[k][0]] - 1 : -1;
    out[k][1] = fits ? things[record_words * t + pairs[k][1]] + 1 : 0;
  }
  if (!fits) debug("get_trade_in_items: thing " + std::to_string(t) + " outside the things");
}
