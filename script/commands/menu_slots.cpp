/*
 * Turns a slot number into the open menu behind it, then reads, changes or activates that menu and
 * its items. Lookups go through menu_at, item_at and state_at, which hold the bounds checks, so a
 * bad slot or index ends in a neutral value or no action. A slot is a position in menu_stack,
 * whereas a handle is a separate number that has to be looked up. The two checks at the end also
 * report a bad argument.
 */
#include "script/commands/menu_slots.h"

#include <string>

#include "menus/menu_defs.h"
#include "menus/menu_stack.h"
#include "script/script_args.h"

namespace {

// The open menu at a slot; none outside the stack.
MenuDef* menu_at(int slot) {
  if (slot < 0 || slot > topmenu) return nullptr;
  return &menu_stack[static_cast<size_t>(slot)];
}

MenuDefItem* item_at(int slot, int index) {
  MenuDef* menu = menu_at(slot);
  if (!menu || index < 0 || index >= static_cast<int>(menu->Items.size())) return nullptr;
  return menu->Items[static_cast<size_t>(index)];
}

// menu_states runs parallel to menu_stack: the same slot indexes both, so the menu's check serves
// for its state.
MenuState* state_at(int slot) { return menu_at(slot) ? &menu_states[static_cast<size_t>(slot)] : nullptr; }

}  // namespace

namespace menu_slots {

int create_menu() {
  const int handle = add_menu(-1, false);
  // add_menu gives a handle, not a slot, so the new menu has to be found again before its field
  // can be set.
  if (MenuDef* menu = menu_at(find_menu_by_handle(handle))) menu->AllowGameplay = -1;
  return handle;
}

int menu_handle(int slot) { return menu_at(slot) ? menu_at(slot)->Handle : 0; }
int menu_record(int slot) { return menu_at(slot) ? menu_at(slot)->Record : -1; }
int menu_cursor(int slot) { return state_at(slot) ? state_at(slot)->cursor : -1; }

int item_count(int slot) { return menu_at(slot) ? static_cast<int>(menu_at(slot)->Items.size()) : 0; }

void rebuild_menu(int slot) {
  if (MenuState* state = state_at(slot)) state->need_update = -1;
}

int read_menu_int(int slot, int n) { return menu_at(slot) ? ::read_menu_int(*menu_at(slot), n) : 0; }

void write_menu_int(int slot, int n, int value) {
  if (MenuDef* menu = menu_at(slot)) ::write_menu_int(*menu, n, value);
}

int read_menu_item_int(int slot, int index, int n) {
  return item_at(slot, index) ? ::read_menu_item_int(*item_at(slot, index), n) : 0;
}

void write_menu_item_int(int slot, int index, int n, int value) {
  if (MenuDefItem* item = item_at(slot, index)) ::write_menu_item_int(*item, n, value);
}

int add_menu_item(int slot) {
  MenuDef* menu = menu_at(slot);
  if (!menu) return 0;
  append_menu_item(*menu, "", MI_CAPTION, 0);
  // The new item ends the list; its place in Items depends on the hidden ones.
  return new_menu_item_handle(*static_cast<MenuDefItem*>(menu->ItemList.last));
}

void delete_menu_item(int slot, int index) {
  if (item_at(slot, index)) remove_menu_item(*menu_at(slot), index);
}

void swap_menu_items(int slot_a, int index_a, int slot_b, int index_b) {
  MenuDef* a = menu_at(slot_a);
  MenuDef* b = menu_at(slot_b);
  if (a && b && item_at(slot_a, index_a) && item_at(slot_b, index_b)) ::swap_menu_items(*a, index_a, *b, index_b);
}

void select_menu_item(int slot, int index) {
  // An item was found, so the slot is open and state_at cannot give nullptr here.
  if (item_at(slot, index)) state_at(slot)->cursor = index;
}

std::string menu_item_caption(int slot, int index) {
  return item_at(slot, index) ? ::menu_item_caption(*item_at(slot, index), *menu_at(slot)) : std::string();
}

void set_menu_item_caption(int slot, int index, const std::string& caption) {
  if (MenuDefItem* item = item_at(slot, index)) item->Caption = caption;
}

void use_menu_item(int slot, int index) {
  MenuDefItem* item = item_at(slot, index);
  if (!item) return;
  // A copy: what the item does may close its menu or move the stack.
  const MenuDefItem copy = *item;
  // The menu is looked up afresh but goes in by reference, so unlike the copied item it is still
  // the stack's own entry.
  activate_menu_item(*menu_at(slot), copy, false);
}

}  // namespace menu_slots

bool valid_menu_slot(int slot) { return check_script_arg(slot, 0, topmenu, "menu handle", "", true) != 0; }
// A bad slot stops at the first check, so the item is not checked as well. An empty menu gives the
// range 0 to -1, which no index meets.
bool valid_menu_item_slot(int slot, int item) {
  return valid_menu_slot(slot) &&
         check_script_arg(item, 0, menu_slots::item_count(slot) - 1, "menu item handle", "", true) != 0;
}
