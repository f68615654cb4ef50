// The reset of the whole game: every module keeps its own state and its own
// <module>_reset beside it; this calls them all in one order.
#pragma once

// Start-up, leaving a package, exit and the tests: gives back what the game
// holds (text box, scripts, slice tree, map tilesets and layers, walkabouts,
// sprite and palette caches, sounds) and puts every module's state back to its
// start. The run's paths (data/game_paths.h) stay: the working files are
// removed with them afterwards.
void game_state_reset_all();
