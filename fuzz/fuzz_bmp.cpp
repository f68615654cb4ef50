// BMP files: the header, 4- and 8-bit loads, 24-bit loads to the nearest
// palette colour, and the colour-table readers.
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "gfx/bmp.h"
#include "gfx/frame.h"

constexpr int64_t FUZZ_MAX_PIXELS = 320 * 200;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  int mode = in.range(0, 3);
  int start = in.range(0, 299);
  std::string file = fuzz_working() + "/in.bmp";
  fuzz_write(file, in.rest());
  RGBcolor palette[256] = {};
  for (int i = 0; i < 256; ++i) palette[i] = {static_cast<unsigned char>(i), static_cast<unsigned char>(255 - i),
                                              static_cast<unsigned char>(i * 7), 0};
  BmpInfoHeader info;
  bmp_read_header(file, info);
  // A picture that claims more pixels than a page runs the same loops for
  // longer (its rows past the file's end are black): the loads take it only up
  // to a page's worth, so that an input costs under a millisecond.
  int64_t pixels = int64_t{info.width} * (info.height < 0 ? -int64_t{info.height} : int64_t{info.height});
  if (mode < 2 && pixels > FUZZ_MAX_PIXELS) mode = 2;
  if (mode == 0) {
    Frame* f = bmp_load(file);
    frame_release(f);
  } else if (mode == 1) {
    Frame* f = bmp_load24(file, palette);
    frame_release(f);
  } else if (mode == 2) {
    bmp_palette_from_image(file, palette);
  } else {
    bmp_read_palette(file, palette);
    std::vector<int> table(300, 0);
    bmp_palette_to_master(file, palette, table, start);
  }
  fuzz_end_input();
  return 0;
}
