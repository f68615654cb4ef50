// The general data ".gen": gen_read_file into the gen words, and the load a
// package opening makes from the same lump.
#include <algorithm>

#include "data/general_data.h"
#include "data/game_paths.h"
#include "fuzz/fuzz_support.h"
#include "game/general_data_load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string file = game_prefix + ".gen";
  fuzz_write(file, data, size);
  std::fill(std::begin(gen), std::end(gen), 0);
  gen_read_file(file);
  load_general_data();
  fuzz_end_input();
  return 0;
}
