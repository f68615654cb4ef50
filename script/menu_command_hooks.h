// What the menu commands reach in the menus above the interpreter: the open
// menus by their slot in the stack (bottom 0) and their items by index in
// display order. Start-up installs the answers (game/menu_command_world.cpp);
// until then each hook gives the neutral answer (no menu open, nothing done).
// The top slot is script_hooks.top_menu, the one the argument checks use.
#pragma once

#include <string>

struct MenuCommandHooks {
  // Opens menu record n on top (no duplicate: an open copy comes forward); its handle.
  int (*open_menu)(int record, bool allow_duplicate);
  // Opens an empty menu that lets the game run; its handle.
  int (*create_menu)();
  void (*close_menu)(int slot);
  void (*bring_menu_forward)(int slot);
  // The slot of a menu handle / of the topmost menu of a record; -1 none.
  int (*find_menu_by_handle)(int handle);
  int (*find_menu_by_id)(int record);
  // The index of an item handle and its menu's slot; both -1 none.
  int (*find_menu_item_by_handle)(int handle, int& slot);
  // A menu's handle (0 for a slot not open), record and cursor.
  int (*menu_handle)(int slot);
  int (*menu_record)(int slot);
  int (*menu_cursor)(int slot);
  // Asks the main loop to lay the menu's view out again.
  void (*rebuild_menu)(int slot);
  // The numbered fields of a menu and of an item.
  int (*read_menu_int)(int slot, int n);
  void (*write_menu_int)(int slot, int n, int value);
  int (*read_menu_item_int)(int slot, int index, int n);
  void (*write_menu_item_int)(int slot, int index, int n, int value);
  // Appends an item with an empty caption and a new handle; its handle.
  int (*add_menu_item)(int slot);
  void (*delete_menu_item)(int slot, int index);
  void (*swap_menu_items)(int slot_a, int index_a, int slot_b, int index_b);
  void (*select_menu_item)(int slot, int index);
  // The caption as shown / the item's own caption.
  std::string (*menu_item_caption)(int slot, int index);
  void (*set_menu_item_caption)(int slot, int index, const std::string& caption);
  // The handle of the item at an index; 0 out of range, or hidden when visible_only.
  int (*menu_item_handle_by_slot)(int slot, int index, bool visible_only);
  // The first index from start whose shown caption is text; -1 none.
  int (*find_menu_item_by_caption)(int slot, const std::string& text, int start, bool visible_only);
  // Does what the item does, as the use key would; a script it starts does not
  // suspend the one that asked.
  void (*use_menu_item)(int slot, int index);
};

extern MenuCommandHooks menu_command_hooks;

// The neutral answers, as before start-up installs the real ones.
MenuCommandHooks default_menu_command_hooks();
// Start-up (and tests): the hooks to use from now on.
void set_menu_command_hooks(const MenuCommandHooks& hooks);
