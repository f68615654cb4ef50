// Stand-in until the status screen is built: nothing is shown.
#include "menus/menu_services.h"

void status_screen(int&) {}
