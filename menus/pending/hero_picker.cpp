// Stand-in until the hero picker is built: the player cancels it.
#include "menus/menu_services.h"

int pick_hero(const std::string&, int&) { return -1; }
