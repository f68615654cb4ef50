#include "tests/game/play_fixture.h"

#include "slices/slice.h"

#include <algorithm>

#include "data/debug_log.h"
#include "data/general_data.h"
#include "data/temp_folder.h"
#include "data/game_paths.h"
#include "game/call_trace.h"
#include "game/current_map.h"
#include "game/default_controls.h"
#include "game/exit.h"
#include "game/game_state.h"
#include "game/map_properties.h"
#include "game/textbox_state.h"
#include "game/vehicles.h"
#include "gfx/controls.h"
#include "gfx/input.h"
#include "gfx/palette.h"
#include "gfx/timing.h"
#include "script/script_services.h"

static void no_sleep(int) {}
// The map entry of a test with no map goes to the fatal-error screen: go on at once.
static int go_on_key() { return 57; }

static void reset_play_globals() {
  game_state_allocate();
  std::fill(std::begin(gen), std::end(gen), 0);
  std::fill(std::begin(gmap), std::end(gmap), 0);
  current_map = CurrentMap{};
  textbox_state = TextboxState{};
  vehicle_state = VehicleState{};
  quit_flag = reset_flag = dead_flag = 0;
  fade_in_pending = 0;
  deferred_loadgame = 0;
  script_debug_mode = 0;
  tick_ms = 55;
  controls_reset_button_states();
  input_reset_state();
  timing_reset();
}

PlayTest::PlayTest() {
  reset_play_globals();
  default_controls();
  set_fade_sleep(no_sleep);
  set_fatal_error_key_hook(go_on_key);
  call_trace = &trace;
}

PlayTest::~PlayTest() {
  call_trace = nullptr;
  set_fade_sleep(nullptr);
  set_fatal_error_key_hook(nullptr);
  reset_play_globals();
  // A map entered during the test holds tilesets and tile maps: they go back before the caches do.
  release_game_resources();
  game_path.clear();
  working_folder.clear();
  game_prefix.clear();
}

std::vector<std::string> PlayTest::without(const std::vector<std::string>& steps,
                                           const std::vector<std::string>& drop) {
  std::vector<std::string> out;
  for (const std::string& s : steps)
    if (std::find(drop.begin(), drop.end(), s) == drop.end()) out.push_back(s);
  return out;
}
