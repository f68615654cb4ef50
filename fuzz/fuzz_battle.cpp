// A battle set up from a fuzzed formation, enemy and attack records and party
// stats, then a hit between every pair of slots 0-11 with the attacks in turn,
// a steal, a status dose, the outcome check and, when won, the victory messages
// to their end. Each part of the input has a length byte or word in front.
#include <algorithm>
#include <vector>

#include "battle/attack_costs.h"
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
#include "data/temp_folder.h"
#include "data/util.h"
#include "fuzz/fuzz_support.h"
#include "game/game_state.h"
#include "game/world/party.h"
#include "gfx/controls.h"
#include "gfx/frame.h"
#include "gfx/pal16.h"

namespace {

constexpr int MAX_ATTACKS = 8;  // enough kinds of hit; each pair of slots takes one
constexpr int VICTORY_TICKS = 200;  // the messages end far sooner with a key every tick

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
  setbinsize(BINSIZE_ATTACK, curbinsize(BINSIZE_ATTACK));
  fuzz_write(fuzz_working() + "/attack.bin", in.rest());

  Combatant c[COMBATANT_SLOTS];
  BattleState state;
  BattleRewards rewards;
  VictoryState victory;
  HeroDef defs[ACTIVE_SLOTS];
  EnemyWordTable words = {};
  int formation[FORMATION_INTS], ready[FIGHTER_SLOTS], hp_bar[ACTIVE_SLOTS];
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
  game_state_reset_all();
  fuzz_end_input();
  return 0;
}
