// What the tests of the layers from menus up put back (as
// tests/support/data/data_test_reset.h tells).
#pragma once

// The menus layer's globals, then those of the layers below.
void menus_layers_reset();
// The hooks of the layers below, then those the menus layer calls.
void menus_hooks_reset();
