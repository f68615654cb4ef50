// The hit instruction of the animation script: one hit of the action on a
// target with what follows from it, and the action's costs on its first hit.
#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/action_end.h"
#include "battle/anim_script.h"
#include "battle/attack_costs.h"
#include "battle/attack_tags.h"
#include "battle/battle_run.h"
#include "battle/enemy_deaths.h"
#include "battle/enemy_slots.h"
#include "battle/hit_resolution.h"
#include "battle/stealing.h"
#include "battle/targeting.h"
#include "data/attacks.h"
#include "data/bitset.h"
#include "data/debug_log.h"
#include "game/world/inventory.h"
#include "game/world/money.h"
#include "game/world/party.h"
#include "game/world/tag_caches.h"

namespace {

constexpr int STAT_FOCUS = 10;
constexpr int STAT_STUN = 14;
constexpr int WORD65 = 64;
constexpr int W65_CANCELS_ACTION = WORD65 + 12;
constexpr int W65_CANNOT_BE_CANCELLED = WORD65 + 13;
constexpr int W65_NO_HIT_SPAWN = WORD65 + 14;
constexpr int BIT_ERASES_REWARDS = 50;
constexpr int BIT_PARTY_FLEES = 63;
constexpr int TRANSFORM_ENEMY = 0;  // words 118-120: the enemy, the HP rule, the stat rule
constexpr int CANNOT_RUN_TICKS = 10;
enum RewardWord { REWARD_GOLD = 56, REWARD_EXP = 57, REWARD_ITEM_CHANCE = 59, REWARD_RARE_CHANCE = 61 };
// A hit instruction applies TRIED, then either HIT or MISSED; KILLED follows HIT when the target's
// HP is 0.
enum TagMoment { TAG_TRIED = 1, TAG_HIT = 2, TAG_MISSED = 3, TAG_KILLED = 4 };

void apply_tags(const AttackData& attack, int moment) {
  for (const AttackTagSet& t : attack.TagSets) apply_attack_tag(t, moment);
}

void cancel_queued_attack(Combatant& target) {
  // queued_attack holds the id plus one, so 0 means nothing is queued and a negative value is
  // brought to 0.
  if (target.queued_attack <= 0) {
    target.queued_attack = 0;
    return;
  }
  // Loaded into a record of its own, because battle_run.attack is still the attack being carried
  // out.
  AttackData queued;
  loadattack(queued, target.queued_attack - 1);
  if (!queued.Flags[W65_CANNOT_BE_CANCELLED]) target.queued_attack = 0;
}

void party_flees() {
  BattleRun& r = battle_run;
  // When flight is blocked the caption is shown for 10 ticks and the flight flag stays as it was.
  if (flight_blocked(r.c)) {
    r.cannot_run_text = r.cannot_run_caption;
    r.cannot_run_ticks = CANNOT_RUN_TICKS;
    return;
  }
  r.flight = 1;
}

void on_hit(int t) {
  BattleRun& r = battle_run;
  const AttackData& attack = r.attack;
  Combatant& target = r.c[t];
  // Comes before the reward words are cleared, so the clearing works on the words as the change
  // leaves them.
  if (attack.Reserved[TRANSFORM_ENEMY] > 0 && is_enemy_slot(t))
    changefoe(t - FIRST_ENEMY_SLOT, attack.Reserved[TRANSFORM_ENEMY], r.formation, r.enemy_words, r.c,
              attack.Reserved[TRANSFORM_ENEMY + 1], attack.Reserved[TRANSFORM_ENEMY + 2]);
  const bool cancels = attack.Flags[W65_CANCELS_ACTION] != 0;
  if (cancels) cancel_queued_attack(target);
  // A stun value below its maximum counts as stunned.
  const bool stunned = target.stat_cur[STAT_STUN] < target.stat_max[STAT_STUN];
  // Closes the menu only if it belongs to the struck hero. Its queued attack goes too, even one
  // that cancel_queued_attack would have kept.
  if ((stunned || cancels) && t == r.state.menu_hero) {
    r.state.targeting = 0;
    r.state.menu_hero = -1;
    target.queued_attack = 0;
  }
  if (attack.Flags[BIT_ERASES_REWARDS] && is_enemy_slot(t)) {
    int* w = r.enemy_words[t - FIRST_ENEMY_SLOT];
    w[REWARD_GOLD] = w[REWARD_EXP] = w[REWARD_ITEM_CHANCE] = w[REWARD_RARE_CHANCE] = 0;
  }
  if (attack.Flags[BIT_PARTY_FLEES]) party_flees();
  apply_tags(attack, TAG_HIT);
  if (target.stat_cur[STAT_HP] == 0) apply_tags(attack, TAG_KILLED);
  // The theft is tried in any case; the usable items are rebuilt only while a menu is open, since
  // they are listed for that hero.
  if (try_steal(r.state, r.state.acting, t, attack, r.enemy_words) && r.state.menu_hero >= 0)
    build_usable_items(r.usable_items, r.c, r.state.menu_hero);
}

// The cost's number over the attacker.
void show_cost(Combatant& who, const std::string& text) {
  who.damage_text.text = text;
  show_damage_text(who);
}

void pay_costs(int a) {
  BattleRun& r = battle_run;
  const AttackData& attack = r.attack;
  Combatant& who = r.c[a];
  // Focus reduces the cost first, and the result stops at 0: with 5 MP left, a reduced cost of 8
  // leaves 0.
  if (attack.MPCost > 0)
    who.stat_cur[STAT_MP] = std::max(who.stat_cur[STAT_MP] - reduce_attack_cost(attack.MPCost, who.stat_cur[STAT_FOCUS]), 0);
  if (attack.HPCost > 0) {
    who.stat_cur[STAT_HP] = std::max(who.stat_cur[STAT_HP] - attack.HPCost, 0);
    show_cost(who, std::to_string(attack.HPCost));
  }
  if (attack.MoneyCost != 0) {
    // A negative cost pays the attacker: -50 adds 50 and shows "50$+". Widening before the minus
    // sign matters because the lowest int has no positive counterpart in an int.
    add_gold(-int64_t{attack.MoneyCost});
    show_cost(who, std::to_string(std::abs(int64_t{attack.MoneyCost})) + "$" + (attack.MoneyCost < 0 ? "+" : ""));
  }
  for (const AttackItemCost& cost : attack.ItemCosts) {
    if (cost.Item <= 0) continue;
    // A positive count takes items away, a negative one hands them out, and 0 does nothing.
    if (cost.Count > 0) {
      int n = cost.Count;
      delete_items(cost.Item, n);
    } else if (cost.Count < 0) {
      add_items(cost.Item, -cost.Count);
    }
  }
  update_item_tags();
}

// The action's level-MP use and its item go on its first hit, hit or miss.
void spend_uses(int a) {
  BattleRun& r = battle_run;
  // A reference, so setting it to 0 below clears the stored level and later hits of the action
  // spend nothing more. Level 3 takes from level_mp[a][2].
  int& level = r.action_spell_level[a];
  if (level > 0) {
    if (is_hero_slot(a) && level <= SPELL_LEVELS) --level_mp[a][level - 1];
    level = 0;
  }
  int& slot = r.action_item_slot[a];
  if (slot >= 0) {
    if (use_up_item(slot) == -1) {
      if (slot < INVENTORY_SLOTS) setbit(r.usable_items, 0, slot, 0);
      update_item_tags();
    }
    // -1 marks the item as spent, which keeps the next hit from using up another.
    slot = -1;
  }
}

int count_dead_enemies() {
  int n = 0;
  // Goes by HP alone, so a slot with 0 HP counts whether or not an enemy was ever in it.
  for (int i = FIRST_ENEMY_SLOT; i < FIGHTER_SLOTS; ++i) n += battle_run.c[i].stat_cur[STAT_HP] == 0;
  return n;
}

}  // namespace

void anim_hit_target(int t, int last_target) {
  BattleRun& r = battle_run;
  const int a = r.state.acting;
  if (a < 0 || a >= FIGHTER_SLOTS || t < 0 || t >= FIGHTER_SLOTS) {
    debug("anim_hit_target: bad slots " + std::to_string(a) + " " + std::to_string(t));
    return;
  }
  const AttackData& attack = r.attack;
  Combatant& target = r.c[t];
  apply_tags(attack, TAG_TRIED);
  if (resolve_hit(a, t, r.c[a], target, attack, last_target))
    on_hit(t);
  else
    apply_tags(attack, TAG_MISSED);
  check_death(t, r.c);
  // A target left with HP is put back in play and its death countdown cleared, which also brings
  // back one that was down before the hit.
  if (target.stat_cur[STAT_HP] > 0) target.present = 1, target.death_ticks = 0;
  if (is_enemy_slot(t) && !attack.Flags[W65_NO_HIT_SPAWN]) spawn_on_hit(t);
  // Charged on the first hit instruction, even if it missed; build_action_anim sets the mark back
  // for the next action.
  if (r.state.costs_paid == 0) {
    pay_costs(a);
    r.state.costs_paid = -1;
  }
  spend_uses(a);
  bool heroes_dead = true;
  for (int i = 0; i < ACTIVE_SLOTS; ++i) heroes_dead = heroes_dead && r.c[i].stat_cur[STAT_HP] == 0;
  // -1 stops the loop in run_battle_anim after this instruction, leaving the rest of the script
  // unread.
  if (heroes_dead) r.state.attack = -1;
  // New targets are sought only if the target is down, some enemy slot still has HP and the action
  // has not been stopped just above.
  if (target.stat_cur[STAT_HP] == 0 && count_dead_enemies() < ENEMY_SLOT_COUNT && r.state.attack >= 0)
    autotarget(a, attack, r.c);
}
