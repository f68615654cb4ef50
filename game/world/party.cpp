/*
 * Holds the party's state, clears it as a whole and answers who stands in which slot. One hero's
 * data is spread over parallel arrays under the same slot number, and a nonzero party_slots entry
 * marks that slot as occupied. The searches and counts go by that entry, so the other arrays mean
 * something only where it is set.
 */
#include "game/world/party.h"

#include <algorithm>
#include <cstring>

#include "data/debug_log.h"

int party_slots[PARTY_SLOTS];
std::string hero_names[PARTY_SLOTS];
int hero_stats[PARTY_SLOTS][2][HERO_STAT_SLOTS];
int hero_equipment[PARTY_SLOTS][EQUIP_SLOTS];
int spell_lists[PARTY_SLOTS][HERO_SPELL_LISTS][HERO_SPELLS_PER_LIST];
int level_mp[PARTY_SLOTS][SPELL_LEVELS];
int battle_menus[PARTY_SLOTS][BATTLE_MENU_ENTRIES];
int hero_exp[PARTY_SLOTS][2];
int hero_bits[PARTY_SLOTS][HERO_BIT_WORDS];
int hero_locks[4];
int last_save_slot = 0;
int learnt_spells[PARTY_SLOTS * LEARNT_SPELL_WORDS];
int equip_bonus_cut[PARTY_SLOTS][EQUIP_SLOTS][HERO_STATS];

namespace {

template <typename IntArray>
void zero(IntArray& a) {
  // The array comes by reference, so sizeof covers all of it; a pointer parameter would clear only
  // a few bytes.
  std::memset(&a, 0, sizeof a);
}

// Positions from scripts may be anything: moving them wraps instead of overflowing.
int wrapping_add(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)); }
int wrapping_sub(int a, int b) { return static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b)); }

}  // namespace

void party_reset() {
  zero(party_slots);
  for (std::string& n : hero_names) n.clear();
  zero(hero_stats);
  zero(hero_equipment);
  zero(spell_lists);
  zero(level_mp);
  zero(battle_menus);
  zero(hero_exp);
  zero(hero_bits);
  zero(hero_locks);
  last_save_slot = 0;
  zero(learnt_spells);
  zero(equip_bonus_cut);
}

bool party_slot_valid(int slot) { return slot >= 0 && slot < PARTY_SLOTS; }

bool check_party_slot(const char* routine, int slot) {
  if (party_slot_valid(slot)) return true;
  debug(std::string(routine) + ": bad party slot " + std::to_string(slot));
  return false;
}

int find_party_slot(int v, int first, int last, int step) {
  // A zero step would never advance the loop below.
  if (step == 0) return -1;
  for (int s = first; step > 0 ? s <= last : s >= last; s += step) {
    // Bad slots are passed over, not treated as the end: a search from -2 to 3 still tests 0..3.
    if (!party_slot_valid(s)) continue;
    if (v == -1 ? party_slots[s] != 0 : party_slots[s] == v) return s;
  }
  return -1;
}

int rank_to_slot(int rank) {
  if (rank < 0 || rank > 3) return -1;
  // The rank counts down only at occupied slots: with slots 0 and 2 filled, rank 1 gives slot 2.
  for (int s = 0; s < ACTIVE_SLOTS; ++s)
    if (party_slots[s] != 0 && rank-- == 0) return s;
  return -1;
}

int party_size(int last) {
  int count = 0;
  // A negative last counts nothing, and one past the party stops at slot 40.
  for (int s = 0; s <= std::min(last, PARTY_SLOTS - 1); ++s)
    if (party_slots[s] != 0) ++count;
  return count;
}

int party_all_dead() {
  int alive = 0;
  for (int s = 0; s < ACTIVE_SLOTS; ++s) {
    if (party_slots[s] == 0) continue;
    // A hero without maximum HP never counts as dead.
    if (hero_stats[s][STAT_CUR][STAT_HP] > 0 || hero_stats[s][STAT_MAX][STAT_HP] <= 0) ++alive;
  }
  return alive == 0 ? 1 : 0;
}

void step_position(int& x, int& y, int direction, int distance) {
  switch (direction) {
    case 0: y = wrapping_sub(y, distance); break;
    case 1: x = wrapping_add(x, distance); break;
    case 2: y = wrapping_add(y, distance); break;
    case 3: x = wrapping_sub(x, distance); break;
    default: break;
  }
}
