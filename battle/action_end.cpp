/*
 * Handles what follows a hit and what follows the whole script, using the element flags and attack
 * id that were stored when the action started.
 */
#include "battle/action_end.h"

#include "battle/battle_run.h"
#include "battle/enemy_deaths.h"
#include "battle/victory.h"
#include "data/enemies.h"

namespace {

constexpr int HIT_SPAWN_NONELEMENTAL = 82;  // then 83 + element
constexpr int HIT_SPAWN_COUNT = ENEMY_SPAWN_COUNT;

}  // namespace

void spawn_on_hit(int target) {
  if (!is_enemy_slot(target)) return;
  BattleRun& r = battle_run;
  const int* w = r.enemy_words[target - FIRST_ENEMY_SLOT];
  // k 0 is the nonelemental case and k above 0 is element k - 1, so element 2 reads word 85.
  for (int k = 0; k <= ELEMENT_COUNT; ++k) {
    const int flag = k == 0 ? r.state.attack_nonelemental : r.state.attack_elements[k - 1];
    const int enemy = w[HIT_SPAWN_NONELEMENTAL + k];
    if (enemy <= 0 || flag != -1) continue;
    spawn_enemies(enemy, w[HIT_SPAWN_COUNT], r.state, r.c, r.enemy_words, r.formation, r.rewards);
    return;
  }
}

void end_of_action() {
  BattleRun& r = battle_run;
  if (r.attack.CaptionTime == 0) r.state.caption_ticks = r.state.caption_delay = 0;
  // Passes anim_attack, which is cleared only afterwards.
  check_outcome(r.state.anim_attack, r.state, r.c, r.rewards, r.enemy_words, r.formation);
  r.state.anim_attack = -1;
}
