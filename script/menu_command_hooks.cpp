/*
 * Keeps the one table of function pointers through which menu commands reach the menus, filled
 * with do-nothing functions so that a call made before installation does not go through a null
 * pointer. Installing copies a whole table over it, so a hook left unset in the new table does not
 * fall back to the neutral one.
 */
#include "script/menu_command_hooks.h"

MenuCommandHooks default_menu_command_hooks() {
  // The struct has no default values, so a hook added to it needs an assignment here too, or its
  // pointer is left indeterminate.
  MenuCommandHooks h;
  h.open_menu = [](int, bool) { return 0; };
  h.create_menu = [] { return 0; };
  h.close_menu = [](int) {};
  h.bring_menu_forward = [](int) {};
  // Not found is -1 because 0 is a real slot, the bottom one.
  h.find_menu_by_handle = [](int) { return -1; };
  h.find_menu_by_id = [](int) { return -1; };
  h.find_menu_item_by_handle = [](int, int& slot) {
    slot = -1;
    return -1;
  };
  h.menu_handle = [](int) { return 0; };
  h.menu_record = [](int) { return -1; };
  h.menu_cursor = [](int) { return -1; };
  h.rebuild_menu = [](int) {};
  h.read_menu_int = [](int, int) { return 0; };
  h.write_menu_int = [](int, int, int) {};
  h.read_menu_item_int = [](int, int, int) { return 0; };
  h.write_menu_item_int = [](int, int, int, int) {};
  h.add_menu_item = [](int) { return 0; };
  h.delete_menu_item = [](int, int) {};
  h.swap_menu_items = [](int, int, int, int) {};
  h.select_menu_item = [](int, int) {};
  h.menu_item_caption = [](int, int) { return std::string(); };
  h.set_menu_item_caption = [](int, int, const std::string&) {};
  h.menu_item_handle_by_slot = [](int, int, bool) { return 0; };
  h.find_menu_item_by_caption = [](int, const std::string&, int, bool) { return -1; };
  h.use_menu_item = [](int, int) {};
  return h;
}

MenuCommandHooks menu_command_hooks = default_menu_command_hooks();

void set_menu_command_hooks(const MenuCommandHooks& hooks) { menu_command_hooks = hooks; }
