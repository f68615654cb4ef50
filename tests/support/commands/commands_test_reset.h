// What the tests of the layers from commands up put back (as
// tests/support/data/data_test_reset.h tells).
#pragma once

// The commands layer's globals, then those of the layers below.
void commands_layers_reset();
