// The guard of the platform tests: the platform's globals are its hooks,
// which its tests set and put back themselves.
#include "tests/support/test_support.h"

void test_layers_reset() {}
