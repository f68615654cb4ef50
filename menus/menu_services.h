// What the rest of the program calls in the menu stack, the menu screens,
// shops, inns and saved games. The menus themselves arrive with their module.
#pragma once

#include <string>
#include <vector>

#include "data/menus.h"

struct InventoryEntry;

// The view state of one open menu or list.
struct MenuState {
  int active = 0;
  int cursor = 0;
  int top = 0;
  int first = 0;
  int last = 0;
  int size = 0;  // rows per page
  int need_update = 0;
  int tog = 0;  // flash toggle
};

extern std::vector<MenuDef> menu_stack;        // bottom first
extern std::vector<MenuState> menu_states;     // parallel to menu_stack
extern int topmenu;                            // index of the top menu, -1 none
extern int gold;                               // the party's money, 0..2000000000

// Opens a menu record on top of the stack; returns its handle.
int add_menu(int record, bool allow_duplicate);
bool menus_allow_gameplay();
bool menus_allow_player();
bool can_open_main_menu();
// Once per tick: recomputes disabled items of the open menus.
void update_menu_items();
// Rebuilds a menu state from its menu (main calls it when the rebuild flag is set).
void init_menu_state(MenuState& state, MenuDef& menu);
// Once per tick: handles the top menu's keys.
void player_menu_keys();
// Draws one open menu on a page.
void draw_menu(MenuDef& menu, MenuState& state, int page);
// The save/load slot picker; -1 new game (or no saved game), -2 exit, 0..3 a slot.
int save_slot_menu(int mode);
void load_sav_slot(int slot);
void save_sav_slot(int slot);
// Resets the whole game state for a new game and clears the given text.
void reset_game_state(std::string& text_to_clear);
void map_overview(int x, int y);
void name_hero(int slot);
void shop_menu(int shop, int& fade_in, int);
// -1 when the party paid, 0 when it cancelled.
int inn_screen(int& choice, int price, int& fade_in, int page);
