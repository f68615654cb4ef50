// Stand-in until naming heroes is built: names stay as they are.
#include "menus/menu_services.h"

void name_hero(int) {}
