// One tick of a battle of four heroes against eight enemies with an attack
// animation always running: the real battle loop (its step, the meters and
// motion, the animation step, the display drawn into the page and presented)
// from a package written here. The battle's timer hook, which the loop calls
// once a tick, paces the benchmark, so the timed stretch is exactly whole
// ticks; a clock that jumps to each deadline keeps the loop from waiting.
// For scale, run it beside BM_MemcpyPage and BM_WholeFrameEightLayers; its
// counter is the share of the 55 ms a tick lasts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle.h"
#include "battle/battle_run.h"
#include "data/attacks.h"
#include "data/binsize.h"
#include "data/bsave.h"
#include "data/enemies.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/heroes.h"
#include "data/sprite_kinds.h"
#include "data/temp_folder.h"
#include "data/uicolors.h"
#include "data/util.h"
#include "game/game_state.h"
#include "game/world/party.h"
#include "gfx/backends/gfx_slots.h"
#include "gfx/fonts.h"
#include "gfx/pal16.h"
#include "gfx/palette.h"
#include "gfx/sprite_cache.h"
#include "gfx/timing.h"
#include "platform/platform.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

constexpr int HEROES = 4;
constexpr int ENEMIES = 8;
constexpr int WARM_UP_TICKS = 5;  // the fade in of the first tick is not a battle tick
constexpr int TOUGH = 30000;      // HP that no run of hits uses up

benchmark::State* timed = nullptr;
int ticks_seen = 0;
int next_actor = 0;
double clock_now = 0;

double jumping_clock() {
  clock_now = std::max(clock_now, timing_deadline()) + 0.001;
  return clock_now;
}
void no_sleep(int) {}
void no_keys(int* keys) { std::memset(keys, 0, 128 * sizeof(int)); }
void no_show(const unsigned char*, int, int) {}

std::vector<uint8_t> pattern_bytes(size_t n, int seed) {
  std::vector<uint8_t> b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>((i * 37 + static_cast<size_t>(seed)) % 251);
  return b;
}

void write_package(const TempDir& dir) {
  game_prefix = dir.file("game");
  working_folder = dir.path();
  temp_folder = dir.file("tmp/");
  plat_makedir(temp_folder, 0700);
  // The record sizes and the hero file are looked up on every read; a lump
  // missing would cost a search of the folder each time.
  for (int k = 0; k < BINSIZE_KINDS; ++k) setbinsize(k, curbinsize(k));
  saveherodata(HeroDef{}, 0);
  for (int kind : {0, 1, 5, 6})
    write_file(game_prefix + ".pt" + std::to_string(kind),
               pattern_bytes(static_cast<size_t>(sprite_kind_record_bytes(kind)), kind));
  std::vector<uint8_t> pal = {0xFD, 0x99, 0x99, 0, 0, 0, 1};  // a BSAVE head, then 16 colours a palette
  for (int i = 0; i < 16; ++i) pal.push_back(static_cast<uint8_t>(32 + i * 7));
  write_file(game_prefix + ".pal", pal);

  std::vector<uint8_t> formation(80, 0);
  for (int k = 0; k < ENEMIES; ++k) {
    formation[8 * k] = 1;                                            // enemy 0 + 1
    formation[8 * k + 2] = static_cast<uint8_t>(10 + (k % 4) * 42);  // x
    formation[8 * k + 4] = static_cast<uint8_t>(30 + (k / 4) * 60);  // y
  }
  write_file(temp_folder + "for.tmp", formation);

  std::vector<int> enemy(ENEMY_WORDS, 0);
  enemy[ENEMY_STATS] = TOUGH;
  enemy[ENEMY_STATS + 2] = 5;   // attack
  enemy[ENEMY_STATS + 3] = 5;   // aim
  enemy[ENEMY_STATS + 8] = 10;  // speed
  enemy[ENEMY_ATTACKS] = 1;
  saveenemydata(enemy, 0, true);

  // Flies out to its target and hits three times.
  std::vector<int> attack(attack_array_size(), 0);
  attack[2] = 1;   // pattern
  attack[7] = 1;   // base attack stat
  attack[17] = 3;  // hits
  saveattackdata(attack, 0);
}

void set_party() {
  for (int s = 0; s < HEROES; ++s) {
    party_slots[s] = 1;
    for (int k = 0; k < 12; ++k) hero_stats[s][STAT_CUR][k] = hero_stats[s][STAT_MAX][k] = k ? 10 + k : TOUGH;
    hero_stats[s][STAT_CUR][STAT_LEVEL] = 5;
    hero_names[s] = "Hero " + std::to_string(s + 1);
    battle_menus[s][0] = 1;    // attack 0
    battle_menus[s][1] = -1;   // spell list 0
    battle_menus[s][2] = -10;  // items
  }
}

// A new action when the last one ended: heroes and enemies take turns.
void keep_an_action_going() {
  BattleRun& r = battle_run;
  for (int s = 0; s < FIGHTER_SLOTS; ++s) r.c[s].stat_cur[STAT_HP] = r.c[s].stat_max[STAT_HP];
  if (r.state.attack != -1) return;
  const int a = next_actor;
  next_actor = (next_actor + 5) % FIGHTER_SLOTS;
  Combatant& who = r.c[a];
  who.targets[0] = is_hero_slot(a) ? FIRST_ENEMY_SLOT + a * 2 : a % HEROES;
  for (int i = 1; i < TARGET_ENTRIES; ++i) who.targets[i] = -1;
  r.state.attack = 0;
  r.state.acting = a;
  r.state.anim_state = 0;
}

int battle_tick_hook() {
  if (++ticks_seen == 1) battle_run.c[0].ready = -1;  // the first hero's menu opens and stays open
  keep_an_action_going();
  if (ticks_seen <= WARM_UP_TICKS) return 0;
  return timed->KeepRunning() ? 0 : -1;
}

void BM_BattleTick(benchmark::State& state) {
  TestGraphics graphics;
  TempDir dir;
  gfx_showpage = no_show;
  io_keybits = no_keys;
  plat_set_monotonic_clock(jumping_clock);
  set_fade_sleep(no_sleep);
  init_common_module();
  sprite_cache_init();
  pal16_cache_init();
  DefaultUIColors(uicolors);
  int font[1024];
  getdefaultfont(font);
  fonts_from_bitmap(font);
  gen[GEN_LAST_ENEMY] = 0;
  gen[GEN_LAST_ATTACK] = 0;
  write_package(dir);
  set_party();
  random_seed(7);

  timed = &state;
  ticks_seen = 0;
  next_actor = 4;
  set_battle_timer_tick(battle_tick_hook);
  int formation = 0, death = 0;
  battle(formation, death);
  set_battle_timer_tick(nullptr);
  timed = nullptr;
  // The tick's time over the 55 ms a tick lasts.
  state.counters["share_of_55ms"] = benchmark::Counter(static_cast<double>(state.iterations()) * 0.055,
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);

  font_unload(normal_font);
  font_unload(edge_font);
  sprite_empty_cache();
  pal16_cache_clear();
  sprite_cache_shutdown();
  plat_set_monotonic_clock(nullptr);
  set_fade_sleep(nullptr);
  game_state_reset_all();
}
BENCHMARK(BM_BattleTick);

}  // namespace
