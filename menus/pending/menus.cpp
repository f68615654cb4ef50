// Stand-ins until the menus, shops and saved games are built: no menu ever
// opens and no saved game exists.
#include "menus/menu_services.h"

std::vector<MenuDef> menu_stack(1);
std::vector<MenuState> menu_states(1);
int topmenu = -1;
int gold = 0;

void play_menu_sound(int) {}
int add_menu(int, bool) { return 0; }
bool menus_allow_gameplay() { return true; }
bool menus_allow_player() { return true; }
bool can_open_main_menu() { return true; }
void update_menu_items() {}
void init_menu_state(MenuState&, MenuDef&) {}
void player_menu_keys() {}
void draw_menu(MenuDef&, MenuState&, int) {}
int save_slot_menu(int) { return -1; }
void load_sav_slot(int) {}
void save_sav_slot(int) {}
void reset_game_state(std::string& text_to_clear) { text_to_clear.clear(); }
void map_overview(int, int) {}
void name_hero(int) {}
void shop_menu(int, int&, int) {}
int inn_screen(int& choice, int, int&, int) {
  choice = 1;
  return 0;
}
