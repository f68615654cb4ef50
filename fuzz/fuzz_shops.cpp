// Shop records: ".sho" record n and the ".stf" block of shop n at the record
// size "binsize.bin" gives, then what the shop screens take from them: the
// stock of each thing, its name and its trade-in pairs.
#include <vector>

#include "data/game_paths.h"
#include "fuzz/fuzz_support.h"
#include "menus/shop_stock.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  int n = in.range(-2, 101);
  int binsize_bytes = in.range(0, 12);
  std::vector<uint8_t> binsize = in.take(static_cast<size_t>(binsize_bytes));
  // A stored thing of up to 511 bytes (or a negative size): the player reads a
  // shop's block of 50 things of any size alike, but one of 32767 words costs
  // a 3 MB read per input.
  if (binsize.size() >= 4) binsize[3] &= 0x81;
  fuzz_write(fuzz_working() + "/binsize.bin", binsize);
  fuzz_write(game_prefix + ".sho", in.take(static_cast<size_t>(in.range(0, 2047))));
  fuzz_write(game_prefix + ".stf", in.rest());

  ShopDef def = load_shop_def(n);
  ShopThings things;
  load_shop_things(things, n);
  init_shop_stock(n, SHOP_THING_WORDS, def, things);
  for (int t = 0; t <= def.last_thing; ++t) {
    shop_thing_name(things, t);
    int pairs[4][2];
    get_trade_in_items(t, pairs, things, SHOP_THING_WORDS);
  }
  shop_stock_reset();
  fuzz_end_input();
  return 0;
}
