// A map's hundred NPC walkabouts with their palettes, as entering a map loads
// them: from a package that has the sprite and palette lumps, and from one that
// lacks both (its folder holding 200 other lumps, as a package does); and the
// reload of a map's definitions, ten in use and the rest left at their start.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data/game_paths.h"
#include "data/npcs.h"
#include "game/world/walkabouts.h"
#include "gfx/pal16.h"
#include "gfx/sprite_cache.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

// Points the game at the folder; ten walkabout sets and ten palettes.
static void walkabout_lumps(const TempDir& dir) {
  game_prefix = dir.file("game");
  working_folder = dir.path();
  write_file(dir.file("game.pt4"), std::vector<uint8_t>(10 * 1600, 0x12));
  std::vector<uint8_t> pal(16 + 10 * 16, 3);
  pal[0] = 0x5C, pal[1] = 0x11, pal[2] = 9, pal[3] = 0;  // 4444, last palette 9
  write_file(dir.file("game.pal"), pal);
}

static void BM_MapWalkabouts(benchmark::State& state, bool lumps) {
  TestGraphics graphics;
  TempDir dir;
  game_prefix = dir.file("game");
  working_folder = dir.path();
  for (int i = 0; i < 200; ++i) write_file(dir.file("game.l" + std::to_string(i)), {0});
  if (lumps) walkabout_lumps(dir);
  sprite_cache_init();
  pal16_cache_init();
  std::vector<SpriteWithPalette> npcs(100);
  for (auto _ : state) {
    // The definitions share ten sets and palettes, as a map's NPCs do.
    for (int n = 0; n < 100; ++n) load_sprite_with_palette(npcs[n], 4, n % 10, n % 10);
    for (SpriteWithPalette& pair : npcs) unload_sprite_with_palette(pair);
  }
  state.SetItemsProcessed(state.iterations() * 100);
  sprite_empty_cache();
  pal16_cache_clear();
  sprite_cache_shutdown();
}
BENCHMARK_CAPTURE(BM_MapWalkabouts, with_lumps, true);
BENCHMARK_CAPTURE(BM_MapWalkabouts, lacking_lumps, false);

static void BM_ReloadMapDefinitions(benchmark::State& state) {
  TestGraphics graphics;
  TempDir dir;
  walkabout_lumps(dir);
  sprite_cache_init();
  pal16_cache_init();
  for (int n = 0; n < 10; ++n) {
    npc_defs[n].picture = 9 - n;
    npc_defs[n].palette = n;
  }
  for (auto _ : state) {
    reload_walkabout_sprites();
    walkabouts_reset();
  }
  state.SetItemsProcessed(state.iterations() * NPC_DEF_COUNT);
  npcs_reset();
  sprite_empty_cache();
  pal16_cache_clear();
  sprite_cache_shutdown();
}
BENCHMARK(BM_ReloadMapDefinitions);
