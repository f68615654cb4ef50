// The guard of the menus tests: the menus layer's globals and those of the
// layers below, then the hooks they call.
#include "tests/support/menus/menus_test_reset.h"
#include "tests/support/test_support.h"

void test_layers_reset() {
  menus_layers_reset();
  menus_hooks_reset();
}
