// What the rest of the program calls in the menu stack, the menu screens,
// shops, inns and saved games.
#pragma once

#include <string>
#include <vector>

#include "data/menus.h"
#include "menus/menu_defs.h"
#include "menus/menu_draw.h"
#include "menus/menu_stack.h"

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
// The items screen: 0, or a text box to show (n > 0).
int items_menu();
// The hero picker under a prompt: a party slot 0..3, -1 cancelled.
int pick_hero(const std::string& prompt, int& always);
// The spells, status, equipment and team screens of a party slot (team: of a mode, 0 order, 1 team).
void spells_menu(int slot);
void status_screen(int& slot);
void equip_screen(int& slot);
void team_menu(int& mode);
