// The reset of the interpreter core's globals: each module keeps its own
// reset; this calls them in one order.
#pragma once

// From game_state_reset_all (after the layers above) and the tests of the
// layers from script up: every script stops and leaves the cache, and the
// instances, variables, runner, deferred actions, error reporter, plot
// strings and debugger go back to their start.
void script_layer_reset();
