#include "game/world/experience.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include "game/world/combatant.h"
#include "data/bitset.h"
#include "data/debug_log.h"
#include "data/general_data.h"
#include "data/heroes.h"
#include "data/items.h"
#include "game/world/party.h"

namespace {

constexpr int CURVE_FLAT_FROM = 54;  // experience_for_level is EXPERIENCE_CAP from here on
constexpr int BATTLE_STATS = 12;     // stats 0..11 grow with the level

int clamp_to_int(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX)); }

bool slot_ok(const char* routine, int slot) {
  if (party_slot_valid(slot)) return true;
  debug(std::string(routine) + ": bad party slot " + std::to_string(slot));
  return false;
}

int& level_of(int slot) { return hero_stats[slot][STAT_CUR][STAT_LEVEL]; }
int& levels_gained(int slot) { return hero_stats[slot][STAT_MAX][STAT_LEVEL]; }

// The hero id of the slot's value, -1 for an empty slot (any value, as saved games hold it).
int hero_in(int slot) { return party_slots[slot] > 0 ? party_slots[slot] - 1 : -1; }

void clear_learnt_spells(int slot) {
  std::fill_n(learnt_spells + slot * LEARNT_SPELL_WORDS, LEARNT_SPELL_WORDS, 0);
}

// The hero's stats k grow by the curve from level `from` to level `to`, and
// its equipment's bonuses by `gained` times theirs when the general data says so.
void grow_max_stats(int slot, const HeroDef& def, int from, int to, int gained) {
  int items[EQUIP_SLOTS][ITEM_WORDS] = {};
  bool bonus_grows = (gen[GEN_OPTION_BITS] >> OPT_EQUIP_BONUS_GROWS) & 1;
  if (bonus_grows)
    for (int e = 0; e < EQUIP_SLOTS; ++e)
      if (hero_equipment[slot][e] > 0) loaditemdata(items[e], hero_equipment[slot][e] - 1);
  for (int k = 0; k < BATTLE_STATS; ++k) {
    int& max = hero_stats[slot][STAT_MAX][k];
    int64_t v = int64_t{max} + stat_at_level(to, def.Lev0Stats[k], def.Lev99Stats[k]) -
                stat_at_level(from, def.Lev0Stats[k], def.Lev99Stats[k]);
    if (bonus_grows)
      for (int e = 0; e < EQUIP_SLOTS; ++e)
        if (hero_equipment[slot][e] > 0) v += int64_t{gained} * items[e][ITEM_STAT_BONUS + k];
    max = clamp_to_int(v);
    int cap = gen[GEN_STAT_CAP + k];
    if (cap > 0) max = std::min(max, cap);
  }
}

}  // namespace

int experience_for_level(int n) {
  double e = 30;
  for (int i = 1; i <= std::min(n, CURVE_FLAT_FROM); ++i)
    e = std::min(std::nearbyint(e * 1.2 + 5), static_cast<double>(EXPERIENCE_CAP));
  return static_cast<int>(e);
}

long long experience_to_level(int n) {
  long long sum = 0;
  for (int k = 0; k < std::min(n, CURVE_FLAT_FROM); ++k) sum += experience_for_level(k);
  if (n > CURVE_FLAT_FROM) sum += static_cast<long long>(n - CURVE_FLAT_FROM) * EXPERIENCE_CAP;
  return sum;
}

void give_experience(int slot, int amount) {
  if (!slot_ok("give_experience", slot)) return;
  levels_gained(slot) = 0;
  if (party_slots[slot] == 0 || level_of(slot) >= HERO_MAX_LEVEL) return;
  // Scripts and battles may add any amount: the sum stays within the int range.
  int64_t gathered = int64_t{hero_exp[slot][0]} + amount;
  while (gathered >= hero_exp[slot][1] && level_of(slot) < HERO_MAX_LEVEL) {
    gathered -= hero_exp[slot][1];
    ++level_of(slot);
    ++levels_gained(slot);
    hero_exp[slot][1] = experience_for_level(level_of(slot));
  }
  hero_exp[slot][0] = clamp_to_int(gathered);
}

void set_hero_experience(int slot, int total, bool forget) {
  if (!slot_ok("set_hero_experience", slot)) return;
  int old = level_of(slot);
  long long worth = experience_to_level(old);
  bool restart = worth > total;
  if (restart) {
    level_of(slot) = 0;
    hero_exp[slot][1] = experience_for_level(0);
  } else {
    total = static_cast<int>(total - worth);
  }
  hero_exp[slot][0] = 0;
  give_experience(slot, total);
  // The stats were those of the old level: a restart from level 0 counts the
  // change from there, so lowering the experience lowers them too.
  if (restart) levels_gained(slot) = clamp_to_int(int64_t{level_of(slot)} - old);
  Combatant scratch;
  recompute_hero_stats(slot, scratch, forget);
  if (restart) clear_learnt_spells(slot);
}

void recompute_hero_stats(int slot, Combatant& block, bool forget) {
  if (!slot_ok("recompute_hero_stats", slot)) return;
  clear_learnt_spells(slot);
  int gained = levels_gained(slot);
  if (gained == 0) return;
  HeroDef def;
  loadherodata(def, hero_in(slot));
  int level = level_of(slot);
  grow_max_stats(slot, def, clamp_to_int(int64_t{level} - gained), level, gained);
  int* cur = hero_stats[slot][STAT_CUR];
  const int* max = hero_stats[slot][STAT_MAX];
  if (!((gen[GEN_OPTION_BITS] >> OPT_LEVELUP_NO_HP_REFILL) & 1)) {
    cur[STAT_HP] = max[STAT_HP];
    block.stat_cur[STAT_HP] = block.stat_max[STAT_HP] = max[STAT_HP];
  }
  if (!((gen[GEN_OPTION_BITS] >> OPT_LEVELUP_NO_MP_REFILL) & 1)) {
    cur[STAT_MP] = max[STAT_MP];
    block.stat_cur[STAT_MP] = block.stat_max[STAT_MP] = max[STAT_MP];
    reset_level_mp(slot, level);
  }
  for (int k = 2; k < BATTLE_STATS; ++k) cur[k] = max[k];
  learn_level_spells(slot, forget);
}

void learn_level_spells(int slot, bool forget) {
  if (!slot_ok("learn_level_spells", slot)) return;
  clear_learnt_spells(slot);
  HeroDef def;
  loadherodata(def, hero_in(slot));
  int level = level_of(slot);
  for (int i = 0; i < HERO_SPELL_LISTS; ++i)
    for (int j = 0; j < HERO_SPELLS_PER_LIST; ++j) {
      int attack = def.SpellLists[i][j].Attack;
      int64_t due = int64_t{def.SpellLists[i][j].LearnLevel} - 1;  // the level it is learnt at
      int& entry = spell_lists[slot][i][j];
      if (entry == 0 && attack > 0 && due >= 0 && level >= due) {
        entry = attack;
        setbit(learnt_spells, 0, 96 * slot + 24 * i + j, 1);
      } else if (forget && entry == attack && level < due) {
        entry = 0;
      }
    }
}

void reset_level_mp(int slot, int level) {
  if (!slot_ok("reset_level_mp", slot)) return;
  int* mp = level_mp[slot];
  std::fill_n(mp, SPELL_LEVELS, 0);
  if (level < 0) return;
  // Passes of width 1 to 8 deal 36 uses and give spell level k 8 - k of them:
  // whole rounds of passes are counted at once, so any level ends quickly.
  constexpr int ROUND = SPELL_LEVELS * (SPELL_LEVELS + 1) / 2;
  int64_t uses = int64_t{level} + 1;
  int rounds = static_cast<int>(uses / ROUND);
  for (int k = 0; k < SPELL_LEVELS; ++k) mp[k] = rounds * (SPELL_LEVELS - k);
  int top = 0, next = 0;
  for (int64_t n = uses % ROUND; n > 0; --n) {
    ++mp[next];
    if (++next > top) {
      next = 0;
      ++top;
    }
  }
}

void store_battle_hp_mp(std::span<const Combatant> combatants) {
  for (int s = 0; s < ACTIVE_SLOTS && s < static_cast<int>(combatants.size()); ++s) {
    if (party_slots[s] == 0) continue;
    hero_stats[s][STAT_CUR][STAT_HP] = combatants[s].stat_cur[STAT_HP];
    hero_stats[s][STAT_CUR][STAT_MP] = combatants[s].stat_cur[STAT_MP];
  }
}
