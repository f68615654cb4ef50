// Stand-in until the order and team screen is built: nothing is shown.
#include "menus/menu_services.h"

void team_menu(int&) {}
