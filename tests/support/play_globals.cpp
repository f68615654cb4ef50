/*
 * Resets the game state first, then the control and key states.
 */
#include "tests/support/play_globals.h"

#include "game/game_state.h"
#include "gfx/controls.h"
#include "gfx/input.h"

void play_globals_reset() {
  game_state_reset_all();
  controls_reset_button_states();
  input_reset_state();
}
