// Tile animations: ".tap" record n, then a few hundred ticks of both patterns
// and the tiles they show, which is where the stored operations are used.
#include "gfx/layer_tilesets.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  int n = in.range(-1, 3);
  fuzz_write(fuzz_working() + "/game.tap", in.rest());
  int tap[41] = {};
  loadtileanimations(n, tap);
  TileAnimState states[2];
  for (int tick = 0; tick < 300; ++tick) {
    step_tile_animation(states, std::span<const int>(tap, TAP_RECORD_WORDS));
    LayerTileset ts;
    ts.anim[0] = states[0];
    ts.anim[1] = states[1];
    for (int k = 0; k < 41; ++k) ts.tap[k] = tap[k];
    animated_tile(160 + tick % 96, tile_anim_offset(&ts, 0), tile_anim_offset(&ts, 1));
  }
  fuzz_end_input();
  return 0;
}
