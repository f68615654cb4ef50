// The reset of the drawing and sound layer's globals: each module keeps its
// own reset; this calls them in one order.
#pragma once

// From game_state_reset_all (after the layers above, which give their
// sprites back first) and the tests of the layers from gfx up: the map's
// tilesets, the sprite and palette caches and the sounds go back; the timing
// and the list keys' clipboard start again. The music volume stays.
void gfx_layer_reset();
