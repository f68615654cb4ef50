// Stand-in until saved games are built: no saved game exists.
#include "menus/menu_services.h"

int save_slot_menu(int) { return -1; }
void reset_game_state(std::string& text_to_clear) { text_to_clear.clear(); }
