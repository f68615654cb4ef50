// Formation sets as a random battle picks from them: ".efs" record n (25
// words; slots 1..20 hold formation + 1, 0 empty) read and walked a few times
// from a random start the input gives. The walk must end on a filled slot.
#include <algorithm>
#include <vector>

#include "data/game_paths.h"
#include "data/util.h"
#include "fuzz/fuzz_support.h"
#include "game/game_state.h"
#include "game/map_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  int set = in.range(-2, 300);
  random_seed(in.word());
  std::vector<uint8_t> file = in.rest();
  fuzz_write(game_prefix + ".efs", file);
  // The slots of the record as the file holds them (a record past the end reads nothing).
  std::vector<int> slots;
  size_t start = set >= 0 ? static_cast<size_t>(set) * 50 : 0;
  if (set >= 0 && start + 50 <= file.size())
    for (size_t w = 1; w <= 20; ++w)
      slots.push_back(static_cast<int16_t>(file[start + 2 * w] | file[start + 2 * w + 1] << 8));
  for (int i = 0; i < 3; ++i) {
    int formation = choose_random_formation(set);
    if (formation == -1 && std::all_of(slots.begin(), slots.end(), [](int v) { return v == 0; })) continue;
    if (formation == -1 || std::find(slots.begin(), slots.end(), formation + 1) == slots.end()) __builtin_trap();
  }
  game_state_reset_all();
  fuzz_end_input();
  return 0;
}
