/*
 * Keeps the open menus and their cursor states in two parallel arrays, the top menu last. Opening
 * adds an element, loads the record into it and hands out handles; closing first brings the menu
 * to the top, so that the last element is the one dropped. Slots shift as menus move, so code that
 * must find a menu again after such a call holds its handle, not its slot. The active flag passes
 * to the new top menu whenever the top changes.
 */
#include "menus/menu_stack.h"

#include <algorithm>
#include <utility>

#include "menus/menu_hooks.h"
#include "script/script_services.h"
#include "game/world/textbox_state.h"

std::vector<MenuDef> menu_stack(1);
std::vector<MenuState> menu_states(1);
int topmenu = -1;

namespace {

// Handles start at 1 and are never reused within a run.
int menu_handle_counter = 0;
// Counted apart from menu handles, so a menu and an item may carry the same number.
int item_handle_counter = 0;

// With topmenu at -1 no slot passes, not even 0, although the arrays still hold one element.
bool valid_slot(int slot) { return slot >= 0 && slot <= topmenu; }

void report_bad_slot(const char* routine, int slot) {
  Scripterr(std::string(routine) + ": invalid slot " + std::to_string(slot), 4);
}

// Both arrays hold the open menus, and one cleared element when none is open.
void fit_arrays() {
  size_t n = static_cast<size_t>(std::max(topmenu + 1, 1));
  menu_stack.resize(n);
  menu_states.resize(n);
}

}  // namespace

void menus_reset() {
  // Emptied first so that fit_arrays builds a fresh element instead of keeping the old bottom
  // menu.
  menu_stack.clear();
  menu_states.clear();
  topmenu = -1;
  fit_arrays();
  menu_names_reset();
}

int add_menu(int record, bool allow_duplicate) {
  // An empty menu, record -1, is never matched with an open one.
  if (record >= 0 && !allow_duplicate) {
    int open = find_menu_by_id(record);
    if (open >= 0) {
      bring_menu_forward(open);
      return menu_stack[static_cast<size_t>(topmenu)].Handle;
    }
  }
  ++topmenu;
  fit_arrays();
  // References are taken only after fit_arrays, because resizing may move the elements.
  MenuDef& menu = menu_stack[static_cast<size_t>(topmenu)];
  MenuState& state = menu_states[static_cast<size_t>(topmenu)];
  state = MenuState{};
  if (record == -1)
    ClearMenuData(menu);
  else
    LoadMenuData(menu_files(), menu, record);
  init_menu_state(state, menu);
  if (topmenu > 0) menu_states[static_cast<size_t>(topmenu) - 1].active = 0;
  state.active = -1;
  update_menu_items();
  return assign_menu_handles(menu_stack[static_cast<size_t>(topmenu)]);
}

void remove_menu(int slot) {
  if (!valid_slot(slot)) {
    report_bad_slot("remove_menu", slot);
    return;
  }
  bring_menu_forward(slot);
  const MenuDef& menu = menu_stack[static_cast<size_t>(topmenu)];
  if (menu.AdvanceTextBoxWhenClosed && textbox_state.fully_shown) {
    // Copied before the hook runs, since the hook can change the stack and leave the reference
    // invalid.
    const int handle = menu.Handle;
    menu_hooks.advance_textbox();
    // Advancing the box may have closed or moved this menu.
    slot = find_menu_by_handle(handle);
    if (slot < 0) return;
    bring_menu_forward(slot);
  }
  ClearMenuData(menu_stack[static_cast<size_t>(topmenu)]);
  --topmenu;
  fit_arrays();
  // The uncovered menu becomes active; with none left, the remaining element gets a blank state.
  if (topmenu >= 0)
    menu_states[static_cast<size_t>(topmenu)].active = -1;
  else
    menu_states[0] = MenuState{};
}

void close_all_menus() {
  while (topmenu >= 0) remove_menu(topmenu);
}

void bring_menu_forward(int slot) {
  if (!valid_slot(slot)) {
    report_bad_slot("bring_menu_forward", slot);
    return;
  }
  menu_states[static_cast<size_t>(topmenu)].active = 0;
  // Swaps the menu upwards one place at a time: from A, B, C, slot 0 gives B, A, C and then B, C,
  // A. For the top slot the loop does not run, and the flag cleared above is simply set again.
  for (size_t i = static_cast<size_t>(slot); i < static_cast<size_t>(topmenu); ++i) {
    std::swap(menu_stack[i], menu_stack[i + 1]);
    std::swap(menu_states[i], menu_states[i + 1]);
  }
  menu_states[static_cast<size_t>(topmenu)].active = -1;
}

bool menus_allow_gameplay() { return topmenu < 0 || menu_stack[static_cast<size_t>(topmenu)].AllowGameplay; }

bool menus_allow_player() { return topmenu < 0 || !menu_stack[static_cast<size_t>(topmenu)].SuspendPlayer; }

bool can_open_main_menu() {
  for (int i = 0; i <= topmenu; ++i) {
    const MenuDef& menu = menu_stack[static_cast<size_t>(i)];
    if (menu.Record == 0 || menu.PreventMainMenu) return false;
  }
  return true;
}

int find_menu_by_id(int record) {
  for (int i = topmenu; i >= 0; --i)
    if (menu_stack[static_cast<size_t>(i)].Record == record) return i;
  return -1;
}

int find_menu_by_handle(int handle) {
  for (int i = 0; i <= topmenu; ++i)
    if (menu_stack[static_cast<size_t>(i)].Handle == handle) return i;
  return -1;
}

int find_menu_item_in_menu(int item_handle, int slot) {
  if (!valid_slot(slot)) return -1;
  const std::vector<MenuDefItem*>& items = menu_stack[static_cast<size_t>(slot)].Items;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i]->Handle == item_handle) return static_cast<int>(i);
  return -1;
}

int find_menu_item_by_handle(int item_handle, int& slot) {
  // The caller's slot is the loop counter itself, so on success it already names the item's menu.
  for (slot = 0; slot <= topmenu; ++slot) {
    int index = find_menu_item_in_menu(item_handle, slot);
    if (index >= 0) return index;
  }
  slot = -1;
  return -1;
}

int new_menu_item_handle(MenuDefItem& item) {
  item.Handle = ++item_handle_counter;
  return item.Handle;
}

int assign_menu_handles(MenuDef& menu) {
  menu.Handle = ++menu_handle_counter;
  for (MenuDefItem* item : menu.Items) new_menu_item_handle(*item);
  return menu.Handle;
}

int menu_item_handle_by_slot(int slot, int index, bool visible_only) {
  // Handles count from 1, which leaves 0 free to mean none.
  if (!valid_slot(slot)) return 0;
  const std::vector<MenuDefItem*>& items = menu_stack[static_cast<size_t>(slot)].Items;
  if (index < 0 || index >= static_cast<int>(items.size())) return 0;
  const MenuDefItem& item = *items[static_cast<size_t>(index)];
  if (visible_only && menu_item_hidden(item)) return 0;
  return item.Handle;
}

int find_menu_item_by_caption(int slot, const std::string& text, int start, bool visible_only) {
  if (!valid_slot(slot)) return -1;
  const MenuDef& menu = menu_stack[static_cast<size_t>(slot)];
  // A negative start searches from 0, and one past the end finds nothing.
  for (size_t i = static_cast<size_t>(std::max(start, 0)); i < menu.Items.size(); ++i) {
    const MenuDefItem& item = *menu.Items[i];
    if (visible_only && menu_item_hidden(item)) continue;
    if (menu_item_caption(item, menu) == text) return static_cast<int>(i);
  }
  return -1;
}
