// The guard of the commands tests: the command families' globals and those of
// the layers below, then the hooks they call.
#include "tests/support/commands/commands_test_reset.h"
#include "tests/support/menus/menus_test_reset.h"
#include "tests/support/test_support.h"

void test_layers_reset() {
  commands_layers_reset();
  menus_hooks_reset();
}
