// Hero definitions: ".dt0" record n with the last hero number from gen, the
// name lookup, saving the loaded record back, and the stat-pair reader at any
// position of the file.
#include "data/file_prims.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/heroes.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  int n = in.range(-2, 300);
  gen[GEN_LAST_HERO] = in.word();
  int stats_at = in.range(0, 700);
  fuzz_write(game_prefix + ".dt0", in.rest());
  HeroDef hero;
  loadherodata(hero, n);
  get_hero_name(n);
  saveherodata(hero, n);
  {
    FileHandle f(game_lump(".dt0"), FILE_READ);
    int lev0[12], lev99[12];
    if (f.seek(stats_at + 1)) DeSerHeroStats(f, lev0, lev99);
  }
  gen[GEN_LAST_HERO] = 0;
  fuzz_end_input();
  return 0;
}
