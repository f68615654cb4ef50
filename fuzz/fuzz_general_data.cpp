// The general data ".gen": gen_read_file into the gen words.
#include <algorithm>

#include "data/general_data.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string file = fuzz_working() + "/game.gen";
  fuzz_write(file, data, size);
  std::fill(std::begin(gen), std::end(gen), 0);
  gen_read_file(file);
  fuzz_end_input();
  return 0;
}
