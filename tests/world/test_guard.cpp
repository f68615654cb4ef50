// The guard of the world tests: the world layer's globals and those of the
// layers below, then the hooks they call.
#include "tests/support/world/world_test_reset.h"
#include "tests/support/test_support.h"

void test_layers_reset() {
  world_layers_reset();
  world_hooks_reset();
}
