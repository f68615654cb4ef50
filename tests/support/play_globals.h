// The game's play state put back to a known start for tests: every module's
// state (game_state_reset_all), and the control and key states of the input.
#pragma once

// Puts that state back as a fresh program has it (tick_ms 55, no key down).
void play_globals_reset();
