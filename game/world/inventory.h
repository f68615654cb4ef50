// The party's shared inventory: 600 slots of stacks of one item each, adding,
// counting, removing and rearranging them; putting an item into a hero's
// equipment; and the target and the attacker of an attack (of an item or a
// spell) used on a hero outside battle (the hit: battle/outside_attacks.h).
// Items are named by id + 1 here (0 no item), as in hero_equipment.
#pragma once

#include <span>
#include <string>

struct Combatant;

constexpr int INVENTORY_SLOTS = 600;  // slots 0..599; a game uses 0..last_inventory_slot()
constexpr int STACK_LIMIT = 99;
constexpr int INVENTORY_TEXT_CHARS = 11;

// One inventory slot.
struct InventoryEntry {
  int used = 0;         // -1 the slot holds items
  int item_id = 0;      // the item's id (0-based)
  int num = 0;          // 1..STACK_LIMIT while used
  std::string text = std::string(INVENTORY_TEXT_CHARS, ' ');  // what the item screens and shops show
};

extern InventoryEntry inventory[INVENTORY_SLOTS];

// Start-up, leaving a package, tests: every slot empty.
void inventory_reset();

// Adds count of an item: first onto its stacks that have room, then into empty
// slots in order; what does not fit is lost. A count below 1 or an item below 1
// does nothing.
void add_items(int item, int count);
// Removes one item from a slot; -1 when the slot became empty, else 0 (also for
// a slot outside the inventory, logged).
int use_up_item(int slot);
// How many of the item the slots in use hold.
int count_item(int item);
// Removes up to count of the item, first stacks first; count is left holding
// what was not removed (0 when all were). A negative count or an item below 1
// does nothing.
void delete_items(int item, int& count);
// Exchanges two slots, and bit a + 3 with bit b + 3 in each of the item
// screen's two flag sets. A slot outside the inventory is logged and nothing changes.
void swap_inventory_slots(std::span<int> flags_a, std::span<int> flags_b, int a, int b);
// Rebuilds a slot's text: the name in 8 characters, character 1, the count in
// 2; 11 blanks for an empty slot.
void refresh_inventory_slot(int slot);
// After a game is loaded: rebuilds the text of every slot.
void refresh_inventory_texts();
// New game: every slot unused with a blank text (item ids and counts stay).
void ClearInventory();

// Puts the item into equipment slot e (0 the weapon) of the hero in the party
// slot: its stat bonuses (capped by the general data) and, for a weapon, its
// picture and attack. -1 when it was the hero's default weapon going into the
// weapon slot (nothing taken from the inventory); else 0 after one of it was
// removed from the inventory. A bad item, party slot or equipment slot is
// logged, gives 0 and changes nothing.
int equip_item(int item, int slot, int e, int default_weapon);
// Takes the item out of equipment slot e of the hero in the party slot: its
// bonuses go (as far as equipping added them), the item goes back to the
// inventory unless it is the default weapon in the weapon slot, and with
// reequip the weapon slot gets the default weapon again. An empty slot is
// left alone; a bad party or equipment slot is logged.
void unequip_slot(int slot, int e, int default_weapon, bool reequip);
// -1 when an attack (id, -1 none) used outside battle may target the party
// slot: a living hero, or for attacks on the dead a dead one; else 0.
int valid_outside_target(int slot, int attack);
// Moves the cursor over the active slots in the direction (after one step back
// when step_back) to the next valid target; -1 when found, else 0 with cursor -1.
int next_valid_target(int direction, int& cursor, int attack, bool step_back);
// The attacker of an attack used outside battle: stats 0..11 of the hero in
// the caster slot, or for an item (caster -1) the rounded averages of the
// active heroes (the record's zeros when there are none). A bad slot is logged.
void outside_attacker_stats(int caster, Combatant& who);
