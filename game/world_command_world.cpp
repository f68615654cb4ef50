/*
 * Connects script commands to the live game state through a table of functions. Installation
 * copies the default table, replaces the entries the game can answer, then hands the whole table
 * over, so entries not replaced keep their defaults.
 */
#include "game/world_command_world.h"

#include "world/inventory.h"
#include "game/npc_use.h"
#include "world/party.h"
#include "world/tag_caches.h"
#include "world/walkabouts.h"
#include "menus/menu_services.h"
#include "script/world_command_hooks.h"
#include "world/money.h"

namespace {

bool inventory_index(int slot) { return slot >= 0 && slot < INVENTORY_SLOTS; }

InventorySlotView slot_view(int slot) {
  if (!inventory_index(slot)) return {};
  const InventoryEntry& e = inventory[slot];
  return {e.used != 0, e.item_id, e.num};
}

void set_slot_view(int slot, const InventorySlotView& v) {
  if (!inventory_index(slot)) return;
  InventoryEntry& e = inventory[slot];
  // Stored as -1 for used, though slot_view takes any nonzero value as used.
  e.used = v.used ? -1 : 0;
  e.item_id = v.item;
  e.num = v.count;
}

}  // namespace

void world_command_world_install() {
  WorldCommandHooks h = default_world_command_hooks();
  h.gold = [] { return gold; };
  h.set_gold = [](int amount) { gold = amount; };
  h.add_items = add_items;
  h.delete_items = [](int item, int count) { delete_items(item, count); };
  h.count_item = count_item;
  h.inventory_slot = slot_view;
  h.set_inventory_slot = set_slot_view;
  h.refresh_inventory_slot = refresh_inventory_slot;
  h.update_item_tags = update_item_tags;
  h.update_npc_visibility = update_npc_visibility;
  h.interpolate_caterpillar = interpolate_caterpillar;
  h.active_ranks = [] { return party_size(ACTIVE_SLOTS - 1); };
  // Slots store the hero number plus one: 5 gives hero 4, while 0 gives -1, the same answer as an
  // invalid slot.
  h.party_hero = [](int slot) { return party_slot_valid(slot) ? party_slots[slot] - 1 : -1; };
  h.equipped_item = [](int slot, int e) {
    // Equipment is indexed by party slot, not hero number; both indexes are checked before the
    // array is read.
    return party_slot_valid(slot) && e >= 0 && e < EQUIP_SLOTS ? hero_equipment[slot][e] : 0;
  };
  set_world_command_hooks(h);
}
