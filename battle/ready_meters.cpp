/*
 * Advances the battle's time by one tick for the fighters in battle_run. tick_ready_meters first
 * checks that nothing holds the time, then goes slot by slot through delay, poison, regeneration
 * and meter, and ends with the recovery that runs on the clock instead of on ticks. A dose can
 * kill, so it is followed by the death and outcome checks.
 */
#include "battle/ready_meters.h"

#include <algorithm>

#include "battle/battle_run.h"
#include "battle/enemy_deaths.h"
#include "battle/status_damage.h"
#include "battle/victory.h"
#include "data/general_data.h"
#include "data/util.h"
#include "platform/platform.h"

namespace {

constexpr int STAT_SPEED = 8;
constexpr int STAT_POISON = 12;
constexpr int STAT_REGEN = 13;
constexpr int STAT_STUN = 14;
constexpr int STAT_MUTE = 15;
constexpr int METER_FULL = 1000;
constexpr int DOSE_AT = 1500;
constexpr int SLOWEST_DOSE_STEP = 7;
constexpr int DOSE_SPREAD = 20;  // percent
constexpr int BATTLE_BITS = 101;
constexpr int WAIT_IN_LISTS_BIT = 0;
constexpr int WAIT_IN_MENUS_BIT = 13;

bool gen_bit(int word, int bit) { return (gen[word] >> bit) & 1; }
bool has(const Combatant& who, int stat) { return who.stat_cur[stat] < who.stat_max[stat]; }

bool an_enemy_lives() {
  for (int i = FIRST_ENEMY_SLOT; i < FIGHTER_SLOTS; ++i)
    if (battle_run.c[i].stat_cur[STAT_HP] > 0 && battle_run.c[i].present == 1) return true;
  return false;
}

// Once no enemy lives, an open menu no longer holds the time, whatever the two setting bits say.
bool menus_hold_time() {
  const BattleState& st = battle_run.state;
  return an_enemy_lives() && ((st.menu_mode > 0 && gen_bit(BATTLE_BITS, WAIT_IN_LISTS_BIT)) ||
                              (st.menu_hero >= 0 && gen_bit(BATTLE_BITS, WAIT_IN_MENUS_BIT)));
}

// A dose of poison (sign 1) or regeneration (-1) once its accumulator is full.
void status_dose(int slot, int stat, int sign) {
  BattleRun& r = battle_run;
  Combatant& who = r.c[slot];
  if (!has(who, stat)) return;
  int& ticks = r.status_ticks[slot][stat - STAT_POISON];
  // Faster fighters are dosed more often: speed 50 fills 1500 in 30 ticks, while a speed of 7 or
  // less needs 215.
  ticks += std::max(who.stat_cur[STAT_SPEED], SLOWEST_DOSE_STEP);
  if (ticks < DOSE_AT) return;
  ticks = 0;
  // The strength is how far the status stat lies below its maximum: 95 of 100 gives about 5,
  // negative for regeneration so that it heals.
  apply_status_damage(randomnear(sign * (who.stat_max[stat] - who.stat_cur[stat]), DOSE_SPREAD), slot, r.c);
  check_death(slot, r.c);
  check_outcome(-1, r.state, r.c, r.rewards, r.enemy_words, r.formation);
}

void fill_meter(int slot) {
  BattleRun& r = battle_run;
  Combatant& who = r.c[slot];
  if (who.queued_attack || who.death_ticks || who.ready || who.stat_cur[STAT_STUN] != who.stat_max[STAT_STUN]) return;
  int& meter = r.ready_meter[slot];
  meter = std::min(METER_FULL, meter + who.stat_cur[STAT_SPEED]);
  // A meter that fills during an animation wait stays at 1000, and a later tick sets ready.
  if (meter == METER_FULL && r.state.anim_wait == 0) who.ready = -1;
}

void recover_one(Combatant& who, int stat) { who.stat_cur[stat] = std::min(who.stat_cur[stat] + 1, who.stat_max[stat]); }

void once_a_second() {
  BattleRun& r = battle_run;
  const double now = plat_monotonic_seconds();
  // The time is stored only when a recovery runs, so a long hold is followed by one step of
  // recovery, not by several to catch up.
  if (now - r.last_status_time <= 1.0) return;
  for (int i = 0; i < FIGHTER_SLOTS; ++i) {
    Combatant& who = r.c[i];
    recover_one(who, STAT_MUTE);
    recover_one(who, STAT_STUN);
    // Checked after the recovery, so a stun on its last point ends here. A fighter still stunned
    // loses its turn, and its open menu or enemy choice is closed.
    if (!has(who, STAT_STUN)) continue;
    who.ready = 0;
    if (r.state.menu_hero == i) r.state.menu_hero = -1;
    if (r.state.ai_enemy == i) r.state.ai_enemy = -1;
  }
  r.last_status_time = now;
}

}  // namespace

void tick_ready_meters() {
  BattleRun& r = battle_run;
  if (r.state.attack >= 0 || r.victory.state != 0 || menus_hold_time()) return;
  for (int i = 0; i < FIGHTER_SLOTS; ++i) {
    Combatant& who = r.c[i];
    // The delay stands still for the hero whose menu is open and for a stunned fighter.
    if (i != r.state.menu_hero && !has(who, STAT_STUN)) who.queued_delay = std::max(who.queued_delay - 1, 0);
    status_dose(i, STAT_POISON, 1);
    status_dose(i, STAT_REGEN, -1);
    fill_meter(i);
  }
  once_a_second();
}
