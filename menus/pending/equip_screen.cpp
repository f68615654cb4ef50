// Stand-in until the equipment screen is built: nothing is shown.
#include "menus/menu_services.h"

void equip_screen(int&) {}
