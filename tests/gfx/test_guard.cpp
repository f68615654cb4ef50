// The guard of the gfx tests: the gfx layer's globals and those of the layers
// below, then the hooks they call.
#include "tests/support/gfx/gfx_test_reset.h"
#include "tests/support/test_support.h"

void test_layers_reset() {
  gfx_layers_reset();
  gfx_hooks_reset();
}
