// What the tests of the layers from script up put back (as
// tests/support/data/data_test_reset.h tells).
#pragma once

// The script layer's globals and the run's error level, then those of the layers below.
void script_layers_reset();
// The hooks of the layers below, then those the script layer calls.
void script_hooks_reset();
