/*
 * Gathers the resets of the menu layer's globals into one call.
 */
#include "menus/menus_layer_reset.h"

#include "menus/item_target.h"
#include "menus/menu_stack.h"
#include "menus/shop_stock.h"

void menus_layer_reset() {
  menus_reset();
  shop_stock_reset();
  item_target_reset();
}
