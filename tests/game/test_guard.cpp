// The guard of the game tests: the whole game's state as at start-up and
// exit, the run's paths and error level, then every hook.
#include "data/game_paths.h"
#include "game/game_state.h"
#include "package/browser.h"
#include "script/script_services.h"
#include "tests/support/menus/menus_test_reset.h"
#include "tests/support/test_support.h"

void test_layers_reset() {
  game_state_reset_all();
  browser_reset();  // kept from game to game, not by a reset between them
  game_paths_reset();
  error_suppression_level = 0;  // as a program started without "errlvl"
  menus_hooks_reset();
}
