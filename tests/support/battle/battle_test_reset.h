// What the tests of the layers from battle up put back (as
// tests/support/data/data_test_reset.h tells).
#pragma once

// The battle layer's globals, then those of the layers below.
void battle_layers_reset();
