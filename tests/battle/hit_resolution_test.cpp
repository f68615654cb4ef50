// One hit of an attack: each rule of the hit test, the damage equations,
// elements, fails, the minimum, caps, cures, draining and the damage text.
#include "battle/hit_resolution.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/attacks.h"
#include "data/general_data.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/data/scripted_draws.h"
#include "tests/support/test_support.h"

namespace {

// The flags of word 65 follow the first 64, so W65 + 3 is bit 3 of that word.
constexpr int W65 = 64;  // flag of word-65 bit 0
// Indexes into the stat arrays, limited to the stats these tests use.
enum { HP = 0, MP = 1, ATK = 2, AIM = 3, DEF = 4, DOG = 5, MAG = 6, WIL = 7, POISON = 12, STUN = 14, MUTE = 15 };

// The attacker, the target and the attack of one hit. The slots are passed to resolve_hit
// separately, so the same pair can stand for heroes or enemies.
struct Fighters {
  AttackData attack;
  Combatant att, tgt;
  // Bonuses and fails by enemy type look at the slot, so those cases change it to 4 or 5.
  int target = 1;  // a hero slot unless a case says otherwise
};

// The attacker: Atk 20, Aim 10, Mag 16, HP 30/40. The target: HP 50/100, MP
// 20/30, Def 10, Dog 4, Wil 6. Statuses 1000/1000. A hit that always connects,
// with no random spread: a plain hit does 20 - 10 x 0.5 = 15.
Fighters fighters() {
  Fighters f;
  // Statuses count down from their maximum, so full values mean that nobody is poisoned, stunned
  // or muted. One point less, 999, is enough to count as stunned.
  for (Combatant* c : {&f.att, &f.tgt})
    for (int k = 12; k < 16; ++k) c->stat_cur[k] = c->stat_max[k] = 1000;
  f.att.stat_cur[ATK] = 20;
  f.att.stat_cur[AIM] = 10;
  f.att.stat_cur[MAG] = 16;
  f.att.stat_cur[HP] = 30;
  f.att.stat_max[HP] = 40;
  f.tgt.stat_cur[HP] = 50;
  f.tgt.stat_max[HP] = 100;
  f.tgt.stat_cur[MP] = 20;
  f.tgt.stat_max[MP] = 30;
  f.tgt.stat_cur[DEF] = 10;
  f.tgt.stat_cur[DOG] = 4;
  f.tgt.stat_cur[WIL] = 6;
  f.tgt.x = 10, f.tgt.y = 20, f.tgt.w = 35, f.tgt.h = 34;
  f.attack.Name = "Slash";
  // With this aim rule the hit connects without a draw. Together with the flag below, a case needs
  // draws only for what it tests.
  f.attack.AimMath = 3;
  f.attack.Flags[ATTACK_FLAG_NO_RANDOM] = -1;
  return f;
}

// One row of the table: a change to the standard fighters, the draws it uses up in order, and the
// result. An empty list of draws states that the rule needs no random number.
struct HitCase {
  const char* name;
  std::function<void(Fighters&)> setup;
  std::vector<double> draws;
  bool connects;
  // Usually HP. Other stats are looked at where the damage goes elsewhere or a status is cured.
  int stat;  // the target's stat looked at
  int want;
  std::string text;
};

// Switches the flags on with -1, the value that a set flag has throughout.
void set(AttackData& a, std::initializer_list<int> flags) {
  for (int f : flags) a.Flags[f] = -1;
}

// Each case starts from the plain hit of 15 and changes as little as it can, so its expected
// number shows one rule. The guard puts the game data back afterwards, as the test changes gen.
TEST(ResolveHit, Table) {
  GameStateGuard guard;
  gen[GEN_DAMAGE_DISPLAY_TICKS] = 30;
  // Results round half to even, so 15 x 1.5 = 22.5 becomes 22. Word-65 bit 19 trims the damage
  // itself: with 10 HP the text shows 10. Without it only the stat is held, so 195 is shown
  // although the target had 50 HP. The same goes for cures, which show +5 with the bit and +15
  // without.
  const HitCase cases[] = {
      {"plain", [](Fighters&) {}, {}, true, HP, 35, "15"},
      {"random spread: 15 - 3 + floor(0 x 6)",
       [](Fighters& f) { f.attack.Flags[ATTACK_FLAG_NO_RANDOM] = 0; }, {0.0}, true, HP, 38, "12"},
      {"random spread: the top of the range",
       [](Fighters& f) { f.attack.Flags[ATTACK_FLAG_NO_RANDOM] = 0; }, {0.99}, true, HP, 33, "17"},
      // 6 x 0.8 - 3 x 0.1 is 4.5 in 32-bit reals (5 in doubles).
      {"weak equation in float",
       [](Fighters& f) { f.attack.DamageFormula = 1, f.att.stat_cur[ATK] = 6, f.tgt.stat_cur[DEF] = 3; }, {}, true,
       HP, 46, "4"},
      {"strong equation", [](Fighters& f) { f.attack.DamageFormula = 2; }, {}, true, HP, 34, "16"},
      {"ignores defence", [](Fighters& f) { f.attack.DamageFormula = 3; }, {}, true, HP, 30, "20"},
      {"no damage: no hit test, the text stays, the cure bits apply",
       [](Fighters& f) {
         // Aim rule 0 would need two draws and the case supplies none, which shows that the hit
         // test is skipped. The damage text is not touched either.
         f.attack.DamageFormula = 4, f.attack.AimMath = 0;
         f.tgt.damage_text.text = "old";
         f.tgt.stat_cur[POISON] = 900;
         set(f.attack, {W65 + 8});
       },
       {}, true, POISON, 1000, "old"},
      {"percent of maximum: -50 sets half the maximum",
       [](Fighters& f) { f.attack.DamageFormula = 5, f.attack.ExtraDamage = -50, f.tgt.stat_cur[HP] = 30; }, {},
       true, HP, 50, "+20"},
      {"percent of maximum first: a cure of 100 - 90%",
       [](Fighters& f) {
         // The extra flag turns the percentage into an ordinary amount: 100 - 90% = 10, which the
         // cure adds to 50. Without it, as in the case above, the stat would be set to that value.
         f.attack.DamageFormula = 5, f.attack.ExtraDamage = -90;
         set(f.attack, {W65 + 5, ATTACK_FLAG_CURE});
       },
       {}, true, HP, 60, "+10"},
      {"percent of current: 10% of 80", [](Fighters& f) {
         // The stat is set to 80 + 10% = 88, and the text shows the gain of 8 as a cure.
         f.attack.DamageFormula = 6, f.attack.ExtraDamage = 10, f.tgt.stat_cur[HP] = 80; }, {}, true, HP, 88, "+8"},
      // randomnear(10, 75) = 2 + floor(r x 16) against randomnear(round(4 x 0.25), 75) = 0 + floor(r x 2).
      {"aim 0: hit", [](Fighters& f) { f.attack.AimMath = 0; }, {0.0, 0.99}, true, HP, 35, "15"},
      {"aim 0: miss", [](Fighters& f) { f.attack.AimMath = 0, f.tgt.stat_cur[DOG] = 40; }, {0.0, 0.99}, false, HP,
       50, "miss"},
      // 14 x 75 / 100 is the tie 10.5: d = 10, so the aim is 4 + floor(r x 20).
      {"aim 0: the tie of the spread", [](Fighters& f) {
         // The aim draw comes first and gives 4. The dodge is 16 x 0.25 = 4 with a spread of 3, so
         // 1 + floor(0.5 x 6) = 4. Equal values hit. Had the tie rounded up to 11, the aim would
         // be 3 and the hit would miss.
         f.attack.AimMath = 0, f.att.stat_cur[AIM] = 14, f.tgt.stat_cur[DOG] = 16; }, {0.0, 0.5}, true, HP, 35, "15"},
      // Mag 16: 4 + floor(r x 24), against round(Wil 10 x 1.25) = 12 (the tie 12.5): 3 + floor(r x 18).
      {"aim 4: magic", [](Fighters& f) { f.attack.AimMath = 4, f.tgt.stat_cur[WIL] = 10; }, {0.67, 0.95}, true, HP,
       35, "15"},
      {"aim 4: magic misses", [](Fighters& f) { f.attack.AimMath = 4, f.tgt.stat_cur[WIL] = 10; }, {0.6, 0.95},
       false, HP, 50, "miss"},
      // (100 - 4) x 10 / 100 = 9.6.
      {"aim 5: below", [](Fighters& f) { f.attack.AimMath = 5; }, {0.095}, true, HP, 35, "15"},
      {"aim 5: above", [](Fighters& f) { f.attack.AimMath = 5; }, {0.097}, false, HP, 50, "miss"},
      {"aim 6: not below the aim", [](Fighters& f) { f.attack.AimMath = 6; }, {0.1}, false, HP, 50, "miss"},
      {"aim 8: below the magic", [](Fighters& f) { f.attack.AimMath = 8; }, {0.155}, true, HP, 35, "15"},
      {"fails on a stunned target", [](Fighters& f) { set(f.attack, {W65 + 3}), f.tgt.stat_cur[STUN] = 999; }, {},
       false, HP, 50, "fail"},
      {"not stunned: hits", [](Fighters& f) { set(f.attack, {W65 + 3}); }, {}, true, HP, 35, "15"},
      {"weak to the element", [](Fighters& f) { set(f.attack, {ATTACK_FLAG_ELEMENT + 2}), f.tgt.weak[2] = -1; }, {},
       true, HP, 20, "30"},
      {"strong: x 0.12", [](Fighters& f) { set(f.attack, {ATTACK_FLAG_ELEMENT + 2}), f.tgt.strong[2] = -1; }, {},
       true, HP, 48, "2"},
      {"weak then strong: 30 x 0.12", [](Fighters& f) {
         set(f.attack, {ATTACK_FLAG_ELEMENT + 2}), f.tgt.weak[2] = f.tgt.strong[2] = -1; }, {}, true, HP, 46, "4"},
      {"absorbs the element", [](Fighters& f) { set(f.attack, {ATTACK_FLAG_ELEMENT + 2}), f.tgt.absorb[2] = -1; }, {},
       true, HP, 65, "+15"},
      {"an element it lacks", [](Fighters& f) { set(f.attack, {ATTACK_FLAG_ELEMENT + 3}), f.tgt.weak[2] = -1; }, {},
       true, HP, 35, "15"},
      {"x 1.8 against an enemy of the type",
       [](Fighters& f) { set(f.attack, {ATTACK_FLAG_BONUS_VS_TYPE + 1}), f.tgt.enemy_type[1] = -1, f.target = 5; },
       {}, true, HP, 23, "27"},
      {"no bonus on a hero slot",
       [](Fighters& f) { set(f.attack, {ATTACK_FLAG_BONUS_VS_TYPE + 1}), f.tgt.enemy_type[1] = -1; }, {}, true, HP,
       35, "15"},
      {"fails against the strong", [](Fighters& f) {
         set(f.attack, {ATTACK_FLAG_FAIL_VS_STRONG + 6}), f.tgt.strong[6] = -1; }, {}, false, HP, 50, "fail"},
      {"fails against the type", [](Fighters& f) {
         set(f.attack, {ATTACK_FLAG_FAIL_VS_TYPE}), f.tgt.enemy_type[0] = -1, f.target = 4; }, {}, false, HP, 50,
       "fail"},
      {"extra 50%: 22.5 to even", [](Fighters& f) { f.attack.ExtraDamage = 50; }, {}, true, HP, 28, "22"},
      {"divided among 3", [](Fighters& f) { set(f.attack, {ATTACK_FLAG_DIVIDE_DAMAGE}); }, {}, true, HP, 45, "5"},
      {"below 1 becomes 1, not a cure", [](Fighters& f) { f.att.stat_cur[ATK] = 2; }, {}, true, HP, 49, "1"},
      {"or 0 where allowed",
       [](Fighters& f) { f.att.stat_cur[ATK] = 2, set(f.attack, {ATTACK_FLAG_ALLOW_ZERO}); }, {}, true, HP, 50, "0"},
      {"HP means MP", [](Fighters& f) { set(f.attack, {ATTACK_FLAG_HP_AS_MP}); }, {}, true, MP, 5, "15"},
      {"target stat held to 15", [](Fighters& f) { f.attack.TargetStat = 99; }, {}, true, MUTE, 985, "15"},
      {"cure", [](Fighters& f) { set(f.attack, {ATTACK_FLAG_CURE}); }, {}, true, HP, 65, "+15"},
      {"a cure on one cures harm", [](Fighters& f) { set(f.attack, {ATTACK_FLAG_CURE}), f.tgt.harmed_by_cure = -1; },
       {}, true, HP, 35, "15"},
      {"unless it absorbs the element",
       [](Fighters& f) {
         set(f.attack, {ATTACK_FLAG_CURE, ATTACK_FLAG_ELEMENT}), f.tgt.harmed_by_cure = f.tgt.absorb[0] = -1;
       },
       {}, true, HP, 65, "+15"},
      {"cannot pass 0", [](Fighters& f) { set(f.attack, {W65 + 19}), f.tgt.stat_cur[HP] = 10; }, {}, true, HP, 0,
       "10"},
      {"cannot pass the maximum",
       [](Fighters& f) { set(f.attack, {W65 + 19, ATTACK_FLAG_CURE}), f.tgt.stat_cur[HP] = 95; }, {}, true, HP, 100,
       "+5"},
      {"a cure stops at the maximum", [](Fighters& f) {
         set(f.attack, {ATTACK_FLAG_CURE}), f.tgt.stat_cur[HP] = 95; }, {}, true, HP, 100, "+15"},
      {"or passes it where allowed", [](Fighters& f) {
         set(f.attack, {ATTACK_FLAG_CURE, ATTACK_FLAG_ALLOW_OVER_MAX}), f.tgt.stat_cur[HP] = 95; }, {}, true, HP,
       110, "+15"},
      {"above the maximum: not cut back nor raised", [](Fighters& f) {
         set(f.attack, {ATTACK_FLAG_CURE}), f.tgt.stat_cur[HP] = 110; }, {}, true, HP, 110, "+15"},
      {"above the maximum: still lowered", [](Fighters& f) { f.tgt.stat_cur[HP] = 110; }, {}, true, HP, 95, "15"},
      {"the damage cap holds a cure",
       [](Fighters& f) {
         // Set by the case itself, so it works only because the loop clears the cap before it
         // calls setup.
         gen[GEN_DAMAGE_CAP] = 999;
         // The maximum of 9999 is far above the cap, so that only the cap can hold the 5000 down
         // to 999.
         f.attack.DamageFormula = 3, f.att.stat_cur[ATK] = 5000, f.tgt.stat_cur[HP] = 0, f.tgt.stat_max[HP] = 9999;
         set(f.attack, {ATTACK_FLAG_CURE});
       },
       {}, true, HP, 999, "+999"},
      {"never below 0", [](Fighters& f) { f.att.stat_cur[ATK] = 200; }, {}, true, HP, 0, "195"},
      {"held on the subtraction",
       [](Fighters& f) {
         // 30000 + 70000 would not fit the range of a stat, so the result is held to 32767. The
         // text still shows the full amount, as no damage cap is set.
         f.attack.DamageFormula = 3, f.att.stat_cur[ATK] = 70000, f.tgt.stat_cur[HP] = 30000;
         set(f.attack, {ATTACK_FLAG_CURE, ATTACK_FLAG_ALLOW_OVER_MAX});
       },
       {}, true, HP, 32767, "+70000"},
      {"not applied", [](Fighters& f) { set(f.attack, {ATTACK_FLAG_NO_DAMAGE}); }, {}, true, HP, 50, "15"},
      {"no text", [](Fighters& f) { set(f.attack, {ATTACK_FLAG_HIDE_DAMAGE}), f.tgt.damage_text.text = "x"; }, {},
       true, HP, 35, ""},
      {"with the name", [](Fighters& f) { set(f.attack, {55}); }, {}, true, HP, 35, "15 Slash"},
      {"reset to the maximum first", [](Fighters& f) { set(f.attack, {ATTACK_FLAG_RESET_TARGET_STAT}); }, {}, true,
       HP, 85, "15"},
      {"base Mag against Wil", [](Fighters& f) { f.attack.BaseAttackStat = 1; }, {}, true, HP, 37, "13"},
      {"base: missing HP", [](Fighters& f) { f.attack.BaseAttackStat = 3; }, {}, true, HP, 45, "5"},
      {"base: a random 0-998", [](Fighters& f) { f.attack.BaseAttackStat = 4, f.tgt.stat_max[HP] = 999,
         f.tgt.stat_cur[HP] = 999; }, {0.5}, true, HP, 505, "494"},
      {"base: the attacker's current Mag", [](Fighters& f) { f.attack.BaseAttackStat = 6 + MAG; }, {}, true, HP, 39,
       "11"},
      {"base: the target's last damage", [](Fighters& f) {
         // The last damage takes the place of the attack stat, and defence still applies: 40 - 10
         // x 0.5 = 35.
         f.attack.BaseAttackStat = 20, f.tgt.last_damage_taken = 40; }, {}, true, HP, 15, "35"},
      {"defence: the target's Wil", [](Fighters& f) { f.attack.BaseDefenceStat = 1 + WIL; }, {}, true, HP, 33, "17"},
  };
  for (const HitCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before setup runs, so a case can set its own cap and the next one does not inherit
    // it.
    gen[GEN_DAMAGE_CAP] = 0;
    // Built anew for each case, because resolve_hit changes both the attacker and the target.
    Fighters f = fighters();
    c.setup(f);
    bool connected;
    {
      ScriptedDraws draws{std::vector<double>(c.draws)};
      // The last argument is the number of other targets that share the hit, so a divided hit of
      // 15 is split among 3 and does 5.
      connected = resolve_hit(0, f.target, f.att, f.tgt, f.attack, 2);
    }
    EXPECT_EQ(connected, c.connects);
    // Set on every hit that connects, even one that does 0 damage, and cleared by a miss or a
    // fail.
    EXPECT_EQ(f.att.last_hit, c.connects ? 1 : 0);
    EXPECT_EQ(f.tgt.stat_cur[c.stat], c.want);
    EXPECT_EQ(f.tgt.damage_text.text, c.text);
  }
}

// Two hits on the same target, first damage from slot 3 and then a cure from slot 2, show that the
// records of hurting and healing are kept apart.
TEST(ResolveHit, RecordsWhoHurtAndHealedAndPlacesTheText) {
  GameStateGuard guard;
  gen[GEN_DAMAGE_DISPLAY_TICKS] = 30;
  Fighters f = fighters();
  // A target stored earlier, which must survive when another is added.
  f.att.stored_targets[9] = -1;
  f.attack.Flags[52] = -1;  // store the target
  EXPECT_TRUE(resolve_hit(3, 6, f.att, f.tgt, f.attack, 0));
  EXPECT_EQ(f.tgt.damage_text.ticks, 30);
  EXPECT_EQ(f.tgt.damage_text.x, 28) << "10 + 17.5 to even";
  // The text sits at the middle of the picture: 20 + 34 / 2 = 37.
  EXPECT_EQ(f.tgt.damage_text.y, 37);
  EXPECT_EQ(f.att.attacked[6], -1);
  EXPECT_EQ(f.att.stored_targets[6], -1);
  EXPECT_EQ(f.att.stored_targets[9], -1);
  EXPECT_EQ(f.tgt.hurt_by[3], -1);
  EXPECT_EQ(f.tgt.last_hurt_by, 3);
  EXPECT_EQ(f.tgt.last_damage_taken, 15);
  EXPECT_EQ(f.att.last_damage_dealt, 15);
  EXPECT_EQ(f.tgt.healed_by[3], 0);

  f.attack.Flags[53] = -1;  // forget every stored target
  f.attack.Flags[ATTACK_FLAG_CURE] = -1;
  // The flag that stores the target is still set. Slot 6 is empty afterwards all the same, so the
  // forgetting comes after the storing.
  EXPECT_TRUE(resolve_hit(2, 6, f.att, f.tgt, f.attack, 0));
  EXPECT_EQ(f.att.stored_targets[6], 0);
  EXPECT_EQ(f.att.stored_targets[9], 0);
  EXPECT_EQ(f.tgt.healed_by[2], -1);
  EXPECT_EQ(f.tgt.last_healed_by, 2);
  EXPECT_EQ(f.tgt.last_cure_received, 15);
  // The cure leaves the record of the last harm alone.
  EXPECT_EQ(f.tgt.last_hurt_by, 3);
}

// The attacker takes the opposite of the target's change: first 15 HP from the target, then a cure
// paid with the attacker's own HP.
TEST(ResolveHit, DrainMovesTheChangeToTheAttacker) {
  GameStateGuard guard;
  gen[GEN_DAMAGE_DISPLAY_TICKS] = 30;
  Fighters f = fighters();
  f.att.x = 100, f.att.w = 32, f.att.y = 50, f.att.h = 41;
  f.attack.Flags[ATTACK_FLAG_ABSORB_DAMAGE] = -1;
  EXPECT_TRUE(resolve_hit(0, 4, f.att, f.tgt, f.attack, 0));
  EXPECT_EQ(f.tgt.stat_cur[HP], 35);
  // 30 + 15 = 45 is cut to 40, while the text still shows the full +15.
  EXPECT_EQ(f.att.stat_cur[HP], 40) << "held to its maximum";
  EXPECT_EQ(f.att.damage_text.text, "+15");
  EXPECT_EQ(f.att.damage_text.colour, 12);
  // The attacker's text is centred on its own picture: 100 + 32 / 2 = 116.
  EXPECT_EQ(f.att.damage_text.x, 116);
  EXPECT_EQ(f.att.damage_text.y, 70) << "50 + 20.5 to even";
  // A drained cure: the attacker gives what the target gains.
  f.attack.Flags[ATTACK_FLAG_CURE] = -1;
  f.attack.Flags[ATTACK_FLAG_HIDE_DAMAGE] = -1;
  // Emptied first, so that the text of the first hit cannot pass for a new one. Hiding the damage
  // covers the attacker's text as well as the target's.
  f.att.damage_text.text = "";
  EXPECT_TRUE(resolve_hit(0, 4, f.att, f.tgt, f.attack, 0));
  EXPECT_EQ(f.tgt.stat_cur[HP], 50);
  // The attacker starts this hit from the 40 HP it was held to, so 40 - 15 = 25.
  EXPECT_EQ(f.att.stat_cur[HP], 25);
  EXPECT_EQ(f.att.damage_text.text, "");
}

TEST(ResolveHit, ASlotOutsideTheFightersChangesNothing) {
  GameStateGuard guard;
  LogCapture log;
  Fighters f = fighters();
  // Slots 0 to 11 are fighters. A bad attacker slot or target slot is refused before anything
  // changes, because both are used as indexes into the fighters' records.
  EXPECT_FALSE(resolve_hit(12, 1, f.att, f.tgt, f.attack, 0));
  EXPECT_FALSE(resolve_hit(0, -1, f.att, f.tgt, f.attack, 0));
  EXPECT_EQ(f.tgt.stat_cur[HP], 50);
  EXPECT_TRUE(log.contains("resolve_hit: bad slot 12 or 1"));
  // A negative number of others sharing a divided hit divides by one.
  f.attack.Flags[ATTACK_FLAG_DIVIDE_DAMAGE] = -1;
  EXPECT_TRUE(resolve_hit(0, 1, f.att, f.tgt, f.attack, -1));
  EXPECT_EQ(f.tgt.stat_cur[HP], 35);
}

}  // namespace
