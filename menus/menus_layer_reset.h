// The reset of the menu layer's globals.
#pragma once

// From game_state_reset_all (after the layers above) and the tests of the
// layers from menus up: every menu closes, the shops' stock is forgotten and
// the target picker forgets the hero last chosen.
void menus_layer_reset();
