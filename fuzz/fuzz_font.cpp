// The font: a BSAVE ".fnt" of 1024 words into the 8x8 font data, the normal
// and edged fonts built from it (every glyph), and a line of each drawn. Every
// glyph is drawn by the same code whatever its pixels, so a line of 40 spread
// over the table (cut at the page's edges) does what drawing all 255 did.
#include <algorithm>
#include <string>

#include "data/bsave.h"
#include "data/game_paths.h"
#include "fuzz/fuzz_support.h"
#include "game/package_loop.h"
#include "gfx/fonts.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A file without the BSAVE mark stops at the fatal-error screen, which costs
  // more than the font; fuzz_bsave covers that path.
  if (size == 0 || data[0] != 0xFD) return 0;
  std::string file = game_prefix + ".fnt";
  fuzz_write(file, data, size);
  std::fill(std::begin(font_data), std::end(font_data), 0);
  loadbsave(file, std::span<int>(font_data, 1024), "font missing");
  fonts_from_bitmap(font_data);
  static const std::string line = [] {
    std::string s;
    for (int c = 1; c < 256; c += 6) s += static_cast<char>(c);
    return s;
  }();
  text_draw(line, -4, 3, 0);
  text_draw_edged(line, 0, 190, 15, 0);
  fuzz_end_input();
  return 0;
}
