// What the tests of the layers from data up put back, in two parts: the
// layers' globals with the run's settings (the highest layer first), then the
// hooks the layers call (the lowest first), so that every reset runs with the
// hooks still in place.
#pragma once

// The data layer's globals and the run's paths.
void data_layers_reset();
// The fatal-error screen and the record pages back to none.
void data_hooks_reset();
