// Open menus as records: the view state of a menu, the numbered fields that
// scripts read and write, the item list operations, the displayed caption of
// an item, the built-in main menu and the cached names of menu records.
#pragma once

#include <string>

#include "data/menus.h"

// Item types.
enum MenuItemType { MI_CAPTION = 0, MI_SPECIAL = 1, MI_SUBMENU = 2, MI_TEXTBOX = 3, MI_SCRIPT = 4 };
// Special screen codes (the subtype of an MI_SPECIAL item).
enum SpecialScreen {
  SPECIAL_ITEMS = 0, SPECIAL_SPELLS, SPECIAL_STATUS, SPECIAL_EQUIP, SPECIAL_ORDER, SPECIAL_TEAM,
  SPECIAL_ORDER_OR_TEAM, SPECIAL_MAP, SPECIAL_SAVE, SPECIAL_LOAD, SPECIAL_QUIT, SPECIAL_VOLUME,
  SPECIAL_MAP_ALWAYS, SPECIAL_SAVE_ALWAYS,
};

// The view state of one open menu or list.
struct MenuState {
  int active = 0;       // -1 on the menu that takes the keys
  int cursor = 0;       // index into the menu's Items, -1 none
  int top = 0;          // the first index shown
  int first = 0;        // the cursor's range
  int last = 0;         // -1 when nothing can be selected
  int size = 0;         // page size: rows shown minus 1
  int need_update = 0;  // rebuild: -1 asks the main loop for init_menu_state
  int tog = 0;          // flash: 0/1, flipped on each draw
};

// The files menus are read from: "menus.bin" and "menuitem.bin" of the working folder.
MenuFiles menu_files();

// Field n of a menu (12 box style .. 23 border; 15 the flags as bits 0-8); other
// n are logged and read 0 / change nothing.
int read_menu_int(const MenuDef& menu, int n);
void write_menu_int(MenuDef& menu, int n, int value);
// Field n of an item (22 type .. 27 toggle tag, 28 the flags as bits 0-1, 29-31
// extra 0-2); other n are logged and read 0 / change nothing.
int read_menu_item_int(const MenuDefItem& item, int n);
void write_menu_item_int(MenuDefItem& item, int n, int value);

// Disabled and hide-if-disabled: not shown.
bool menu_item_hidden(const MenuDefItem& item);
// Items that are shown.
int count_visible_menu_items(const MenuDef& menu);
// Appends a new item at the end of the list, shown before the trailing hidden
// items; returns the item count minus 1.
int append_menu_item(MenuDef& menu, const std::string& caption, int type, int subtype);
// Unlinks and frees the item, then re-sorts the menu.
void delete_menu_item(MenuDef& menu, MenuDefItem* item);
// The same for the item at an index of Items; a bad index is logged.
void remove_menu_item(MenuDef& menu, int index);
// Exchanges two items' places in their lists (the menus may differ), then re-sorts both.
void swap_menu_items(MenuDef& menu_a, int index_a, MenuDef& menu_b, int index_b);

// Rebuilds a menu state from its menu: range, page size, cursor and top kept within it.
void init_menu_state(MenuState& state, MenuDef& menu);

// The caption as shown: its own, else its type's default; text codes expanded,
// cut to the menu's max chars.
std::string menu_item_caption(const MenuDefItem& item, const MenuDef& menu);
// The default caption of special screen code n ("" for an unknown code).
std::string special_screen_caption(int code);
// The main menu of a package without menus.
void create_default_main_menu(MenuDef& menu);
// The name of menu record n, cached per game (an empty name is never cached).
std::string get_menu_name(int n);
// Forgets every cached menu name.
void menu_names_reset();
