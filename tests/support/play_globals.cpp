#include "tests/support/play_globals.h"

#include <algorithm>
#include <iterator>

#include "data/general_data.h"
#include "world/current_map.h"
#include "game/game_state.h"
#include "world/map_properties.h"
#include "world/textbox_state.h"
#include "game/vehicles.h"
#include "gfx/controls.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "script/script_services.h"

void play_globals_reset() {
  game_state_reset_all();
  std::fill(std::begin(gen), std::end(gen), 0);
  std::fill(std::begin(gmap), std::end(gmap), 0);
  current_map = CurrentMap{};
  textbox_state = TextboxState{};
  vehicle_state = VehicleState{};
  deferred_loadgame = 0;
  script_debug_mode = 0;
  controls_reset_button_states();
  input_reset_state();
}
