// The guard of the slices tests: the slices layer's globals and those of the
// layers below, then the hooks they call.
#include "tests/support/slices/slices_test_reset.h"
#include "tests/support/test_support.h"

void test_layers_reset() {
  slices_layers_reset();
  slices_hooks_reset();
}
