/*
 * Tests whether a combatant can pay for an attack, and marks the inventory slots a hero can use.
 * build_usable_items goes from each held item to its battle attack, and asks attack_affordable
 * only when that attack carries the cost-check flag. Nothing is deducted here.
 */
#include "battle/attack_costs.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "data/attacks.h"
#include "data/bitset.h"
#include "data/debug_log.h"
#include "data/items.h"
#include "game/world/party.h"

namespace {

constexpr int STAT_FOCUS = 10;
constexpr int STAT_MUTE = 15;
constexpr int W65_MUTE_BLOCKS = 64;
constexpr int W65_ITEM_CHECKS_COST = 80;
constexpr int LEVEL_MP_LIST = 1;

// Division of integers cuts toward zero, so a negative inexact quotient is lowered by one: -7 / 2
// gives -3, then -4.
int64_t floor_div(int64_t num, int64_t den) {
  int64_t q = num / den;
  return (num % den != 0 && (num < 0) != (den < 0)) ? q - 1 : q;
}

}  // namespace

int reduce_attack_cost(int cost, int percent) {
  if (percent <= 0) return cost;
  percent = std::min(percent, 100);
  // The product is taken in 64 bits so it cannot overflow; 15 at 10 percent costs 15 - 1 = 14.
  return static_cast<int>(cost - floor_div(int64_t{cost} * percent, 100));
}

bool attack_affordable(const AttackData& attack, int slot, int kind, int level, std::span<const Combatant> combatants) {
  if (slot < 0 || slot >= static_cast<int>(combatants.size())) {
    debug("attack_affordable: bad slot " + std::to_string(slot));
    return false;
  }
  const Combatant& who = combatants[slot];
  // A mute stat below its maximum counts as muted.
  if (attack.Flags[W65_MUTE_BLOCKS] && who.stat_cur[STAT_MUTE] < who.stat_max[STAT_MUTE]) return false;
  if (int64_t{who.stat_cur[STAT_MP]} - reduce_attack_cost(attack.MPCost, who.stat_cur[STAT_FOCUS]) < 0) return false;
  // Enemies are settled by mute and MP alone.
  if (!is_hero_slot(slot)) return true;
  if (kind == LEVEL_MP_LIST) {
    if (level < 0 || level >= SPELL_LEVELS) {
      debug("attack_affordable: bad spell level " + std::to_string(level));
      return false;
    }
    if (level_mp[slot][level] - 1 < 0) return false;
  }
  for (const AttackItemCost& need : attack.ItemCosts)
    if (need.Item > 0 && count_item(need.Item) < need.Count) return false;
  return true;
}

void build_usable_items(std::span<int, USABLE_ITEM_WORDS> bits, std::span<const Combatant> combatants, int hero) {
  std::fill(bits.begin(), bits.end(), 0);
  if (!is_hero_slot(hero) || hero >= static_cast<int>(combatants.size())) {
    debug("build_usable_items: bad hero slot " + std::to_string(hero));
    return;
  }
  int words[ITEM_WORDS];
  for (int s = 0; s < INVENTORY_SLOTS; ++s) {
    if (!inventory[s].used) continue;
    loaditemdata(words, inventory[s].item_id);
    // The word holds the attack number plus one; 0 or less means no battle attack, and the slot's
    // bit stays 0.
    if (words[ITEM_BATTLE_ATTACK] <= 0) continue;
    AttackData attack;
    loadattack(attack, words[ITEM_BATTLE_ATTACK] - 1);
    bool usable = !attack.Flags[W65_ITEM_CHECKS_COST] || attack_affordable(attack, hero, 0, 0, combatants);
    setbit(bits, 0, s, usable ? 1 : 0);
  }
}
