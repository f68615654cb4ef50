/*
 * Answers the script menu commands by filling a table of hooks once at start-up. Some hooks are
 * the menu stack's own functions; the others go through small lookups that turn a slot and an item
 * index into a pointer, or null when either is out of range. A hook that gets null back returns a
 * neutral value (0, -1 or an empty text) or changes nothing.
 */
#include "game/menu_command_world.h"

#include <string>

#include "menus/menu_defs.h"
#include "menus/menu_stack.h"
#include "script/menu_command_hooks.h"

namespace {

// The open menu at a slot; none outside the stack. The commands check their
// slots first: this only keeps a wrong caller from reaching past the arrays.
MenuDef* menu_at(int slot) {
  // topmenu is itself a valid slot, so the test is > and not >=.
  if (slot < 0 || slot > topmenu) return nullptr;
  return &menu_stack[static_cast<size_t>(slot)];
}

// index counts places in Items, not in the linked ItemList that add_item reads.
MenuDefItem* item_at(int slot, int index) {
  MenuDef* menu = menu_at(slot);
  if (!menu || index < 0 || index >= static_cast<int>(menu->Items.size())) return nullptr;
  return menu->Items[static_cast<size_t>(index)];
}

// menu_states runs parallel to menu_stack, so one slot check serves both.
MenuState* state_at(int slot) { return menu_at(slot) ? &menu_states[static_cast<size_t>(slot)] : nullptr; }

// add_menu gives a handle, not a slot, so the slot is looked up from it. When none is found
// AllowGameplay is left alone and the handle is still returned.
int create_menu() {
  const int handle = add_menu(-1, false);
  if (MenuDef* menu = menu_at(find_menu_by_handle(handle))) menu->AllowGameplay = -1;
  return handle;
}

// Returns the new item's handle, or 0 for a slot outside the stack.
int add_item(int slot) {
  MenuDef* menu = menu_at(slot);
  if (!menu) return 0;
  append_menu_item(*menu, "", MI_CAPTION, 0);
  // The new item ends the list; its place in Items depends on the hidden ones.
  return new_menu_item_handle(*static_cast<MenuDefItem*>(menu->ItemList.last));
}

void swap_items(int slot_a, int index_a, int slot_b, int index_b) {
  MenuDef* a = menu_at(slot_a);
  MenuDef* b = menu_at(slot_b);
  if (a && b && item_at(slot_a, index_a) && item_at(slot_b, index_b)) swap_menu_items(*a, index_a, *b, index_b);
}

void use_item(int slot, int index) {
  MenuDefItem* item = item_at(slot, index);
  if (!item) return;
  // A copy: what the item does may close its menu or move the stack.
  const MenuDefItem copy = *item;
  // menu_at cannot be null here, since item_at found an item in the same slot.
  activate_menu_item(*menu_at(slot), copy, false);
}

}  // namespace

void menu_command_world_install() {
  // Starting from the defaults leaves any hook not set below with its default.
  MenuCommandHooks h = default_menu_command_hooks();
  h.open_menu = add_menu;
  h.create_menu = create_menu;
  h.close_menu = remove_menu;
  h.bring_menu_forward = bring_menu_forward;
  h.find_menu_by_handle = find_menu_by_handle;
  h.find_menu_by_id = find_menu_by_id;
  h.find_menu_item_by_handle = find_menu_item_by_handle;
  h.menu_handle = [](int slot) { return menu_at(slot) ? menu_at(slot)->Handle : 0; };
  h.menu_record = [](int slot) { return menu_at(slot) ? menu_at(slot)->Record : -1; };
  h.menu_cursor = [](int slot) { return state_at(slot) ? state_at(slot)->cursor : -1; };
  h.rebuild_menu = [](int slot) {
    // Only sets a flag; the rebuilding is left to the code that reads it.
    if (MenuState* state = state_at(slot)) state->need_update = -1;
  };
  // A missing menu reads as 0, which the caller cannot tell from a stored 0.
  h.read_menu_int = [](int slot, int n) { return menu_at(slot) ? read_menu_int(*menu_at(slot), n) : 0; };
  h.write_menu_int = [](int slot, int n, int value) {
    if (MenuDef* menu = menu_at(slot)) write_menu_int(*menu, n, value);
  };
  h.read_menu_item_int = [](int slot, int index, int n) {
    return item_at(slot, index) ? read_menu_item_int(*item_at(slot, index), n) : 0;
  };
  h.write_menu_item_int = [](int slot, int index, int n, int value) {
    if (MenuDefItem* item = item_at(slot, index)) write_menu_item_int(*item, n, value);
  };
  h.add_menu_item = add_item;
  h.delete_menu_item = [](int slot, int index) {
    if (item_at(slot, index)) remove_menu_item(*menu_at(slot), index);
  };
  h.swap_menu_items = swap_items;
  h.select_menu_item = [](int slot, int index) {
    // An item found in this slot proves the slot valid, so state_at is not null.
    if (item_at(slot, index)) state_at(slot)->cursor = index;
  };
  h.menu_item_caption = [](int slot, int index) {
    return item_at(slot, index) ? menu_item_caption(*item_at(slot, index), *menu_at(slot)) : std::string();
  };
  h.set_menu_item_caption = [](int slot, int index, const std::string& caption) {
    if (MenuDefItem* item = item_at(slot, index)) item->Caption = caption;
  };
  h.menu_item_handle_by_slot = menu_item_handle_by_slot;
  h.find_menu_item_by_caption = find_menu_item_by_caption;
  h.use_menu_item = use_item;
  set_menu_command_hooks(h);
}
