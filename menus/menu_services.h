// What the rest of the program calls in the menu stack, the menu screens,
// shops, inns and saved games.
#pragma once

#include <string>
#include <vector>

#include "data/menus.h"
#include "menus/equip_screen.h"
#include "menus/hero_naming.h"
#include "menus/hero_picker.h"
#include "menus/inn_screen.h"
#include "menus/items_screen.h"
#include "menus/map_overview.h"
#include "menus/menu_defs.h"
#include "menus/menu_draw.h"
#include "menus/menu_stack.h"
#include "menus/save_slot_menu.h"
#include "menus/saved_games.h"
#include "menus/shop_menu.h"
#include "menus/shop_stock.h"
#include "menus/spells_screen.h"
#include "menus/status_screen.h"
#include "menus/team_screen.h"

