// What the tests of the layers from gfx up put back (as
// tests/support/data/data_test_reset.h tells).
#pragma once

// The gfx layer's globals, then those of the layers below.
void gfx_layers_reset();
// The hooks of the layers below, then those the gfx layer calls.
void gfx_hooks_reset();
