// The reset of the data layer's globals: each module keeps its own reset;
// this calls them in one order.
#pragma once

// From game_state_reset_all (after the layers above) and the tests of the
// layers from data up: gives back the current map's layers and puts the
// package's records (general data, NPC definitions, tags) back to their
// start. The run's paths (data/game_paths.h) stay.
void data_layer_reset();
