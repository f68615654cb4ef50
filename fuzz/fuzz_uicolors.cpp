// UI colours: "uicolors.bin" record n at the record size "binsize.bin" gives.
#include <vector>

#include "fuzz/fuzz_support.h"
#include "data/uicolors.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  int n = in.range(-2, 300);
  int binsize_bytes = in.range(0, 20);  // the front bytes become "binsize.bin"
  fuzz_write(fuzz_working() + "/binsize.bin", in.take(static_cast<size_t>(binsize_bytes)));
  fuzz_write(fuzz_working() + "/uicolors.bin", in.rest());
  int colours[UI_COLOR_COUNT] = {};
  LoadUIColors(colours, n);
  for (int k = 0; k < UI_COLOR_COUNT; ++k) clamp_box_style(colours[k]);
  fuzz_end_input();
  return 0;
}
