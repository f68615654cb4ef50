// "archinym.lmp": the lump prefix chosen from its first line when a package opens.
#include "data/game_paths.h"
#include "fuzz/fuzz_support.h"
#include "game/world/working_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string prefix = game_prefix;
  fuzz_write(fuzz_working() + "/archinym.lmp", data, size);
  read_archinym();
  game_prefix = prefix;
  fuzz_end_input();
  return 0;
}
