// Palettes: master palette n from "palettes.bin" or the old ".mas", and the
// 16-colour palettes of ".pal" (both layouts) with the per-kind defaults,
// directly and through the palette cache.
#include <vector>

#include "data/default_palettes.h"
#include "data/game_paths.h"
#include "gfx/pal16_file.h"
#include "fuzz/fuzz_support.h"
#include "gfx/pal16.h"
#include "gfx/palette.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  int target = in.range(0, 3);
  int n = in.range(-2, 300);
  int kind = in.range(-1, 9);
  int set = in.range(-1, 300);
  int slot = in.range(-1, 4);
  switch (target) {
    case 0:
    case 1: {
      fuzz_write(target == 0 ? fuzz_working() + "/palettes.bin" : game_prefix + ".mas", in.rest());
      RGBcolor palette[256] = {};
      loadpalette(palette, n);
      break;
    }
    default: {
      if (target == 3) {
        // The default palettes and a small new-layout palette file beside them.
        fuzz_write(default_palettes_file(kind < 0 ? 0 : kind), in.rest());
        fuzz_write(game_prefix + ".pal", std::vector<uint8_t>{0x5C, 0x11, 4, 0});
      } else {
        fuzz_write(game_prefix + ".pal", in.rest());
      }
      std::vector<int> array(8 * 4, 0);
      loadpal16(array, slot, n, kind, set);
      Pal16* p = pal16_get(n, kind, set);
      pal16_release(p);
      pal16_cache_clear();
      break;
    }
  }
  fuzz_end_input();
  return 0;
}
