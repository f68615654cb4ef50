// Enemy records: ".dt1" or its working copy "dt1.tmp" record n with the last
// enemy number from gen, into an array of any size, and saving it back.
#include <vector>

#include "data/enemies.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/temp_folder.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  int n = in.range(-2, 300);
  gen[GEN_LAST_ENEMY] = in.word();
  int elements = in.range(0, 200);
  bool working_copy = in.byte() & 1;
  fuzz_write(working_copy ? temp_folder + "dt1.tmp" : game_prefix + ".dt1", in.rest());
  std::vector<int> enemy(static_cast<size_t>(elements), 0);
  loadenemydata(enemy, n, working_copy);
  saveenemydata(enemy, n, working_copy);
  gen[GEN_LAST_ENEMY] = 0;
  fuzz_end_input();
  return 0;
}
