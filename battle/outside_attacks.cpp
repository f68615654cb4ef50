/*
 * Lends a hero's saved stats to the battle's hit resolution and writes the result back. The attack
 * works on temporary records, so what it does to the attacker's record, such as draining, is
 * dropped at the end.
 */
#include "battle/outside_attacks.h"

#include <algorithm>

#include "battle/hero_elements.h"
#include "battle/hit_resolution.h"
#include "data/attacks.h"
#include "gfx/audio/audio.h"
#include "game/world/combatant.h"
#include "game/world/inventory.h"
#include "game/world/party.h"

namespace {

constexpr int BATTLE_STATS = 12;  // stats 0..11 take attacks
constexpr int AIM_NEVER_MISSES = 3;

}  // namespace

void apply_attack_outside_battle(int caster, int target, int attack, int spread) {
  if (!check_party_slot("apply_attack_outside_battle", target)) return;
  if (caster != -1 && !check_party_slot("apply_attack_outside_battle", caster)) return;
  Combatant attacker, victim;
  outside_attacker_stats(caster, attacker);
  AttackData data;
  loadattack(data, attack);
  data.AimMath = AIM_NEVER_MISSES;
  // A stat other than HP and MP may pass its maximum here; otherwise the hit would cut a rise back
  // before it could become the new maximum below.
  if (data.TargetStat > STAT_MP) data.Flags[ATTACK_FLAG_ALLOW_OVER_MAX] = -1;
  int* cur = hero_stats[target][STAT_CUR];
  int* max = hero_stats[target][STAT_MAX];
  std::copy_n(cur, BATTLE_STATS, victim.stat_cur);
  std::copy_n(max, BATTLE_STATS, victim.stat_max);
  set_hero_elements(victim, target);
  resolve_hit(0, 1, attacker, victim, data, spread);
  for (int k : {STAT_HP, STAT_MP}) {
    cur[k] = victim.stat_cur[k];
    max[k] = victim.stat_max[k];
  }
  // Outside battle a change of another stat is for good.
  for (int k = 2; k < BATTLE_STATS; ++k) cur[k] = max[k] = victim.stat_cur[k];
  play_menu_sound(data.Sound);
}
