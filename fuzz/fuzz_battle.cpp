// A battle set up from a fuzzed formation, enemy and attack records and party
// stats, then a hit between every pair of slots 0-11 with the attacks in turn,
// a steal, a status dose, the outcome check and, when won, the victory messages
// to their end; then the same battle fought whole through the real battle loop,
// one key a tick from the input. Each part of the input has a length byte or
// word in front.
#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "battle/attack_costs.h"
#include "battle/battle.h"
#include "battle/battle_setup.h"
#include "battle/formation.h"
#include "battle/hit_resolution.h"
#include "battle/status_damage.h"
#include "battle/stealing.h"
#include "battle/victory.h"
#include "data/attacks.h"
#include "data/binsize.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/heroes.h"
#include "data/sprite_kinds.h"
#include "data/temp_folder.h"
#include "data/util.h"
#include "fuzz/fuzz_support.h"
#include "game/game_state.h"
#include "game/world/party.h"
#include "gfx/backends/gfx_slots.h"
#include "gfx/controls.h"
#include "gfx/draw_rows.h"
#include "gfx/frame.h"
#include "gfx/input.h"
#include "gfx/pal16.h"
#include "gfx/timing.h"
#include "platform/platform.h"

namespace {

constexpr int MAX_ATTACKS = 8;  // enough kinds of hit; each pair of slots takes one
constexpr int VICTORY_TICKS = 200;  // the messages end far sooner with a key every tick
// The input gives up to this many key bytes (the length word of the keys).
constexpr int MAX_KEY_BYTES = 2000;
// The whole battle lasts one tick per key byte, at most this many (three seconds
// of play); the keys past it are read but not played. Of the battles of a grown
// corpus that end within 200 ticks, three in four end within 60 (half within
// 30), and one that goes on has by then filled its meters and played its first
// turns; each tick costs a whole drawn page, so the bound sets the speed.
constexpr int MAX_TICKS = 60;
// What a key byte gives (its low three bits); bit 3 holds the key down without
// a new press, as key repeat does.
constexpr int TICK_KEYS[8] = {0, SC_ENTER, SC_ESC, SC_UP, SC_DOWN, SC_LEFT, SC_RIGHT, SC_SPACE};
constexpr int HELD_BIT = 8;

std::span<const uint8_t> tick_keys;  // of the battle being fought, a key byte a tick
int tick = 0;
int polled_tick = -1;  // the tick of the last key poll

// The battle loop's timer hook, called once a tick: the next key, or the end.
int next_tick() { return ++tick < static_cast<int>(tick_keys.size()) ? 0 : -1; }

// The tick's key, newly pressed at its first poll and down at the later ones.
void tick_keybits(int* keys) {
  std::memset(keys, 0, 128 * sizeof(int));
  if (tick >= static_cast<int>(tick_keys.size())) return;
  const int b = tick_keys[static_cast<size_t>(tick)];
  const int key = TICK_KEYS[b & 7];
  if (key == 0) return;
  keys[key] = (b & HELD_BIT) || polled_tick == tick ? 1 : 7;
  polled_tick = tick;
}

// Every wait ends at once: each read of the clock moves on to the deadline.
double clock_now = 0;
double jumping_clock() {
  clock_now = std::max(clock_now, timing_deadline()) + 0.001;
  return clock_now;
}

void no_show(const unsigned char*, int, int) {}

void fight_whole_battle(int formation_number, std::span<const uint8_t> keys) {
  tick_keys = keys;
  tick = 0;
  polled_tick = -1;
  clock_now = 0;  // each input replays its battle at the same times
  if (tick_keys.empty()) return;
  default_controls();
  io_keybits = tick_keybits;
  gfx_showpage = no_show;  // the recording backend would keep a copy of every page
  set_battle_timer_tick(next_tick);
  int death = 0;
  battle(formation_number, death);
  set_battle_timer_tick(nullptr);
  tick_keys = {};
}

// Battle pictures of two sets of each kind a battle shows (heroes, enemies of
// three sizes, weapons, attacks) and the palettes, standing so that every
// combatant loads and is drawn; a hero file of one zeroed record (the fuzzed
// party are all hero 0; an empty file would give the same zeros, but with a
// system read for every word of each of the several reads a battle makes),
// an empty item file (read for each action's hand points), backdrops and
// default-palette tables, so that their reads find a file rather than search
// the folder.
void standing_battle_lumps() {
  fuzz_standing_walkabouts();
  for (int kind : {0, 1, 2, 3, 5, 6}) {
    std::vector<uint8_t> sets(2 * static_cast<size_t>(sprite_kind_record_bytes(kind)));
    for (size_t i = 0; i < sets.size(); ++i) sets[i] = static_cast<uint8_t>(i * 29 + kind);
    fuzz_standing_file(game_prefix + ".pt" + std::to_string(kind), sets);
    fuzz_standing_file(fuzz_working() + "/defpal" + std::to_string(kind) + ".bin", {});
  }
  fuzz_standing_file(game_prefix + ".dt0", std::vector<uint8_t>(HERO_RECORD_BYTES, 0));
  for (const char* ext : {".itm", ".mxs"}) fuzz_standing_file(game_prefix + ext, {});
}

void fuzz_party(FuzzReader& in) {
  int present = in.byte();
  for (int s = 0; s < ACTIVE_SLOTS; ++s) {
    party_slots[s] = (present >> s) & 1;
    for (int k = 0; k < 12; ++k) {
      hero_stats[s][STAT_CUR][k] = in.word();
      hero_stats[s][STAT_MAX][k] = in.word();
    }
    for (int j = 0; j < BATTLE_MENU_ENTRIES; ++j) battle_menus[s][j] = in.range(-12, 3);
  }
}

}  // namespace

// Each tick draws the backdrop and every combatant. The address sanitizer
// checks the 64-lane masked loads and stores of the widest row kernels lane by
// lane; every kernel set gives the same bytes, so the 16-byte set draws.
void fuzz_init() {
  row_kernels_select(ROWS_VECTOR);
  standing_battle_lumps();
  plat_set_monotonic_clock(jumping_clock);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  random_seed(in.word());
  gen[GEN_LAST_ENEMY] = in.range(-1, 8);
  gen[GEN_LAST_ATTACK] = in.range(-1, MAX_ATTACKS - 1);
  gen[GEN_DAMAGE_CAP] = in.word();
  int formation_number = in.range(-1, 2);
  fuzz_party(in);
  fuzz_write(temp_folder + "for.tmp", in.take(static_cast<size_t>(in.range(0, 3 * 80))));
  fuzz_write(temp_folder + "dt1.tmp", in.take(static_cast<size_t>(in.range(0, 8 * 320))));
  fuzz_write(game_prefix + ".dt6", in.take(static_cast<size_t>(in.range(0, MAX_ATTACKS * 80))));
  std::vector<uint8_t> keys = in.take(static_cast<size_t>(in.range(0, MAX_KEY_BYTES)));
  keys.resize(std::min(keys.size(), static_cast<size_t>(MAX_TICKS)));
  setbinsize(BINSIZE_ATTACK, curbinsize(BINSIZE_ATTACK));
  fuzz_write(fuzz_working() + "/attack.bin", in.rest());

  Combatant c[COMBATANT_SLOTS];
  BattleState state;
  BattleRewards rewards;
  VictoryState victory;
  HeroDef defs[ACTIVE_SLOTS];
  EnemyWordTable words = {};
  int formation[FORMATION_INTS], ready[FIGHTER_SLOTS], hp_bar[ACTIVE_SLOTS];
  attack_cache_begin();  // the battle's own code runs with its records kept, as in a battle
  reset_battle_state(state);
  reset_rewards(rewards);
  load_victory_texts(victory);
  setup_battle(formation_number, state, c, rewards, victory, defs, words, formation, ready, hp_bar);

  std::vector<AttackData> attacks(static_cast<size_t>(std::max(gen[GEN_LAST_ATTACK] + 1, 1)));
  for (size_t n = 0; n < attacks.size(); ++n) loadattack(attacks[n], static_cast<int>(n));
  for (int a = 0; a < FIGHTER_SLOTS; ++a)
    for (int t = 0; t < FIGHTER_SLOTS; ++t) {
      const AttackData& attack = attacks[static_cast<size_t>(a * FIGHTER_SLOTS + t) % attacks.size()];
      resolve_hit(a, t, c[a], c[t], attack, (a + t) % 4 - 1);
      attack_affordable(attack, a, 1, t % 9, c);
    }
  try_steal(state, 0, 4, attacks[0], words);
  apply_status_damage(c[5].stat_cur[STAT_HP], 5, c);
  check_outcome(-1, state, c, rewards, words, formation);
  if (state.outcome == 1) {
    give_rewards(victory, rewards, c);
    control_state[CTL_USE] = 2;
    for (int tick = 0; tick < VICTORY_TICKS && victory.state > 0; ++tick) victory_step(victory, rewards, c);
    control_state[CTL_USE] = 0;
  }
  for (Combatant& who : c) {
    frame_release(who.sprite);
    pal16_release(who.palette);
  }
  attack_cache_end();
  fight_whole_battle(formation_number, keys);
  game_state_reset_all();
  fuzz_end_input();
  return 0;
}
