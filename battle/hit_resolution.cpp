/*
 * Turns one attack on one target into stat changes, damage text and hit records. resolve_hit leads
 * the way: hit_connects and fails_on_status can stop it early, base_attack_value and a defence
 * stat give the raw damage, and apply_elements scales it or fails the hit. From then on a positive
 * damage lowers the target's stat and a negative one raises it. Scaling comes first, then the
 * sign, then the caps and the write; finish_hit closes a hit that connected. Both combatant
 * records are changed in place.
 */
#include "battle/hit_resolution.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/battle_arith.h"
#include "data/attacks.h"
#include "data/debug_log.h"
#include "data/general_data.h"
#include "data/names.h"
#include "data/util.h"

namespace {

constexpr int WORD65 = 64;  // flag index of bit 0 of the word-65 set

enum Equation { EQ_NORMAL, EQ_WEAK, EQ_STRONG, EQ_NO_DEFENCE, EQ_NO_DAMAGE, EQ_PERCENT_MAX, EQ_PERCENT_CUR };

enum HitBit {
  BIT_STORE_TARGET = 52,
  BIT_FORGET_TARGETS = 53,
  BIT_ADD_NAME = 55,
  W65_MUTE_BLOCKS = WORD65 + 0,
  W65_FAIL_IF_STATUS = WORD65 + 1,  // 1-4: poisoned, regenerating, stunned, muted
  W65_PERCENT_FIRST = WORD65 + 5,
  W65_CURES_STATUS = WORD65 + 8,    // 8-11: poison, regen, stun, mute
};

constexpr int STATUS_FIRST = 12;  // poison, regen, stun, mute
constexpr int STAT_ATK = 2, STAT_AIM = 3, STAT_DEF = 4, STAT_DOG = 5, STAT_MAG = 6, STAT_WIL = 7;
constexpr int DRAIN_COLOUR = 12;  // a master-palette index

bool has(const AttackData& attack, int flag) { return attack.Flags[flag] != 0; }

// INT32_MIN has no positive counterpart in 32 bits, so it is held to INT32_MAX instead of being
// negated.
int int_abs(int v) { return v == INT32_MIN ? INT32_MAX : (v < 0 ? -v : v); }

// "+" for a rise of the stat the number names.
std::string change_text(int dmg, bool rise) { return (rise ? "+" : "") + std::to_string(int_abs(dmg)); }

// Methods 4, 7 and 8 set magic against will, the rest aim against dodge. Method 3 needs no draw; 5
// to 8 compare one draw with a percentage, and the others compare two varied numbers.
bool hit_connects(const Combatant& attacker, const Combatant& target, int method) {
  int a = attacker.stat_cur[STAT_AIM], d = target.stat_cur[STAT_DOG];
  float m = 0.25f;  // the hit multiplier is a 32-bit real
  if (method == 1) m = 0.5f;
  if (method == 2) m = 1.0f;
  if (method == 4) m = 1.25f;
  if (method == 4 || method == 7 || method == 8) {
    a = attacker.stat_cur[STAT_MAG];
    d = target.stat_cur[STAT_WIL];
  }
  switch (method) {
    case 3: return true;
    case 5:
    // With a 90 and d 20 the threshold is 80 * 90 / 100 = 72. A d of 100 or more brings it to 0 or
    // below when a is positive.
    case 7: return random_unit() * 100 < static_cast<double>((100 - int64_t{d}) * a) / 100;
    case 6:
    case 8: return random_unit() * 100 < a;
    default: {
      int aim = randomnear(a, 75);
      // A tie goes to the attacker. The multiplier scales the defending side, so a larger one
      // makes the hit harder to land.
      return aim >= randomnear(round_even(d * m), 75);
    }
  }
}

// A status is active while its current value is below its maximum. The four flags run in the same
// order as stats 12 to 15, so one k indexes both.
bool fails_on_status(const Combatant& target, const AttackData& attack) {
  for (int k = 0; k < 4; ++k)
    if (has(attack, W65_FAIL_IF_STATUS + k) && target.stat_cur[STATUS_FIRST + k] < target.stat_max[STATUS_FIRST + k])
      return true;
  return false;
}

// Values 6 to 17 map to the attacker's stats 0 to 11, and 18 to 22 read amounts recorded by
// earlier hits. A number without a case of its own falls back to the attack stat.
int base_attack_value(const Combatant& attacker, const Combatant& target, int base) {
  if (base == 1) return attacker.stat_cur[STAT_MAG];
  if (base == 2) return attacker.stat_cur[STAT_HP];
  if (base == 3) return held_int(int64_t{attacker.stat_max[STAT_HP]} - attacker.stat_cur[STAT_HP]);
  if (base == 4) return random_below(999);
  if (base == 5) return 100;
  if (base >= 6 && base <= 17) return attacker.stat_cur[base - 6];
  if (base == 18) return attacker.last_damage_dealt;
  if (base == 19) return attacker.last_damage_taken;
  if (base == 20) return target.last_damage_taken;
  if (base == 21) return attacker.last_cure_received;
  if (base == 22) return target.last_cure_received;
  return attacker.stat_cur[STAT_ATK];
}

// The elements and enemy types on the running damage; false when the hit fails.
bool apply_elements(int& dmg, bool& absorbed, int target, const Combatant& who, const AttackData& attack) {
  // Factors stack over the elements: a target weak to two of the attack's elements takes 50 to 100
  // and then 200, while one strong element takes 50 to 6. Absorption is only noted here, because
  // resolve_hit sets the sign later. After a false return dmg may be partly scaled, and the caller
  // drops it.
  for (int e = 0; e < ELEMENT_COUNT; ++e) {
    if (has(attack, ATTACK_FLAG_ELEMENT + e)) {
      if (who.weak[e]) dmg = held_int(2 * int64_t{dmg});
      if (who.strong[e]) dmg = quotient_even(int64_t{dmg} * 12, 100);
      if (who.absorb[e]) absorbed = true;
    }
    bool of_type = is_enemy_slot(target) && who.enemy_type[e];
    if (has(attack, ATTACK_FLAG_BONUS_VS_TYPE + e) && of_type) dmg = quotient_even(int64_t{dmg} * 18, 10);
    if ((has(attack, ATTACK_FLAG_FAIL_VS_STRONG + e) && who.strong[e]) || (has(attack, ATTACK_FLAG_FAIL_VS_TYPE + e) && of_type))
      return false;
  }
  return true;
}

void show_word(Combatant& target, int id, const char* text) { target.damage_text.text = read_global_string(id, text, 20); }

// The percentage equations: the stat becomes (100 + word 11)% of its maximum,
// or moves by word 11 percent of itself.
int percent_damage(int eq, int cur, int max, int extra, bool before) {
  // Gives the share itself as the damage: a maximum of 200 with extra -50 yields 100. The caller
  // still applies sign and caps to it.
  if (before) return quotient_even(int64_t{eq == EQ_PERCENT_MAX ? max : cur} * (100 + int64_t{extra}), 100);
  // The damage is the distance from the wanted value: current 80, maximum 200 and extra -50 give
  // (-12000 + 10000) / 100 = -20, so the stat rises to 100, half the maximum.
  if (eq == EQ_PERCENT_MAX) return quotient_even(100 * (int64_t{cur} - max) - int64_t{max} * extra, 100);
  return quotient_even(-int64_t{cur} * extra, 100);
}

// Reached only by hits that connected, so last_hit stays 0 after a miss or a fail. Statuses are
// cured by raising their current value to the maximum.
void finish_hit(Combatant& attacker, Combatant& target, const AttackData& attack) {
  if (has(attack, BIT_ADD_NAME)) {
    if (!target.damage_text.text.empty()) target.damage_text.text += " ";
    target.damage_text.text += attack.Name;
  }
  for (int k = 0; k < 4; ++k)
    if (has(attack, W65_CURES_STATUS + k)) target.stat_cur[STATUS_FIRST + k] = target.stat_max[STATUS_FIRST + k];
  attacker.last_hit = 1;
}

}  // namespace

void show_damage_text(Combatant& who) {
  who.damage_text.ticks = gen[GEN_DAMAGE_DISPLAY_TICKS];
  // Doubling x before adding the width keeps the half pixel until the single rounding: x 10 and
  // width 6 give 26 / 2 = 13.
  who.damage_text.x = quotient_even(2 * int64_t{who.x} + who.w, 2);
  who.damage_text.y = quotient_even(2 * int64_t{who.y} + who.h, 2);
}

int clamped_difference(int a, int b) {
  // The subtraction is done in 64 bits so that it cannot overflow before the clamp: 30000 -
  // (-10000) is 40000 and comes back as 32767.
  int64_t d = int64_t{a} - b;
  return static_cast<int>(std::clamp<int64_t>(d, -32768, 32767));
}

bool resolve_hit(int attacker, int target, Combatant& att, Combatant& tgt, const AttackData& attack, int spread) {
  if (attacker < 0 || attacker >= FIGHTER_SLOTS || target < 0 || target >= FIGHTER_SLOTS) {
    debug("resolve_hit: bad slot " + std::to_string(attacker) + " or " + std::to_string(target));
    return false;
  }
  // These records are written before the hit test, so a miss also counts as having attacked the
  // target. Forgetting runs after storing, so an attack with both flags ends with no stored
  // targets.
  att.last_hit = 0;
  att.attacked[target] = -1;
  if (has(attack, BIT_STORE_TARGET)) att.stored_targets[target] = -1;
  if (has(attack, BIT_FORGET_TARGETS)) std::fill_n(att.stored_targets, FIGHTER_SLOTS, 0);
  int eq = attack.DamageFormula;
  // An attack without damage skips the hit test and the status refusal and thus connects; its name
  // and status cures still apply.
  if (eq == EQ_NO_DAMAGE) {
    finish_hit(att, tgt, attack);
    return true;
  }
  tgt.damage_text.text.clear();
  show_damage_text(tgt);
  // t indexes the stat arrays below, so a value from the attack record outside them is pulled to
  // the nearest end.
  int t = std::clamp(attack.TargetStat, 0, COMBATANT_STATS - 1);
  if (!hit_connects(att, tgt, attack.AimMath)) {
    show_word(tgt, 120, "miss");
    return false;
  }
  if (fails_on_status(tgt, attack)) {
    show_word(tgt, 122, "fail");
    return false;
  }
  int a = base_attack_value(att, tgt, attack.BaseAttackStat);
  // Defence is the default, will replaces it for a magic-based attack, and an explicit choice of 1
  // to 16 (stats 0 to 15) overrides both.
  int d = tgt.stat_cur[STAT_DEF];
  if (attack.BaseAttackStat == 1) d = tgt.stat_cur[STAT_WIL];
  if (attack.BaseDefenceStat >= 1 && attack.BaseDefenceStat <= 16) d = tgt.stat_cur[attack.BaseDefenceStat - 1];
  // The two damage multipliers are 32-bit reals.
  float am = 1.0f, dm = 0.5f;
  if (eq == EQ_WEAK) am = 0.8f, dm = 0.1f;
  if (eq == EQ_STRONG) am = 1.3f, dm = 1.0f;
  if (eq == EQ_NO_DEFENCE) am = 1.0f, dm = 0.0f;
  // Attack and defence were read above and keep their old values. The starting value h is read
  // below, so the reset itself is not credited as a cure.
  if (has(attack, ATTACK_FLAG_RESET_TARGET_STAT)) tgt.stat_cur[t] = tgt.stat_max[t];
  // With attack 50 and defence 30 the normal equation gives 50 - 15 = 35, the strong one 65 - 30 =
  // 35.
  int dmg = round_even(static_cast<float>(a) * am - static_cast<float>(d) * dm);
  bool absorbed = false;
  if (!apply_elements(dmg, absorbed, target, tgt, attack)) {
    show_word(tgt, 122, "fail");
    return false;
  }
  // The extra is a percentage on top: 35 with an extra of 20 becomes 42. Divided with two others
  // sharing the hit, 42 becomes 14.
  dmg = quotient_even(int64_t{dmg} * (100 + int64_t{attack.ExtraDamage}), 100);
  if (!has(attack, ATTACK_FLAG_NO_RANDOM)) dmg = randomnear(dmg, 20);
  // A negative count of others sharing the hit would divide by zero or less.
  if (has(attack, ATTACK_FLAG_DIVIDE_DAMAGE)) dmg = quotient_even(dmg, int64_t{std::max(spread, 0)} + 1);
  // Defence above the attack can make the damage negative, which would heal from here on, so it is
  // lifted to 1, or to 0 where the attack allows it.
  if (dmg <= 0) dmg = has(attack, ATTACK_FLAG_ALLOW_ZERO) ? 0 : 1;
  // Must come before the reads below, which take the starting value and maximum of the stat
  // finally hit.
  if (has(attack, ATTACK_FLAG_HP_AS_MP) && t == STAT_HP) t = STAT_MP;

  int h = tgt.stat_cur[t], h_att = att.stat_cur[t], m = tgt.stat_max[t], c = h;
  bool percent = eq == EQ_PERCENT_MAX || eq == EQ_PERCENT_CUR;
  if (has(attack, W65_PERCENT_FIRST) && percent) {
    // The percentage replaces everything computed so far and drops the absorption, but cure,
    // harmed_by_cure and the cap below still act on it.
    dmg = percent_damage(eq, c, m, attack.ExtraDamage, true);
    absorbed = false;
  }
  // The last matching line decides the sign: a cure of 30 is -30, harmed_by_cure turns it to 30,
  // and absorption turns it back to -30.
  if (has(attack, ATTACK_FLAG_CURE)) dmg = -int_abs(dmg);
  if (tgt.harmed_by_cure) dmg = int_abs(dmg);
  if (absorbed) dmg = -int_abs(dmg);
  if (has(attack, ATTACK_FLAG_CAP_AT_STAT)) {
    if (dmg > 0) dmg = std::min(dmg, c);
    // A cure is cut to what is missing: 80 of 100 with -50 gives -20. A stat already above its
    // maximum has nothing missing and skips the cut.
    if (dmg < 0 && int64_t{m} - c >= 0) dmg = held_int(std::max<int64_t>(dmg, int64_t{c} - m));
  }
  // Computed after the sign and the stat cap, so neither alters this form of the percentage; the
  // general damage cap still does.
  if (!has(attack, W65_PERCENT_FIRST) && percent) dmg = percent_damage(eq, c, m, attack.ExtraDamage, false);

  if (!has(attack, ATTACK_FLAG_NO_DAMAGE)) {
    // The cap limits damage and cures alike; 0 or less means no cap.
    if (gen[GEN_DAMAGE_CAP] > 0) dmg = std::clamp(dmg, -gen[GEN_DAMAGE_CAP], gen[GEN_DAMAGE_CAP]);
    tgt.stat_cur[t] = clamped_difference(tgt.stat_cur[t], dmg);
    if (has(attack, ATTACK_FLAG_ABSORB_DAMAGE)) {
      if (!has(attack, ATTACK_FLAG_HIDE_DAMAGE)) att.damage_text.text = change_text(dmg, dmg > 0);
      show_damage_text(att);
      att.damage_text.colour = DRAIN_COLOUR;
      // The attacker gains what the target was dealt in the same stat. A negative dmg, as from
      // absorption, takes it from the attacker instead.
      att.stat_cur[t] = held_int(int64_t{att.stat_cur[t]} + dmg);
    }
  }
  tgt.stat_cur[t] = std::max(tgt.stat_cur[t], 0);
  att.stat_cur[t] = std::max(att.stat_cur[t], 0);
  if (!has(attack, ATTACK_FLAG_ALLOW_OVER_MAX)) {
    // The ceiling is the larger of the maximum and the value before the hit, so a stat already
    // raised to 120 of 100 is not cut to 100 by a hit of 10; it becomes 110.
    tgt.stat_cur[t] = std::min(tgt.stat_cur[t], std::max(m, h));
    att.stat_cur[t] = std::min(att.stat_cur[t], std::max(att.stat_max[t], h_att));
  }
  if (!has(attack, ATTACK_FLAG_HIDE_DAMAGE)) tgt.damage_text.text = change_text(dmg, dmg < 0);
  // Credit follows the real change of the stat, not dmg: 35 damage on 10 HP records 10. An
  // unchanged stat records nothing.
  int now = tgt.stat_cur[t];
  if (now < h) {
    tgt.hurt_by[attacker] = -1;
    tgt.last_hurt_by = attacker;
    tgt.last_damage_taken = h - now;
    att.last_damage_dealt = h - now;
  } else if (now > h) {
    tgt.healed_by[attacker] = -1;
    tgt.last_healed_by = attacker;
    tgt.last_cure_received = held_int(int64_t{now} - h);
  }
  finish_hit(att, tgt, attack);
  return true;
}
