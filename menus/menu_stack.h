// The stack of open menus: opening, closing and reordering them, finding menus
// and items by handle, the per-tick upkeep of item states, the keys of the top
// menu and what activating an item does. Menus are not modal: the main loop
// drives and draws them inside its tick.
#pragma once

#include <string>
#include <vector>

#include "menus/menu_defs.h"

// Both arrays have topmenu + 1 elements while a menu is open, one cleared
// element while none is.
extern std::vector<MenuDef> menu_stack;     // bottom first
extern std::vector<MenuState> menu_states;  // parallel to menu_stack
extern int topmenu;                         // index of the top menu, -1 none

// Start-up, leaving a package, tests: every menu closed, no names cached. The
// handle counters go on: handles are never reused within a run.
void menus_reset();

// Opens a menu record on top (-1 an empty menu); without duplicates an open
// copy is brought forward instead. Returns the menu's handle.
int add_menu(int record, bool allow_duplicate);
// Closes the menu at a slot; a bad slot is reported (level 4) and nothing changes.
void remove_menu(int slot);
// Closes every open menu, the top one first.
void close_all_menus();
// Moves the menu at a slot to the top, the others keeping their order; a bad slot is reported.
void bring_menu_forward(int slot);
// No menu open, or the top one lets the game run / lets the party walk.
bool menus_allow_gameplay();
bool menus_allow_player();
// Neither menu record 0 nor a menu that prevents it is open.
bool can_open_main_menu();

// The topmost open menu of a record / the menu with a handle; -1 none.
int find_menu_by_id(int record);
int find_menu_by_handle(int handle);
// The index of an item in the menu at a slot; -1 none.
int find_menu_item_in_menu(int item_handle, int slot);
// The index of an item and its menu's slot; both -1 when not open.
int find_menu_item_by_handle(int item_handle, int& slot);
// Gives the item the next item handle and returns it.
int new_menu_item_handle(MenuDefItem& item);
// Gives the menu the next menu handle and its items new item handles; returns the menu handle.
int assign_menu_handles(MenuDef& menu);
// The handle of item index of the menu at a slot; 0 for a bad slot or index, or
// a hidden item when visible_only.
int menu_item_handle_by_slot(int slot, int index, bool visible_only);
// The first index from start whose displayed caption is text; -1 none.
int find_menu_item_by_caption(int slot, const std::string& text, int start, bool visible_only);

// Once per tick: recomputes disabled items, keeps each cursor on a shown item
// and asks for a rebuild of the menus that changed.
void update_menu_items();
// Once per tick: the top menu's cursor, cancel, use and volume keys.
void player_menu_keys();
// Up, down, Page Up, Page Down, Home and End on a menu state; true when it moved.
bool player_menu_cursor_keys(MenuState& state);
// The list cursor keys (arrows wrap, paging stops at the ends) on a list state; 1 when it moved.
int menu_state_keys(MenuState& state);
// Does what the item does (as the use key); false for an unselectable caption and the volume item.
bool activate_menu_item(MenuDef& menu, const MenuDefItem& item, bool newcall);
