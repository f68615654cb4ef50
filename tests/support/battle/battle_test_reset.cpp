/*
 * Resets the battle layer while the script layers beneath still hold their state.
 */
#include "tests/support/battle/battle_test_reset.h"

#include "battle/battle_layer_reset.h"
#include "tests/support/script/script_test_reset.h"

void battle_layers_reset() {
  battle_layer_reset();
  script_layers_reset();
}
