// "joyset.ini" beside the program, read by read_joyset.
#include <algorithm>

#include "fuzz/fuzz_support.h"
#include "gfx/controls.h"
#include "gfx/timing.h"

void fuzz_init() {
  joyset_set_folder(fuzz_working());
  tick_ms = 0;  // a complete file waits one tick
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_write(joyset_path(), data, size);
  std::fill(std::begin(joystick_config), std::end(joystick_config), 0);
  read_joyset();
  fuzz_end_input();
  return 0;
}
