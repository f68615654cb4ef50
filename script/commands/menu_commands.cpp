// The menu commands of the game dispatcher: scripts open, inspect, change and
// close the open menus by their handles. Every handle is turned into a slot of
// the menu stack (and an item index) and checked before anything is touched;
// a refused one leaves the result 0.
#include <string>

#include "data/general_data.h"
#include "script/commands/command_families.h"
#include "script/commands/menu_slots.h"
#include "menus/menu_stack.h"
#include "script/script_args.h"
#include "script/script_services.h"

namespace {

// A script that opens menus or adds items without end would take all memory
// (each is a few hundred bytes, and a tick runs millions of steps): past these
// bounds the command is refused.
constexpr int MAX_OPEN_MENUS = 256;
constexpr int MAX_MENU_ITEMS = 4096;

int arg(int k) { return command_args[k]; }

// The slot of an open menu's handle; false (reported) when it is not open.
bool menu_at(int handle, int& slot) {
  slot = find_menu_by_handle(handle);
  return valid_menu_slot(slot);
}

// The slot and index of an open item's handle; false (reported) when it is not open.
bool item_at(int handle, int& slot, int& index) {
  index = find_menu_item_by_handle(handle, slot);
  return valid_menu_item_slot(slot, index);
}

// False, reported, when another open menu or item would pass its bound.
bool room_for(int count, int bound, const char* what) {
  if (count < bound) return true;
  std::string message = std::string("no more ") + what + " (" + std::to_string(bound) + ")";
  report_script_error(message, 4);
  return false;
}

bool room_for_menu() { return room_for(topmenu + 1, MAX_OPEN_MENUS, "menus can be open"); }

bool valid_menu_id(int record) {
  return check_script_arg(record, 0, gen[GEN_LAST_MENU], "menu ID", "", true) != 0;
}

// The handle of the menu a slot away from the one a0 names; 0 past either end.
void neighbour_menu(int step) {
  int slot;
  if (!menu_at(arg(0), slot)) return;
  const int other = slot + step;
  if (other >= 0 && other <= topmenu) script_result = menu_slots::menu_handle(other);
}

// The handle of the item a step away from the one a0 names.
void neighbour_item(int step) {
  int slot, index;
  if (item_at(arg(0), slot, index))
    script_result = menu_item_handle_by_slot(slot, index + step, arg(1) != 0);
}

void selected_menu_item() {
  int slot;
  if (arg(0) == -1) {
    slot = topmenu;
    if (slot < 0) return;  // no menu open: 0, not an error
  } else if (!menu_at(arg(0), slot)) {
    return;
  }
  script_result = menu_item_handle_by_slot(slot, menu_slots::menu_cursor(slot), true);
}

void find_menu_item_caption() {
  if (!valid_plotstring_id(arg(1))) return;
  const int slot = find_menu_by_handle(arg(0));
  int start = 0;
  if (arg(3) != 0) {
    int after_slot;
    const int after = find_menu_item_by_handle(arg(3), after_slot);
    start = (after_slot == slot ? after : -1) + 1;
  }
  // Checks the menu, and a start past the last item.
  if (!valid_menu_item_slot(slot, start)) return;
  const int found = find_menu_item_by_caption(slot, plotstrings[arg(1)].text, start, arg(2) != 0);
  if (found >= 0) script_result = menu_item_handle_by_slot(slot, found, false);
}

void swap_menu_items() {
  int slot_a, index_a, slot_b, index_b;
  if (!item_at(arg(0), slot_a, index_a) || !item_at(arg(1), slot_b, index_b)) return;
  menu_slots::swap_menu_items(slot_a, index_a, slot_b, index_b);
  menu_slots::rebuild_menu(slot_a);
  menu_slots::rebuild_menu(slot_b);
}

// The commands that name a menu, or none.
bool menu_command(int id) {
  int slot;
  switch (id) {
    case 267: add_menu(0, false); return true;  // mainmenu
    case 274:                                            // openmenu
      if (!valid_menu_id(arg(0))) return true;
      if ((arg(1) != 0 || find_menu_by_id(arg(0)) < 0) && !room_for_menu()) return true;
      script_result = add_menu(arg(0), arg(1) != 0);
      return true;
    case 275:  // readmenuint
      if (menu_at(arg(0), slot)) script_result = menu_slots::read_menu_int(slot, arg(1));
      return true;
    case 276:  // writemenuint
      if (menu_at(arg(0), slot)) menu_slots::write_menu_int(slot, arg(1), arg(2));
      return true;
    case 279:  // createmenu
      if (room_for_menu()) script_result = menu_slots::create_menu();
      return true;
    case 280:                                                       // closemenu
      if (menu_at(arg(0), slot)) remove_menu(slot);
      return true;
    case 281: {  // topmenu
      const int top = topmenu;
      if (top >= 0) script_result = menu_slots::menu_handle(top);
      return true;
    }
    case 282:  // bringmenuforward
      if (menu_at(arg(0), slot)) bring_menu_forward(slot);
      return true;
    case 283:  // addmenuitem
      if (!menu_at(arg(0), slot)) return true;
      if (!room_for(menu_slots::item_count(slot), MAX_MENU_ITEMS, "items in one menu")) return true;
      script_result = menu_slots::add_menu_item(slot);
      menu_slots::rebuild_menu(slot);
      return true;
    case 289:  // bottommenu
      if (topmenu >= 0) script_result = menu_slots::menu_handle(0);
      return true;
    case 290: neighbour_menu(-1); return true;  // previousmenu
    case 291: neighbour_menu(1); return true;   // nextmenu
    case 292:                                   // menuitembyslot
      if (menu_at(arg(0), slot)) script_result = menu_item_handle_by_slot(slot, arg(1), arg(2) != 0);
      return true;
    case 295: selected_menu_item(); return true;
    case 298:  // getmenuid
      if (menu_at(arg(0), slot)) script_result = menu_slots::menu_record(slot);
      return true;
    case 300: find_menu_item_caption(); return true;
    case 301:  // findmenuid
      if (!valid_menu_id(arg(0))) return true;
      slot = find_menu_by_id(arg(0));
      if (slot >= 0) script_result = menu_slots::menu_handle(slot);
      return true;
    case 302: script_result = find_menu_by_handle(arg(0)) >= 0 ? 1 : 0; return true;  // menuisopen
    default: return false;
  }
}

// The commands that name an item.
bool item_command(int id) {
  int slot, index;
  switch (id) {
    case 277:  // readmenuitemint
      if (item_at(arg(0), slot, index)) script_result = menu_slots::read_menu_item_int(slot, index, arg(1));
      return true;
    case 278:  // writemenuitemint
      if (item_at(arg(0), slot, index)) menu_slots::write_menu_item_int(slot, index, arg(1), arg(2));
      return true;
    case 284:  // deletemenuitem
      if (!item_at(arg(0), slot, index)) return true;
      menu_slots::delete_menu_item(slot, index);
      menu_slots::rebuild_menu(slot);
      return true;
    case 285:  // getmenuitemcaption
      if (item_at(arg(0), slot, index) && valid_plotstring_id(arg(1)))
        plotstrings[arg(1)].text = menu_slots::menu_item_caption(slot, index);
      return true;
    case 286:  // setmenuitemcaption
      if (item_at(arg(0), slot, index) && valid_plotstring_id(arg(1)))
        menu_slots::set_menu_item_caption(slot, index, plotstrings[arg(1)].text);
      return true;
    case 293: neighbour_item(-1); return true;  // previousmenuitem
    case 294: neighbour_item(1); return true;   // nextmenuitem
    case 296:                                   // selectmenuitem
      if (!item_at(arg(0), slot, index)) return true;
      menu_slots::select_menu_item(slot, index);
      menu_slots::rebuild_menu(slot);
      return true;
    case 297:  // parentmenu
      if (item_at(arg(0), slot, index)) script_result = menu_slots::menu_handle(slot);
      return true;
    case 299: swap_menu_items(); return true;
    case 303:  // menuitemslot
      if (item_at(arg(0), slot, index)) script_result = index;
      return true;
    case 432:  // usemenuitem
      if (item_at(arg(0), slot, index)) menu_slots::use_menu_item(slot, index);
      return true;
    default: return false;
  }
}

}  // namespace

bool menu_commands(int id) { return menu_command(id) || item_command(id); }
