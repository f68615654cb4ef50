// The open menus as the menu commands name them: by their slot in the stack
// (bottom 0) and their items by index in display order. The commands check
// their slots first (valid_menu_slot, valid_menu_item_slot); a slot outside
// the stack only gives the neutral answer, so a wrong caller cannot reach
// past the arrays.
#pragma once

#include <string>

namespace menu_slots {

// Opens an empty menu that lets the game run; its handle.
int create_menu();
// A menu's handle (0 for a slot not open), record and cursor (-1 for a slot not open).
int menu_handle(int slot);
int menu_record(int slot);
int menu_cursor(int slot);
// The number of items a menu shows (0 for a slot not open).
int item_count(int slot);
// Asks the main loop to lay the menu's view out again.
void rebuild_menu(int slot);
// The numbered fields of a menu and of an item.
int read_menu_int(int slot, int n);
void write_menu_int(int slot, int n, int value);
int read_menu_item_int(int slot, int index, int n);
void write_menu_item_int(int slot, int index, int n, int value);
// Appends an item with an empty caption and a new handle; its handle.
int add_menu_item(int slot);
void delete_menu_item(int slot, int index);
void swap_menu_items(int slot_a, int index_a, int slot_b, int index_b);
void select_menu_item(int slot, int index);
// The caption as shown / the item's own caption.
std::string menu_item_caption(int slot, int index);
void set_menu_item_caption(int slot, int index, const std::string& caption);
// Does what the item does, as the use key would; a script it starts does not
// suspend the one that asked.
void use_menu_item(int slot, int index);

}  // namespace menu_slots

// The shared checks of the menu commands' arguments: true when the slot is
// open (0 .. the top menu) / and the index is one of its items; otherwise the
// level-4 report "<command>: invalid menu handle <slot>" (or "menu item
// handle") and false.
bool valid_menu_slot(int slot);
bool valid_menu_item_slot(int slot, int item);
