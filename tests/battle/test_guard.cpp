// The guard of the battle tests: the battle layer's globals and those of the
// layers below, then the hooks they call.
#include "tests/support/battle/battle_test_reset.h"
#include "tests/support/script/script_test_reset.h"
#include "tests/support/test_support.h"

void test_layers_reset() {
  battle_layers_reset();
  script_hooks_reset();
}
