// What the tests of the layers from world up put back (as
// tests/support/data/data_test_reset.h tells).
#pragma once

// The world layer's globals, then those of the layers below.
void world_layers_reset();
// The hooks of the layers below, then those the world layer calls.
void world_hooks_reset();
