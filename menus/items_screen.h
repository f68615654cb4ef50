// The items screen: the inventory as a grid of three columns under the
// commands "DONE", "AUTOSORT" and "TRASH"; items are used outside battle
// (through the target picker), swapped, thrown away and sorted.
#pragma once

#include <array>
#include <string>

#include "menus/menu_defs.h"

// Grid positions: the commands before slot 0, and no slot held.
enum ItemsPosition { ITEMS_DONE = -3, ITEMS_AUTOSORT = -2, ITEMS_TRASH = -1, ITEMS_NONE_HELD = -4 };
constexpr int ITEMS_PAGE_ROWS = 21;

// Bit p + 3 for grid position p: items that can be used here (the commands'
// bits always set), and items that may not be thrown away.
using ItemMarks = std::array<int, 39>;

struct ItemsMenuState {
  int cursor = ITEMS_DONE;   // a grid position
  int held = ITEMS_NONE_HELD;  // the slot picked up for a swap, use or discard
  int top = ITEMS_DONE;      // the first position of the first row shown
  std::string info;          // the line at the bottom
  int repeat = 0;            // an item was used: the next tick uses the same slot again
  int result = -1;           // a text box to show, when the screen ends with one
  int quit = 0;
  MenuState scroll;          // the scroll bar's rows
  int refresh = 0;           // the info line is rebuilt before the drawing
};

// The last inventory slot the screen shows: last_inventory_slot, and never
// before slot -1 whatever the general data says (only the commands then).
int items_last_slot();
// The marks of the slots in use, from their item records.
void build_item_marks(ItemMarks& usable, ItemMarks& no_discard);
// True when the mark of grid position p is set.
bool item_mark(const ItemMarks& marks, int p);
// One tick of keys.
void items_menu_input(ItemsMenuState& st, ItemMarks& usable, ItemMarks& no_discard);
// The info line: what a discard would do, or the description of the item under the cursor.
void items_menu_info(ItemsMenuState& st, const ItemMarks& no_discard);
// Moves the used slots before the empty ones, then the usable items first (in
// their old order); the accept sound when anything moved, else the cancel sound.
void autosort_inventory(ItemMarks& usable, ItemMarks& no_discard);
// Uses the item of an inventory slot: teaches its spell or applies its attack
// through the target picker, or asks for its text box.
void use_item(int slot, ItemsMenuState& st, ItemMarks& usable);
// The screen: 0 when the player leaves, n > 0 when an item asked to show text box n.
int items_menu();
