// The reset of the whole game: every module keeps its own state and its own
// <module>_reset beside it, every layer a reset that calls its modules'
// (<layer>_layer_reset, world_reset); this calls the layers' in one order.
#pragma once

// Start-up, leaving a package, exit and the tests: gives back what the game
// holds (text box, scripts, slice tree, map tilesets and layers, walkabouts,
// sprite and palette caches, sounds) and puts every module's state back to its
// start. The run's paths (data/game_paths.h) stay: the working files are
// removed with them afterwards.
void game_state_reset_all();
// The game layer's own globals: the title, the debug keys and editors, the
// vehicles' step ahead and the loop's font.
void game_layer_reset();
