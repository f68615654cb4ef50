// Item records: ".itm" record n with the last item number from gen, into an
// array of any size, and saving it back.
#include <vector>

#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/items.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  int n = in.range(-2, 300);
  gen[GEN_LAST_ITEM] = in.word();
  int elements = in.range(0, 120);
  fuzz_write(game_prefix + ".itm", in.rest());
  std::vector<int> item(static_cast<size_t>(elements), 0);
  loaditemdata(item, n);
  saveitemdata(item, n);
  gen[GEN_LAST_ITEM] = 0;
  fuzz_end_input();
  return 0;
}
