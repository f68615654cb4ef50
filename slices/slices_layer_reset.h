// The reset of the slice layer's globals.
#pragma once

// From game_state_reset_all (after the layers above) and the tests of the
// layers from slices up: the game's slice tree goes, with every slice in it.
void slices_layer_reset();
