/*
 * Keeps one global table of function pointers, filled with captureless lambdas before main and
 * replaced as a whole by the setter.
 */
#include "script/world_command_hooks.h"

WorldCommandHooks default_world_command_hooks() {
  // The pointers have no initialisers, so any hook not assigned below would be indeterminate.
  WorldCommandHooks h;
  h.gold = [] { return 0; };
  h.set_gold = [](int) {};
  h.add_items = [](int, int) {};
  h.delete_items = [](int, int) {};
  h.count_item = [](int) { return 0; };
  h.inventory_slot = [](int) { return InventorySlotView{}; };
  h.set_inventory_slot = [](int, const InventorySlotView&) {};
  h.refresh_inventory_slot = [](int) {};
  h.update_item_tags = [] {};
  h.update_npc_visibility = [] {};
  h.interpolate_caterpillar = [] {};
  h.active_ranks = [] { return 0; };
  h.party_hero = [](int) { return -1; };
  h.equipped_item = [](int, int) { return 0; };
  return h;
}

WorldCommandHooks world_command_hooks = default_world_command_hooks();

// Copies every pointer, so a partial override must start from a filled table.
void set_world_command_hooks(const WorldCommandHooks& hooks) { world_command_hooks = hooks; }
