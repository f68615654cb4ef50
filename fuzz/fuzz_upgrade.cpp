// The package upgrade on a fuzzed package folder: each piece of the input
// (split at 0xA5) is one lump, named by its first byte from the lumps the
// upgrade reads; the general data come from the fuzzed ".gen" lump. The first
// byte chooses a lumped package's working copy or a folder played in place.
#include <string>
#include <vector>

#include "data/game_paths.h"
#include "data/general_data.h"
#include "fuzz/fuzz_support.h"
#include "gfx/draw_rows.h"
#include "package/upgrade.h"

namespace {

const char* const lump_names[] = {
    "game.gen",     "game.say",     "game.dor",    "game.pal",     "game.t00",     "game.t01",  "100.t",
    "game.for",     "game.stf",     "game.dt6",    "game.dt1",     "game.dt0",     "game.sng",  "game.map",
    "game.d00",     "game.n00",     "game.veh",    "game.itm",     "game.mxs",     "game.tmn",  "game.pt4",
    "game.mas",     "game.dox",     "binsize.bin", "fixbits.bin",  "attack.bin",   "songdata.bin",
    "palettes.bin", "uicolors.bin", "menus.bin",   "menuitem.bin", "archinym.lmp", "sfxdata.bin",
};
constexpr int LUMP_NAMES = sizeof lump_names / sizeof lump_names[0];

}  // namespace

// The upgrade log and the fatal-error screens draw text, 8 by 8 pixels a glyph.
// The address sanitizer checks the 64-lane masked loads and stores of the
// widest row kernels lane by lane, which made those blits a fifth of an
// input; every kernel set gives the same bytes, so the 16-byte set does.
void fuzz_init() { row_kernels_select(ROWS_VECTOR); }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static int font[1024];
  FuzzReader in(data, size);
  package_is_folder = in.byte() & 1;
  for (const std::vector<uint8_t>& piece : fuzz_split(in.rest(), 0xA5)) {
    if (piece.empty()) continue;
    std::string name = lump_names[piece[0] % LUMP_NAMES];
    fuzz_write(fuzz_working() + "/" + name, piece.data() + 1, piece.size() - 1);
  }
  for (int& g : gen) g = 0;
  gen_read_file(game_prefix + ".gen");
  upgrade_package(font);
  fuzz_end_input();
  return 0;
}
