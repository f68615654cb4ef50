#include "menus/menus_layer_reset.h"

#include "menus/menu_stack.h"

void menus_layer_reset() { menus_reset(); }
