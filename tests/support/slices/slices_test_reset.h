// What the tests of the layers from slices up put back (as
// tests/support/data/data_test_reset.h tells).
#pragma once

// The slices layer's globals, then those of the layers below.
void slices_layers_reset();
// The hooks of the layers below, then those the slices layer calls.
void slices_hooks_reset();
