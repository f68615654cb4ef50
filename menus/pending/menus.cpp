// Stand-in until the menus are built: no menu ever opens.
#include "menus/menu_services.h"

std::vector<MenuDef> menu_stack(1);
std::vector<MenuState> menu_states(1);
int topmenu = -1;

int add_menu(int, bool) { return 0; }
bool menus_allow_gameplay() { return true; }
bool menus_allow_player() { return true; }
bool can_open_main_menu() { return true; }
void update_menu_items() {}
void init_menu_state(MenuState&, MenuDef&) {}
void player_menu_keys() {}
void draw_menu(MenuDef&, MenuState&, int) {}
