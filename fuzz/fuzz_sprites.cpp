// Sprite sets (".pt" + kind), tilesets (".til") and backdrops (".mxs"): the
// loaders and the cached getters the game uses. Short inputs can be padded
// with zeros so that whole 64000-byte pages are reached.
#include <vector>

#include "data/game_paths.h"
#include "fuzz/fuzz_support.h"
#include "gfx/frame.h"
#include "gfx/sprite_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  int mode = in.range(0, 2);
  int record = in.range(-1, 40);
  int pad_pages = in.range(0, 3);  // pages of zeros appended after the input
  std::vector<uint8_t> bytes = in.rest();
  if (mode != 0) bytes.resize(bytes.size() + static_cast<size_t>(pad_pages) * PAGE_BYTES, 0);
  if (mode == 0) {
    int kind = record % 10;
    fuzz_write(game_prefix + ".pt" + std::to_string(kind < 0 ? 0 : kind), bytes);
    Frame* frames = sprite_frames_get(kind, record);
    frame_release(frames);
    SpriteWithPalette pair;
    load_sprite_with_palette(pair, kind, record, -1);
    unload_sprite_with_palette(pair);
  } else if (mode == 1) {
    fuzz_write(game_prefix + ".til", bytes);
    Frame* strip = tileset_frames_get(record);
    frame_release(strip);
  } else {
    fuzz_write(game_prefix + ".mxs", bytes);
    Frame* page = loadpage(game_prefix + ".mxs", record, nullptr);
    Frame* strip = tileset_page_to_strip(page);
    frame_release(strip);
    frame_release(page);
  }
  sprite_empty_cache();
  fuzz_end_input();
  return 0;
}
