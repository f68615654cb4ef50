// Stand-in until saved games are built: no saved game exists.
#include "menus/menu_services.h"

int save_slot_menu(int) { return -1; }
void load_sav_slot(int) {}
void save_sav_slot(int) {}
void reset_game_state(std::string& text_to_clear) { text_to_clear.clear(); }
