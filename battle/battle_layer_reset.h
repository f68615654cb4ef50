// The reset of the battle layer's globals.
#pragma once

// From game_state_reset_all (after the layers above) and the tests of the
// layers from battle up.
void battle_layer_reset();
