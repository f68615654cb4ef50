/*
 * Returns the game world to its starting state by calling each world module's own reset in a fixed
 * order, keeping no state itself.
 */
#include "game/world/world_reset.h"

#include "game/world/caterpillar.h"
#include "game/world/current_map.h"
#include "game/world/game_flags.h"
#include "game/world/shown_value.h"
#include "game/world/inventory.h"
#include "game/world/map_properties.h"
#include "game/world/money.h"
#include "game/world/party.h"
#include "game/world/play_time.h"
#include "game/world/tag_caches.h"
#include "game/world/textbox_state.h"
#include "game/world/timers.h"
#include "game/world/vehicle_state.h"
#include "game/world/walkabouts.h"
#include "game/world/walls.h"

// The list is written by hand: a world module that gains a reset needs a call here too, or this
// function leaves its state untouched.
void world_reset() {
  // What holds sprites or files goes back first.
  clear_textbox();
  walkabouts_reset();
  current_map_reset();
  map_properties_reset();
  game_flags_reset();
  shown_value_reset();
  party_reset();
  inventory_reset();
  tag_caches_reset();
  caterpillar_reset();
  vehicle_state_reset();
  walls_reset();
  script_timers_reset();
  play_time_reset();
  money_reset();
}
