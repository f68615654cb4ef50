// The guard of the script tests: the script layer's globals and those of the
// layers below, then the hooks they call.
#include "tests/support/script/script_test_reset.h"
#include "tests/support/test_support.h"

void test_layers_reset() {
  script_layers_reset();
  script_hooks_reset();
}
