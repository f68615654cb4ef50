// Stand-in until the map overview is built: nothing is shown.
#include "menus/menu_services.h"

void map_overview(int, int) {}
