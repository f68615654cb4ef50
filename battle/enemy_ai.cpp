/*
 * Plays the turn of the enemy in state.ai_enemy: picks a list by its HP and by how many enemies
 * are left, draws entries at random until one can be paid for, then queues and aims it. A turn
 * that is used up, by an attack or for want of MP, goes through end_turn, which empties the ready
 * meter. The exits that find nothing only set ai_enemy to -1 and leave the meter as it was.
 */
#include "battle/enemy_ai.h"

#include <cstdint>
#include <string>

#include "battle/attack_costs.h"
#include "battle/battle_arith.h"
#include "battle/battle_state.h"
#include "battle/enemy_deaths.h"
#include "battle/enemy_record.h"
#include "battle/targeting.h"
#include "data/attacks.h"
#include "data/debug_log.h"
#include "data/enemies.h"

namespace {

// Compared in floating point: a maximum of 52 gives 10.4, so 10 HP is desperate, which integer
// division (10 < 10) would miss.
bool desperate(const Combatant& who) { return who.stat_cur[STAT_HP] < who.stat_max[STAT_HP] / 5.0; }

void end_turn(BattleState& state, Combatant& who, std::span<int> ready_meter, int e) {
  who.ready = 0;
  ready_meter[e] = 0;
  state.ai_enemy = -1;
}

// An empty list gives way to the normal one (the desperation one when
// desperate), and that to the desperation one: an enemy whose only attacks are
// desperate ones uses them at any HP.
int usable_list(int list, int e, std::span<const Combatant> c, const EnemyWordTable& words) {
  if (list_attack_count(list, e, words) > 0) return list;
  list = ENEMY_LIST_NORMAL;
  if (desperate(c[e]) && list_attack_count(ENEMY_LIST_DESPERATION, e, words) > 0) list = ENEMY_LIST_DESPERATION;
  if (list_attack_count(list, e, words) == 0) list = ENEMY_LIST_DESPERATION;
  return list;
}

}  // namespace

int list_attack_count(int list, int slot, const EnemyWordTable& words) {
  if (!is_enemy_slot(slot)) return 0;
  return enemy_list_count(words[slot - FIRST_ENEMY_SLOT], list);
}

int count_alone(std::span<const Combatant> c, int ignore) {
  int n = 0;
  for (int i = FIRST_ENEMY_SLOT; i < FIGHTER_SLOTS; ++i) {
    const Combatant& who = c[i];
    if (who.stat_cur[STAT_HP] <= 0 || who.present != 1) continue;
    if (ignore && who.ignored_when_alone) continue;
    ++n;
  }
  return n;
}

void enemy_choose_action(BattleState& state, std::span<Combatant> c, EnemyWordTable& words, int* formation,
                         BattleRewards& rewards, std::span<int> ready_meter) {
  const int e = state.ai_enemy;
  if (!is_enemy_slot(e)) {
    debug("enemy_choose_action: bad enemy slot " + std::to_string(e));
    state.ai_enemy = -1;
    return;
  }
  Combatant& who = c[e];
  const std::span<const int> w = words[e - FIRST_ENEMY_SLOT];
  int list = desperate(who) ? ENEMY_LIST_DESPERATION : ENEMY_LIST_NORMAL;
  // The flag -1 leaves out enemies ignored when alone. Being alone outranks desperation.
  if (count_alone(c, -1) == 1) list = ENEMY_LIST_ALONE;
  // Spawning comes before usable_list, so it happens even when the alone list is empty.
  if (list == ENEMY_LIST_ALONE && w[ENEMY_ALONE_SPAWN] > 0)
    spawn_enemies(w[ENEMY_ALONE_SPAWN], w[ENEMY_SPAWN_COUNT], state, c, words, formation, rewards);
  list = usable_list(list, e, c, words);
  if (list_attack_count(list, e, words) == 0) {
    state.ai_enemy = -1;
    return;
  }
  for (int t = 0; t < ENEMY_AI_TRIES; ++t) {
    // Empty entries take part in the draw, so a list with one attack is hit about once in five
    // tries.
    const int drawn = enemy_list_attack(w, list, random_below(ENEMY_ATTACK_LIST));
    who.queued_attack = 0;
    if (drawn <= 0) continue;  // an empty entry: no attack read, nothing to pay
    AttackData attack;
    loadattack(attack, drawn - 1);
    if (attack_affordable(attack, e, 0, 0, c)) {
      who.queued_attack = drawn;
      who.queued_delay = attack.Delay;
      autotarget(e, attack, c);
      end_turn(state, who, ready_meter, e);
      return;
    }
    // Only a shortage of MP costs the turn; an attack refused for another reason is drawn again.
    if (int64_t{who.stat_cur[STAT_MP]} - attack.MPCost < 0 && who.skips_turn_without_mp) {
      end_turn(state, who, ready_meter, e);
      return;
    }
  }
  state.ai_enemy = -1;
}
