// BSAVE files: loadbsave into arrays of several sizes; a bad mark goes to the
// fatal-error screen, which answers "go on".
#include <vector>

#include "data/bsave.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  int words = in.range(0, 4000);
  std::string file = fuzz_working() + "/game.bin";
  fuzz_write(file, in.rest());
  std::vector<int> array(static_cast<size_t>(words), 0);
  loadbsave(file, array, "bad bsave");
  fuzz_end_input();
  return 0;
}
