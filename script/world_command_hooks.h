// What the wait, switch, tag, money and inventory commands reach in the game
// world above the interpreter: the party's money, the inventory and its tags,
// the party, the NPCs' visibility and the caterpillar. Start-up installs the
// answers (game/world_command_world.cpp); until then each hook gives the
// neutral answer (no money, an empty inventory, no party) and changes nothing.
#pragma once

#include "world/money.h"

// One inventory slot as the commands see it.
struct InventorySlotView {
  bool used = false;
  int item = 0;   // the item's id
  int count = 0;
};

struct WorldCommandHooks {
  // The party's money.
  int (*gold)();
  void (*set_gold)(int amount);
  // Items named by id + 1: add, remove (up to count) and count over the inventory.
  void (*add_items)(int item, int count);
  void (*delete_items)(int item, int count);
  int (*count_item)(int item);
  // One slot (the caller has checked it), read and written as a whole.
  InventorySlotView (*inventory_slot)(int slot);
  void (*set_inventory_slot)(int slot, const InventorySlotView& entry);
  // The slot's display text; the tags that follow the inventory and equipment.
  void (*refresh_inventory_slot)(int slot);
  void (*update_item_tags)();
  // After a tag changed: NPCs shown or hidden by their tag conditions.
  void (*update_npc_visibility)();
  // After the caterpillar resumes: the trail rebuilt between the heroes.
  void (*interpolate_caterpillar)();
  // The ranks the active party has (its filled slots among 0..3).
  int (*active_ranks)();
  // The hero id in a party slot 0..40, -1 none; the item id + 1 in its equipment slot 0..4 (0 none).
  int (*party_hero)(int slot);
  int (*equipped_item)(int slot, int equip_slot);
};

extern WorldCommandHooks world_command_hooks;

// The neutral answers, as before start-up installs the real ones.
WorldCommandHooks default_world_command_hooks();
// Start-up (and tests): the hooks to use from now on.
void set_world_command_hooks(const WorldCommandHooks& hooks);
