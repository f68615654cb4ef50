/*
 * Compares the hero's definition with its current spell lists, place by place, and fills each
 * empty place whose granted spell and learn condition both match. An occupied place is skipped, so
 * nothing already known is overwritten and teaching the same spell twice returns 0.
 */
#include "menus/spell_learning.h"

#include <string>

#include "data/debug_log.h"
#include "data/heroes.h"
#include "game/world/party.h"

int trylearn(int slot, int spell, int condition) {
  if (!check_party_slot("trylearn", slot)) return 0;
  if (party_slots[slot] == 0) {
    debug("trylearn fail on empty party slot " + std::to_string(slot));
    return 0;
  }
  HeroDef hero;
  loadherodata(hero, party_slots[slot] - 1);
  int learnt = 0;
  for (int list = 0; list < HERO_SPELL_LISTS; ++list)
    for (int k = 0; k < HERO_SPELLS_PER_LIST; ++k) {
      const HeroSpell& granted = hero.SpellLists[list][k];
      if (spell_lists[slot][list][k] != 0 || granted.Attack != spell || granted.LearnLevel != condition) continue;
      spell_lists[slot][list][k] = spell;
      learnt = 1;
    }
  return learnt;
}
