// Saved games ".sav": a slot of arbitrary bytes loaded into a game in play
// (the scene tree set up, the package's general data naming two heroes, four
// items and four maps), the party's and NPCs' walkabouts and the NPCs'
// visibility taken from what was restored, and one game frame drawn. What
// those set is reset after each input.
#include <vector>

#include "data/bitset.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/names.h"
#include "data/npcs.h"
#include "data/tags.h"
#include "fuzz/fuzz_support.h"
#include "game/frame_drawing.h"
#include "game/world/npc_state.h"
#include "game/world/walkabouts.h"
#include "game/world/world_reset.h"
#include "menus/saved_games.h"
#include "menus/shop_stock.h"
#include "script/script_variables.h"
#include "slices/slice.h"

namespace {

int gen_options = 0;  // the option bits of the ".gen" in the folder
std::vector<uint8_t> save_bytes;  // the saved-game file, its room kept between inputs

// The package's ".gen": a BSAVE head, then the words.
std::vector<uint8_t> gen_file(int more_options) {
  std::vector<int> words(GEN_LAST + 1, 0);
  words[GEN_LAST_MAP] = 3;
  words[GEN_LAST_HERO] = 1;
  words[GEN_LAST_ITEM] = 3;
  words[GEN_LAST_ATTACK] = 5;
  words[GEN_MORE_OPTION_BITS] = more_options;
  std::vector<uint8_t> bytes = {0xFD, 0x99, 0x99, 0, 0, static_cast<uint8_t>(2 * words.size() & 255),
                                static_cast<uint8_t>(2 * words.size() >> 8)};
  for (int w : words) bytes.insert(bytes.end(), {static_cast<uint8_t>(w & 255), static_cast<uint8_t>((w >> 8) & 255)});
  return bytes;
}

}  // namespace

// The walkabout sprites and palettes the party and NPCs load, standing, so that
// every input does not pay failed loads of them; the ".gen" and ".sav" stand
// too, written over by each input, rather than made and removed again.
void fuzz_init() {
  fuzz_standing_walkabouts();
  save_file = fuzz_working() + "/game.sav";
  fuzz_standing_file(save_file, {});
  fuzz_standing_file(game_prefix + ".gen", gen_file(gen_options));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  int slot = in.range(0, 1);
  // The ".gen" is written again only when the input's option bits differ.
  int options = in.word();
  if (options != gen_options) {
    gen_options = options;
    fuzz_write(game_prefix + ".gen", gen_file(options));
  }
  // The slot's bytes are the input: slot 1 sits behind an empty slot 0.
  save_bytes.assign(60000 * static_cast<size_t>(slot), 0);
  save_bytes.insert(save_bytes.end(), data + (size - in.left()), data + size);
  save_file = fuzz_working() + "/game.sav";
  fuzz_write(save_file, save_bytes);

  SetupGameSlices();
  if (load_sav_slot(slot)) {
    reload_walkabout_sprites();
    update_npc_visibility();
  }
  draw_game_frame();

  // What a load, the walkabouts and a frame set goes back (the sprites'
  // holders first); battles, menus and scripts, which none of them reaches,
  // stay at their start, and the standing walkabout sets stay decoded.
  world_reset();
  script_variables_reset();
  shop_stock_reset();
  DestroyGameSlices(0);
  fuzz_release_sprites();
  npcs_reset();
  general_data_reset();
  tags_reset();
  names_reset();
  save_file.clear();
  fuzz_end_input();
  return 0;
}
