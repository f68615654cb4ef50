// Text-box records: ".say" record n at the record size "binsize.bin" gives,
// with the last box number from gen; then what showing the box takes from the
// record: its height, the text codes of its lines and its portrait.
#include <algorithm>

#include "data/binsize.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/textbox.h"
#include "fuzz/fuzz_support.h"
#include "game/textbox_show.h"
#include "gfx/sprite_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  int n = in.range(-2, 300);
  gen[GEN_LAST_TEXTBOX] = in.word();
  int binsize_bytes = in.range(0, 20);
  fuzz_write(fuzz_working() + "/binsize.bin", in.take(static_cast<size_t>(binsize_bytes)));
  fuzz_write(game_prefix + ".say", in.rest());
  TextBox box;
  LoadTextBox(box, n);
  textbox_box_height(box);
  for (std::string& line : box.Lines) embed_text_codes(line, TEXTBOX_LINE_CHARS);
  SpriteWithPalette portrait;
  load_textbox_portrait(box, portrait);
  unload_sprite_with_palette(portrait);
  sprite_empty_cache();
  gen[GEN_LAST_TEXTBOX] = 0;
  fuzz_end_input();
  return 0;
}
