// The equipment screen's rules without its drawing: which inventory slots fit
// each of a hero's equipment slots, the preview of what choosing an item would
// do to the stats, and putting the chosen item on.
#pragma once

#include <string>

#include "data/heroes.h"
#include "game/world/inventory.h"
#include "game/world/party.h"

constexpr int EQUIP_REMOVE = EQUIP_SLOTS;      // the slot column's "-REMOVE-"
constexpr int EQUIP_EXIT = EQUIP_SLOTS + 1;    // and "-EXIT-"
constexpr int EQUIP_PAGE_SIZE = 17;            // 18 items shown

// The inventory slots an equipment slot may take from.
struct EquipList {
  int count = 0;
  int slots[INVENTORY_SLOTS] = {};
};

struct EquipMenuState {
  int mode = 0;          // 0 choosing a slot, 1 choosing an item for it
  int hero = 0;          // party slot 0..3
  int slot_cursor = 0;   // 0..4 the equipment slots, EQUIP_REMOVE, EQUIP_EXIT
  int item_cursor = 0;   // 0..count: the fitting items, then taking it off
  int item_top = 0;
  int default_weapon = 0;           // item id + 1, the hero's current stat 16
  std::string default_name;         // its name in 11 characters, or the "Nothing" text
  std::string nothing_text;         // 11 characters
  std::string equipped[EQUIP_SLOTS];  // the slot column: the name held in 8 characters, or 8 blanks
  EquipList lists[EQUIP_SLOTS];
  int preview[HERO_STATS] = {};     // what choosing the item under the cursor adds to stats 0..11
};

// The default weapon, the slot column and the fitting-item lists of the hero.
void build_equip_lists(EquipMenuState& state);
// Back to choosing a slot with no preview, the lists rebuilt.
void reset_equip_lists(EquipMenuState& state);
// The preview of the item under the item cursor (or of taking the slot's item
// off, on the last position) against what the slot holds, each capped.
void preview_equip_stats(EquipMenuState& state);
// Puts item id + 1 into the slot under the slot cursor in place of what it
// held, then reset_equip_lists.
void equip_chosen_item(int item, EquipMenuState& state);
