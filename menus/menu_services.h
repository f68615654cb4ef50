// What the rest of the program calls in the menu stack, the menu screens,
// shops, inns and saved games.
#pragma once

#include <string>
#include <vector>

#include "data/menus.h"
#include "menus/menu_defs.h"
#include "menus/menu_draw.h"
#include "menus/items_screen.h"
#include "menus/menu_stack.h"
#include "menus/save_slot_menu.h"
#include "menus/saved_games.h"
#include "menus/shop_stock.h"
#include "menus/spells_screen.h"

void map_overview(int x, int y);
void name_hero(int slot);
void shop_menu(int shop, int& fade_in, int);
// -1 when the party paid, 0 when it cancelled.
int inn_screen(int& choice, int price, int& fade_in, int page);
// The hero picker under a prompt: a party slot 0..3, -1 cancelled.
int pick_hero(const std::string& prompt, int& always);
// The status, equipment and team screens of a party slot (team: of a mode, 0 order, 1 team).
void status_screen(int& slot);
void equip_screen(int& slot);
void team_menu(int& mode);
