/*
 * Joins a hero's own battle bits with those of its equipment and spreads the first 32 over the
 * combatant's element flags.
 */
#include "battle/hero_elements.h"

#include <algorithm>

#include "data/bitset.h"
#include "data/items.h"
#include "game/world/party.h"

namespace {

// Words 73 and 74 of an item hold its use rule and a tag, not battle bits.
constexpr int ITEM_BATTLE_BIT_WORDS = 3;

}  // namespace

void hero_equipment_bits(std::span<int, HERO_BIT_WORDS> row, int slot) {
  std::fill(row.begin(), row.end(), 0);
  if (!check_party_slot("hero_equipment_bits", slot)) return;
  std::copy_n(hero_bits[slot], HERO_BIT_WORDS, row.begin());
  int words[ITEM_WORDS];
  for (int item : hero_equipment[slot]) {
    // Equipment is stored as item + 1, so 0 is an empty place.
    if (item <= 0) continue;
    loaditemdata(words, item - 1);
    // OR-ing means an item can add a bit but not take one away.
    for (int k = 0; k < ITEM_BATTLE_BIT_WORDS; ++k) row[k] |= words[ITEM_BITS + k];
  }
}

void set_hero_elements(Combatant& who, int slot) {
  int row[HERO_BIT_WORDS];
  hero_equipment_bits(row, slot);
  for (int e = 0; e < ELEMENT_COUNT; ++e) {
    // Negated so that a set bit is stored as -1, as for enemies.
    who.weak[e] = -readbit(row, 0, e);
    who.strong[e] = -readbit(row, 0, 8 + e);
    who.absorb[e] = -readbit(row, 0, 16 + e);
    who.enemy_type[e] = -readbit(row, 0, 24 + e);
  }
}
