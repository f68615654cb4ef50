// The plot string commands' own state.
#pragma once

// From commands_layer_reset: the cut of an over-long plot string is reported again.
void plotstring_commands_reset();
