#include "tests/support/commands/commands_test_reset.h"

#include "script/commands/commands_layer_reset.h"
#include "tests/support/menus/menus_test_reset.h"

void commands_layers_reset() {
  commands_layer_reset();
  menus_layers_reset();
}
