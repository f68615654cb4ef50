// Stand-in until the items screen is built: the player leaves it at once.
#include "menus/menu_services.h"

int items_menu() { return 0; }
