// The guard of the data tests: the data layer's globals, then the hooks they
// call.
#include "tests/support/data/data_test_reset.h"
#include "tests/support/test_support.h"

void test_layers_reset() {
  data_layers_reset();
  data_hooks_reset();
}
