// The reset of the menu layer's globals.
#pragma once

// From game_state_reset_all (after the layers above) and the tests of the
// layers from menus up: every menu closes and the shops' stock is forgotten.
void menus_layer_reset();
