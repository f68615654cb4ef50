/*
 * Works out which fighter slots an attack may hit and turns them into the attacker's target list.
 * The parts pass round a set, an array with one entry per slot that is non-zero where aiming is
 * allowed. In autotarget, valid_targets builds the set, the attack's target setting chooses how
 * many slots are taken from it, and queue_action follows. Where a single slot is wanted,
 * pick_target ranks the set by the attack's preference and falls back to the lowest slot.
 */
#include "battle/targeting.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "battle/action_queue.h"
#include "battle/battle_arith.h"
#include "battle/battle_state.h"
#include "data/attacks.h"
#include "data/debug_log.h"
#include "data/util.h"
#include "game/world/party.h"

namespace {

constexpr int RANDOM_TRIES = 1000;
constexpr int EXCLUDE_ENEMY_BIT = 37;  // 37-44: enemy slots 4-11
constexpr int EXCLUDE_HERO_BIT = 45;   // 45-48: hero slots 0-3

enum TargetClass {
  CLASS_OTHER_SIDE, CLASS_OWN_SIDE, CLASS_SELF, CLASS_ANYONE, CLASS_ANY_HERO, CLASS_OWN_SIDE_BUT_SELF,
  CLASS_LAST_HURT_BY, CLASS_HURT_BY, CLASS_ATTACKED, CLASS_STORED, CLASS_DEAD_HEROES, CLASS_LAST_HEALED_BY,
  CLASS_HEALED_BY,
};
enum TargetSetting { SETTING_FOCUSED, SETTING_SPREAD, SETTING_OPTIONAL_SPREAD, SETTING_ROULETTE, SETTING_FIRST };
enum Preference {
  PREF_DEFAULT, PREF_FIRST, PREF_CLOSEST, PREF_FARTHEST, PREF_RANDOM, PREF_WEAKEST, PREF_STRONGEST,
  PREF_WEAKEST_RATIO, PREF_STRONGEST_RATIO,
};

bool target_slot(int s) { return s >= 0 && s < FIGHTER_SLOTS; }
bool dead(const Combatant& who) { return who.stat_cur[STAT_HP] <= 0; }

// Writes only the slots from..to, both ends included, and relies on the caller to have zeroed the
// rest.
void side(int* set, int from, int to, std::span<const Combatant> c) {
  for (int i = from; i <= to; ++i) set[i] = c[i].present != 0;
}
// A slot out of range, such as -1, leaves the set as it was.
void one(int* set, int slot, std::span<const Combatant> c) {
  if (target_slot(slot)) set[slot] = c[slot].present != 0;
}
void marked(int* set, const int* marks, std::span<const Combatant> c) {
  for (int i = 0; i < FIGHTER_SLOTS; ++i) set[i] = marks[i] != 0 && c[i].present != 0;
}
// Heroes of the active party, alive or dead (or only the dead).
void party_heroes(int* set, std::span<const Combatant> c, bool dead_only) {
  // Membership comes from party_slots, not from the present flag that the other helpers test.
  for (int s = 0; s < ACTIVE_SLOTS; ++s) set[s] = party_slots[s] > 0 && (!dead_only || dead(c[s]));
}

int first_in(const int* set, int from) {
  for (int i = from; i < FIGHTER_SLOTS; ++i)
    if (set[i]) return i;
  return -1;
}

// The search of a preference over a stat: better(value, best) decides, the start
// value bounds what counts.
template <class Better>
int best_slot(const int* set, double start, Better better, double (*value)(const Combatant&, int), int stat,
              std::span<const Combatant> c) {
  int found = -1;
  // The start value itself does not count, as the comparison is strict. Searching for the weakest
  // from 32767 passes over a stat of 32767; searching for the strongest from -1 accepts 0 but no
  // negative value. Equal values keep the lower slot.
  double best = start;
  for (int i = 0; i < FIGHTER_SLOTS; ++i) {
    if (!set[i]) continue;
    const double v = value(c[i], stat);
    if (std::isnan(v) || !better(v, best)) continue;
    best = v;
    found = i;
  }
  return found;
}

double current(const Combatant& who, int stat) { return who.stat_cur[stat]; }
// A maximum of 0 has no ratio: such a target is not counted (NaN).
double ratio(const Combatant& who, int stat) {
  if (who.stat_max[stat] == 0) return std::numeric_limits<double>::quiet_NaN();
  // The ratio is in ten-thousandths, rounded down: 50 of 200 gives 2500 and a full stat about
  // 10000. A stat raised above its maximum can reach 10001 or more, which the weakest-ratio search
  // does not count.
  return std::floor(10000.0 / who.stat_max[stat] * who.stat_cur[stat]);
}

// Ties keep the lower slot. An attacker in its own set is at distance 0, so the closest search
// favours it.
int by_distance(const int* set, int attacker, std::span<const Combatant> c, bool closest) {
  int found = -1;
  int64_t best = 0;
  for (int i = 0; i < FIGHTER_SLOTS; ++i) {
    if (!set[i]) continue;
    const int64_t d = target_distance(attacker, i, c);
    if (found < 0 || (closest ? d < best : d > best)) {
      best = d;
      found = i;
    }
  }
  return found;
}

// Draws from all slots until one is in the set, which gives each member the same chance. The limit
// on tries ends the loop for an empty set; a set with members can also miss, though very rarely,
// and pick_target then takes its lowest slot.
int random_draws(const int* set) {
  for (int d = 0; d < RANDOM_TRIES; ++d) {
    const int s = random_below(FIGHTER_SLOTS);
    if (set[s]) return s;
  }
  return -1;
}

}  // namespace

// Builds the set in three steps: the target class puts slots in, then the exclusion bits and the
// untargetable flags take slots out. A bad attacker slot or an unknown class leaves it empty.
void valid_targets(int* set, int attacker, const AttackData& attack, std::span<const Combatant> c) {
  for (int i = 0; i < FIGHTER_SLOTS; ++i) set[i] = 0;
  if (!target_slot(attacker)) {
    debug("valid_targets: bad attacker slot " + std::to_string(attacker));
    return;
  }
  const bool hero = is_hero_slot(attacker);
  const Combatant& a = c[attacker];
  // Both ranges are relative to the attacker, so one target class serves heroes and enemies alike.
  const int own_from = hero ? 0 : FIRST_ENEMY_SLOT, own_to = hero ? ACTIVE_SLOTS - 1 : FIGHTER_SLOTS - 1;
  const int other_from = hero ? FIRST_ENEMY_SLOT : 0, other_to = hero ? FIGHTER_SLOTS - 1 : ACTIVE_SLOTS - 1;
  switch (attack.TargetClass) {
    case CLASS_OTHER_SIDE: side(set, other_from, other_to, c); break;
    case CLASS_OWN_SIDE: side(set, own_from, own_to, c); break;
    case CLASS_SELF: one(set, attacker, c); break;
    case CLASS_ANYONE: side(set, 0, FIGHTER_SLOTS - 1, c); break;
    // For an enemy attacker this class means the enemies present, not the heroes.
    case CLASS_ANY_HERO:
      if (hero) party_heroes(set, c, false);
      else side(set, FIRST_ENEMY_SLOT, FIGHTER_SLOTS - 1, c);
      break;
    case CLASS_OWN_SIDE_BUT_SELF:
      side(set, own_from, own_to, c);
      set[attacker] = 0;
      break;
    case CLASS_LAST_HURT_BY: one(set, a.last_hurt_by, c); break;
    case CLASS_HURT_BY: marked(set, a.hurt_by, c); break;
    case CLASS_ATTACKED: marked(set, a.attacked, c); break;
    case CLASS_STORED: marked(set, a.stored_targets, c); break;
    case CLASS_DEAD_HEROES:
      // An enemy attacker gets an empty set from this class.
      if (hero) party_heroes(set, c, true);
      break;
    case CLASS_LAST_HEALED_BY: one(set, a.last_healed_by, c); break;
    case CLASS_HEALED_BY: marked(set, a.healed_by, c); break;
    default: break;
  }
  // Bit and slot run in step: with k = 2, bit 39 removes slot 6.
  for (int k = 0; k < FIGHTER_SLOTS - FIRST_ENEMY_SLOT; ++k)
    if (attack.Flags[EXCLUDE_ENEMY_BIT + k]) set[FIRST_ENEMY_SLOT + k] = 0;
  for (int k = 0; k < ACTIVE_SLOTS; ++k)
    if (attack.Flags[EXCLUDE_HERO_BIT + k]) set[k] = 0;
  // An attack on oneself ignores the untargetable flags, but the exclusion bits above have already
  // applied.
  if (attack.TargetClass == CLASS_SELF) return;
  for (int i = 0; i < FIGHTER_SLOTS; ++i)
    if (hero ? c[i].untargetable_by_heroes : c[i].untargetable_by_enemies) set[i] = 0;
}

// Names the same two classes for which valid_targets fills a hero's set through party_heroes, the
// helper that lets in the dead.
bool targets_dead_heroes(int attacker, const AttackData& attack) {
  return is_hero_slot(attacker) &&
         (attack.TargetClass == CLASS_ANY_HERO || attack.TargetClass == CLASS_DEAD_HEROES);
}

int pick_target(const int* set, int attacker, const AttackData& attack, std::span<const Combatant> c) {
  int pref = attack.PreferTarget;
  if (pref == PREF_DEFAULT)
    pref = is_hero_slot(attacker) && attack.TargetSetting != SETTING_ROULETTE ? PREF_FIRST : PREF_RANDOM;
  // The stat of a package's preference is held to the sixteen battle stats.
  const int stat = clampint(attack.PreferTargetStat > 0 ? attack.PreferTargetStat - 1 : attack.TargetStat, 0,
                            COMBATANT_STATS - 1);
  int found = -1;
  switch (pref) {
    case PREF_FIRST:
      // A hero who may aim at anyone looks among the enemies first; a hero slot is taken only by
      // the fallback below, when no enemy is in the set.
      found = first_in(set, is_hero_slot(attacker) && attack.TargetClass == CLASS_ANYONE ? FIRST_ENEMY_SLOT : 0);
      break;
    case PREF_CLOSEST: found = by_distance(set, attacker, c, true); break;
    case PREF_FARTHEST: found = by_distance(set, attacker, c, false); break;
    case PREF_RANDOM: found = random_draws(set); break;
    case PREF_WEAKEST: found = best_slot(set, 32767, std::less<double>(), current, stat, c); break;
    case PREF_STRONGEST: found = best_slot(set, -1, std::greater<double>(), current, stat, c); break;
    case PREF_WEAKEST_RATIO: found = best_slot(set, 10001, std::less<double>(), ratio, stat, c); break;
    case PREF_STRONGEST_RATIO: found = best_slot(set, -1, std::greater<double>(), ratio, stat, c); break;
    default: break;
  }
  // Catches random draws that all missed, stats outside the search's bounds and unknown
  // preferences. The result is -1 only for an empty set.
  return found >= 0 ? found : first_in(set, 0);
}

int64_t target_distance(int a, int b, std::span<const Combatant> c) {
  const Combatant& p = c[a];
  const Combatant& q = c[b];
  // Widened before adding, so that large positions cannot overflow an int. A fighter at x 10 with
  // width 32 has its centre at 26.
  const int64_t dx = (int64_t{p.x} + p.w / 2) - (int64_t{q.x} + q.w / 2);
  const int64_t dy = (int64_t{p.y} + p.h) - (int64_t{q.y} + q.h);
  // Squares of far-flung positions pass 64 bits: summed as reals, held at the top.
  const double d = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
  // Must come before the cast, because converting a real of 2^63 or more to int64_t is undefined.
  if (d >= 0x1.0p63) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(std::nearbyint(d));
}

// Writes only as many entries as the set has members, so older targets remain behind them unless
// the caller clears the list first, as autotarget does.
void target_all(const int* set, int attacker, std::span<Combatant> c) {
  int n = 0;
  for (int i = 0; i < FIGHTER_SLOTS; ++i)
    if (set[i]) c[attacker].targets[n++] = i;
}

void target_one(const int* set, int attacker, const AttackData& attack, std::span<Combatant> c) {
  // An empty set stores -1 here, whereas target_first_valid leaves the entry untouched.
  c[attacker].targets[0] = pick_target(set, attacker, attack, c);
}

void target_first_valid(const int* set, int attacker, std::span<Combatant> c) {
  const int s = first_in(set, 0);
  if (s >= 0) c[attacker].targets[0] = s;
}

void autotarget(int attacker, const AttackData& attack, std::span<Combatant> c) {
  if (!target_slot(attacker)) {
    debug("autotarget: bad attacker slot " + std::to_string(attacker));
    return;
  }
  int set[FIGHTER_SLOTS];
  valid_targets(set, attacker, attack, c);
  for (int i = 0; i < FIGHTER_SLOTS; ++i) c[attacker].targets[i] = -1;
  switch (attack.TargetSetting) {
    case SETTING_FOCUSED:
    case SETTING_ROULETTE: target_one(set, attacker, attack, c); break;
    case SETTING_SPREAD: target_all(set, attacker, c); break;
    case SETTING_OPTIONAL_SPREAD:
      // Draws 0 to 32 of 100 spread the attack, a 33 percent chance; the others aim at a single
      // slot.
      if (random_below(100) < 33) target_all(set, attacker, c);
      else target_one(set, attacker, attack, c);
      break;
    case SETTING_FIRST: target_first_valid(set, attacker, c); break;
    default: break;
  }
  // Reached even when no target was found; the list is then all -1.
  queue_action(c, attacker);
}
