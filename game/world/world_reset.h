// The reset of the whole game world: each module of game/world/ keeps its own
// state and reset; this calls them all.
#pragma once

// Start-up, leaving a package, exit and the tests (from game_state_reset_all,
// before the sprite and palette caches are emptied): the text box, the
// walkabouts' sprites and the battle-zone file given back, and every world
// module's state at its start.
void world_reset();
