/*
 * Puts back menus state for tests; globals chain to the battle layer's reset, hooks to the script
 * layer's.
 */
#include "tests/support/menus/menus_test_reset.h"

#include "menus/menu_hooks.h"
#include "menus/menus_layer_reset.h"
#include "tests/support/battle/battle_test_reset.h"
#include "tests/support/script/script_test_reset.h"

void menus_layers_reset() {
  menus_layer_reset();
  battle_layers_reset();
}

void menus_hooks_reset() {
  script_hooks_reset();
  set_menu_hooks(default_menu_hooks());
}
