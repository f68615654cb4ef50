// Items and attacks put to use on heroes outside battle: equipping, choosing
// a target among the active heroes, and the attacker's stats for the hit.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "data/attacks.h"
#include "data/debug_log.h"
#include "data/general_data.h"
#include "data/items.h"
#include "data/util.h"
#include "game/world/combatant.h"
#include "game/world/inventory.h"
#include "game/world/party.h"

namespace {

constexpr int BATTLE_STATS = 12;  // stats 0..11 take equipment bonuses and attacks
// Attack target classes that may choose dead heroes, and the one that chooses only them.
constexpr int TARGET_ANY_HERO = 4;
constexpr int TARGET_DEAD_HEROES = 10;

int clamp_to_int(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }


}  // namespace

int equip_item(int item, int slot, int e, int default_weapon) {
  if (item < 1 || !check_party_slot("equip_item", slot)) return 0;
  if (e < 0 || e >= EQUIP_SLOTS) {
    debug("equip_item: bad equipment slot " + std::to_string(e));
    return 0;
  }
  int words[ITEM_WORDS] = {};
  loaditemdata(words, item - 1);
  int* cur = hero_stats[slot][STAT_CUR];
  int* max = hero_stats[slot][STAT_MAX];
  for (int k = 0; k < BATTLE_STATS; ++k) {
    const int64_t wanted = int64_t{max[k]} + words[ITEM_STAT_BONUS + k];
    max[k] = clamp_to_int(wanted);
    if (k >= 2) cur[k] = max[k];
    cur[k] = std::min(cur[k], max[k]);
    int cap = gen[GEN_STAT_CAP + k];
    if (cap > 0) {
      cur[k] = std::min(cur[k], cap);
      max[k] = std::min(max[k], cap);
    }
    equip_bonus_cut[slot][e][k] = clamp_to_int(wanted - max[k]);
  }
  if (e == 0) {
    cur[STAT_WEAPON_PIC] = words[ITEM_WEAPON_PICTURE];
    max[STAT_WEAPON_PIC] = words[ITEM_WEAPON_PALETTE];
    battle_menus[slot][0] = std::max(words[ITEM_WEAPON_ATTACK], 1);
  }
  hero_equipment[slot][e] = item;
  // The default weapon is the hero's own: it never came from the inventory.
  if (e == 0 && item == default_weapon) return -1;
  int one = 1;
  delete_items(item, one);
  return 0;
}

void unequip_slot(int slot, int e, int default_weapon, bool reequip) {
  if (!check_party_slot("unequip_slot", slot)) return;
  if (e < 0 || e >= EQUIP_SLOTS) {
    debug("unequip_slot: bad equipment slot " + std::to_string(e));
    return;
  }
  const int item = hero_equipment[slot][e];
  if (item <= 0) return;
  int words[ITEM_WORDS] = {};
  loaditemdata(words, item - 1);
  int* cur = hero_stats[slot][STAT_CUR];
  int* max = hero_stats[slot][STAT_MAX];
  for (int k = 0; k < BATTLE_STATS; ++k) {
    // What a cap kept back when the item went on is not taken away again.
    const int64_t added = int64_t{words[ITEM_STAT_BONUS + k]} - equip_bonus_cut[slot][e][k];
    max[k] = clamp_to_int(max[k] - added);
    if (k >= 2) cur[k] = max[k];
    cur[k] = std::min(cur[k], max[k]);
    equip_bonus_cut[slot][e][k] = 0;
  }
  if (!(e == 0 && item == default_weapon)) add_items(item, 1);
  hero_equipment[slot][e] = 0;
  if (e == 0 && reequip) equip_item(default_weapon, slot, 0, default_weapon);
}

int valid_outside_target(int slot, int attack) {
  if (!party_slot_valid(slot) || party_slots[slot] == 0) return 0;
  if (attack < -1 || attack > gen[GEN_LAST_ATTACK]) return 0;
  int hp = hero_stats[slot][STAT_CUR][STAT_HP];
  if (attack >= 0) {
    AttackData data;
    loadattack(data, attack);
    if ((data.TargetClass == TARGET_ANY_HERO || data.TargetClass == TARGET_DEAD_HEROES) && hp == 0) return -1;
    if (data.TargetClass == TARGET_DEAD_HEROES) return 0;
  }
  return hp != 0 ? -1 : 0;
}

int next_valid_target(int direction, int& cursor, int attack, bool step_back) {
  if (step_back && cursor > INT_MIN) --cursor;
  for (int tries = 0; tries < ACTIVE_SLOTS; ++tries) {
    cursor = wrapstep(cursor, 0, ACTIVE_SLOTS - 1, direction);
    if (valid_outside_target(cursor, attack)) return -1;
  }
  cursor = -1;
  return 0;
}

void outside_attacker_stats(int caster, Combatant& who) {
  if (caster != -1) {
    if (!check_party_slot("outside_attacker_stats", caster)) return;
    std::copy_n(hero_stats[caster][STAT_CUR], BATTLE_STATS, who.stat_cur);
    std::copy_n(hero_stats[caster][STAT_MAX], BATTLE_STATS, who.stat_max);
    return;
  }
  // An item has no caster: it acts with the active heroes' average, and with
  // none of them (a script may ask) with the zeros it has.
  int heroes = party_size(ACTIVE_SLOTS - 1);
  if (heroes == 0) return;
  for (int col : {STAT_CUR, STAT_MAX})
    for (int k = 0; k < BATTLE_STATS; ++k) {
      double sum = 0;
      for (int s = 0; s < ACTIVE_SLOTS; ++s)
        if (party_slots[s] != 0) sum += hero_stats[s][col][k];
      (col == STAT_CUR ? who.stat_cur : who.stat_max)[k] = static_cast<int>(std::nearbyint(sum / heroes));
    }
}
