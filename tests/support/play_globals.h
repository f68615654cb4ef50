// The game's play state put back to a known start for tests: the game arrays,
// the map, text box and vehicle records, the end-of-game flags, the tick length,
// the control and key states and the tick deadline.
#pragma once

// Zeroes that state as a fresh program has it (tick_ms 55, no key down).
void play_globals_reset();
