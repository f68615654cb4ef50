// The reset of the command families' globals.
#pragma once

// From game_state_reset_all (after the game's own) and the tests of the
// commands and the layers above them.
void commands_layer_reset();
