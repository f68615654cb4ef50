// Stand-in until the spells screen is built: nothing is shown.
#include "menus/menu_services.h"

void spells_menu(int) {}
