/*
 * Sorts the inventory into one list per equipment slot for the current hero, compares a candidate
 * item with the held one, and swaps them. The lists hold inventory indexes, so they must be
 * rebuilt whenever the inventory or the hero changes. Equipment, party and default-weapon values
 * are ids plus one, with 0 for none, while inventory ids are plain.
 */
#include "menus/equip_lists.h"

#include <algorithm>

#include "data/bitset.h"
#include "data/general_data.h"
#include "data/items.h"
#include "data/names.h"
#include "data/util.h"

namespace {

constexpr int ITEM_EQUIP_HEROES = 64;  // the bits of words 66-69

bool blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

void build_equip_lists(EquipMenuState& state) {
  const int h = state.hero;
  state.default_weapon = hero_stats[h][STAT_CUR][STAT_DEFAULT_WEAPON];
  state.default_name = padtowidth(state.default_weapon > 0 ? read_item_name(state.default_weapon - 1) : "", " ", 11);
  // A missing weapon and an item without a name both leave only blanks here.
  if (blank(state.default_name)) state.default_name = state.nothing_text;
  for (int e = 0; e < EQUIP_SLOTS; ++e) {
    const int item = hero_equipment[h][e];
    state.equipped[e] = item > 0 ? padtowidth(read_item_name(item - 1), " ", 8) : std::string(8, ' ');
    state.lists[e].count = 0;
  }
  // An empty party slot gives -1, which the test below rejects for each item.
  const int hero_id = party_slots[h] - 1;
  int words[ITEM_WORDS] = {};
  for (int i = 0; i < INVENTORY_SLOTS; ++i) {
    if (!inventory[i].used) continue;
    loaditemdata(words, inventory[i].item_id);
    const int e = words[ITEM_EQUIP_SLOT] - 1;
    if (e < 0 || e >= EQUIP_SLOTS || hero_id < 0 || hero_id >= ITEM_EQUIP_HEROES ||
        !readbit(words, ITEM_EQUIP_BITS, hero_id))
      continue;
    EquipList& list = state.lists[e];
    // count stays within the array, as an inventory slot enters at most one list.
    list.slots[list.count++] = i;
  }
}

void reset_equip_lists(EquipMenuState& state) {
  state.mode = 0;
  std::fill_n(state.preview, HERO_STATS, 0);
  build_equip_lists(state);
}

void preview_equip_stats(EquipMenuState& state) {
  std::fill_n(state.preview, HERO_STATS, 0);
  const int e = state.slot_cursor;
  if (e < 0 || e >= EQUIP_SLOTS) return;
  const EquipList& list = state.lists[e];
  int candidate = 0;  // item id + 1
  // With 3 fitting items, cursor 0 to 2 picks one and 3 means taking off, which in slot 0 brings
  // back the default weapon.
  if (state.item_cursor >= 0 && state.item_cursor < list.count)
    candidate = inventory[list.slots[state.item_cursor]].item_id + 1;
  else if (state.item_cursor == list.count && e == 0)
    candidate = state.default_weapon;
  // Item words are 16-bit: their difference fits.
  int words[ITEM_WORDS] = {}, held[ITEM_WORDS] = {};
  if (candidate > 0) loaditemdata(words, candidate - 1);
  if (hero_equipment[state.hero][e] > 0) loaditemdata(held, hero_equipment[state.hero][e] - 1);
  for (int k = 0; k < HERO_STATS; ++k) {
    // A bonus of 5 against a held 8 previews as -3; a missing item counts as zeros.
    state.preview[k] = words[ITEM_STAT_BONUS + k] - held[ITEM_STAT_BONUS + k];
    const int cap = gen[GEN_STAT_CAP + k];
    if (cap > 0) state.preview[k] = std::min(state.preview[k], cap);
  }
}

void equip_chosen_item(int item, EquipMenuState& state) {
  const int e = state.slot_cursor;
  if (e < 0 || e >= EQUIP_SLOTS) return;
  // The old item comes out before the new one goes in; the lists are rebuilt last because the
  // equipment they describe has changed.
  unequip_slot(state.hero, e, state.default_weapon, false);
  equip_item(item, state.hero, e, state.default_weapon);
  reset_equip_lists(state);
}
