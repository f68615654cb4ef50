// Settling an action when it starts, and writing its animation script.
#include "battle/action_anim.h"

#include <string>

#include "battle/anim_script.h"
#include "battle/attack_chains.h"
#include "battle/attack_costs.h"
#include "battle/battle_arith.h"
#include "battle/battle_run.h"
#include "data/debug_log.h"
#include "data/util.h"
#include "game/world/inventory.h"
#include "game/world/party.h"
#include "gfx/frame.h"
#include "gfx/pal16.h"
#include "gfx/sprite_cache.h"

namespace {

// The count passes 100 only at the 101st replacement, so a hundred in a row still go through.
constexpr int INSTEAD_LIMIT = 100;  // replacements allowed before a chain counts as endless
constexpr int ATTACK_GRAPHIC_KIND = 6;
constexpr int WEAPON_KIND = 5;
constexpr int W65_CHECK_COST = 64 + 17;
constexpr int BIT_NOT_MIRRORED = 3;
constexpr int STAT_HITX = 11;
constexpr int DEAD_TARGET_CLASSES[] = {4, 10};
constexpr int CAPTION_FOR_THE_ACTION = 16383;

// False when the action ends before its script: replaced with a delay, or an endless chain.
bool follow_instead_chain() {
  BattleRun& r = battle_run;
  int replaced = 0;
  // Each pass tests the InsteadChain of the attack now loaded; when it takes effect, state.attack
  // names the replacement, which is loaded before the next test.
  while (run_attack_chain(r.attack.InsteadChain, r.attack, r.state, r.c, r.enemy_words)) {
    // A delay queued on the attacker ends this action here, with nothing written for it.
    if (r.c[r.state.acting].queued_delay > 0) return false;
    if (++replaced > INSTEAD_LIMIT) {
      debug("Endless instead-chain loop detected for " + r.attack.Name);
      r.state.attack = -1;
      return false;
    }
    loadattack(r.attack, r.state.attack);
  }
  return true;
}

// Gives all the graphic slots below the weapon the same picture and palette, so a pattern can use
// as many of them as it needs.
void load_graphics() {
  const AttackData& attack = battle_run.attack;
  for (int s = FIRST_GRAPHIC_SLOT; s < WEAPON_SLOT; ++s) {
    Combatant& g = battle_run.c[s];
    g.frame = g.z = 0;
    g.frame_count = 3;
    // The old sprite and palette are released before the assignments below overwrite the only
    // handles to them.
    frame_release(g.sprite);
    pal16_release(g.palette);
    g.sprite = sprite_frames_get(ATTACK_GRAPHIC_KIND, attack.Picture);
    g.palette = pal16_get(attack.Palette, ATTACK_GRAPHIC_KIND, attack.Picture);
  }
}

bool keeps_dead_targets(int target_class) {
  for (int k : DEAD_TARGET_CLASSES)
    if (target_class == k) return true;
  return false;
}

// Targets gone from play leave the list, which stays packed; the last index (-1 none).
int tidy_targets(Combatant& a) {
  for (int& k : a.keep_if_dead) k = 0;
  int kept[TARGETS_IN_USE];
  int n = 0;
  for (int i = 0; i < TARGETS_IN_USE; ++i) {
    const int t = a.targets[i];
    if (t < 0) continue;
    if (t < COMBATANT_SLOTS && battle_run.c[t].present == 0 && !keeps_dead_targets(battle_run.attack.TargetClass)) continue;
    kept[n++] = t;
  }
  // Entries past the kept ones become -1, because the readers stop at the first negative. With
  // targets 4, -1, 6 and slot 4 gone, the list becomes 6, -1, ... and the result is 0.
  for (int i = 0; i < TARGETS_IN_USE; ++i) a.targets[i] = i < n ? kept[i] : -1;
  return n - 1;
}

void note_elements() {
  BattleState& st = battle_run.state;
  // Starts as true (-1) and is cleared by the first element found, so spawn_on_hit can compare
  // each flag with -1.
  st.attack_nonelemental = -1;
  for (int e = 0; e < ELEMENT_COUNT; ++e) {
    st.attack_elements[e] = battle_run.attack.Flags[ATTACK_FLAG_ELEMENT + e] ? -1 : 0;
    if (st.attack_elements[e]) st.attack_nonelemental = 0;
  }
}

void load_weapon(int hero) {
  Combatant& w = battle_run.c[WEAPON_SLOT];
  w.frame_count = 2;
  frame_release(w.sprite);
  pal16_release(w.palette);
  // The picture comes from the STAT_CUR half of the entry, its palette from the STAT_MAX half.
  const int picture = hero_stats[hero][STAT_CUR][STAT_WEAPON_PIC];
  w.sprite = sprite_frames_get(WEAPON_KIND, picture);
  w.palette = pal16_get(hero_stats[hero][STAT_MAX][STAT_WEAPON_PIC], WEAPON_KIND, picture);
  w.frame = 0;
}

int count_hits(const Combatant& a) {
  const AttackData& attack = battle_run.attack;
  if (attack.Flags[ATTACK_FLAG_EXACT_HITS]) return attack.Hits;
  // With Hits 2, a stat of 3 and a draw of 0.5, floor(0.5 * 4) adds 2, which makes 4 hits.
  return floor_int(random_unit() * (double(a.stat_cur[STAT_HITX]) + 1)) + attack.Hits;
}

void show_caption() {
  const AttackData& attack = battle_run.attack;
  BattleState& st = battle_run.state;
  if (attack.Caption.empty() || attack.CaptionTime < 0) return;
  set_battle_caption(st, attack.Caption, 0, attack.CaptionDelay);
  // A delay of 5 and a time of 20 give 25 ticks. Time 0 takes the long count instead, and
  // end_of_action clears it.
  st.caption_ticks = attack.CaptionDelay + (attack.CaptionTime == 0 ? CAPTION_FOR_THE_ACTION : attack.CaptionTime);
}

}  // namespace

void build_action_anim() {
  BattleRun& r = battle_run;
  BattleState& st = r.state;
  const int a = st.acting;
  if (a < 0 || a >= FIGHTER_SLOTS) {
    debug("build_action_anim: bad slot " + std::to_string(a));
    st.attack = -1;
    return;
  }
  const int item_slot = r.action_item_slot[a];
  // An action that uses an item is dropped when that inventory slot is no longer in use.
  if (item_slot >= 0 && (item_slot >= INVENTORY_SLOTS || !inventory[item_slot].used)) {
    st.attack = -1;
    return;
  }
  loadattack(r.attack, st.attack);
  if (!follow_instead_chain()) return;
  // Checked after the instead chain, so the cost that counts is the replacement's.
  if (r.attack.Flags[W65_CHECK_COST] && !attack_affordable(r.attack, a, 0, 0, r.c)) {
    st.attack = -1;
    return;
  }
  load_graphics();
  // 0 lets the first hit instruction charge the costs; it then sets -1.
  st.costs_paid = 0;
  int flip = is_hero_slot(a) ? 0 : 1;
  if (r.attack.Flags[BIT_NOT_MIRRORED]) flip = 0;
  Combatant& who = r.c[a];
  // Needs the settled attack, whose TargetClass decides whether absent targets stay.
  const int k = tidy_targets(who);
  note_elements();
  if (k < 0) {
    st.attack = -1;
    return;
  }
  for (int& m : who.attacked) m = 0;
  if (is_hero_slot(a)) load_weapon(a);
  const int hits = count_hits(who);
  write_action_pattern(hits, flip);
  for (int s = FIRST_GRAPHIC_SLOT; s < WEAPON_SLOT; ++s) {
    r.c[s].anim_step = 0;
    r.c[s].anim_pattern = r.attack.AnimPattern;
  }
  show_caption();
  // Words come off the stack last in, first out, so the finished script is reversed once, after
  // its last word is written.
  anim_reverse();
  // Keeps the id for end_of_action, since state.attack is -1 by then.
  st.anim_attack = st.attack;
  st.anim_state = -1;
}
