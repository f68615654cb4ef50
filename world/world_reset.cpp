/*
 * Puts the world's state back by calling one function per module in a fixed order, starting with
 * the textbox and the walkabouts. It passes nothing between the calls and checks no result, so
 * each module must restore itself.
 */
#include "world/world_reset.h"

#include "world/caterpillar.h"
#include "world/current_map.h"
#include "world/game_flags.h"
#include "world/inventory.h"
#include "world/map_properties.h"
#include "world/money.h"
#include "world/party.h"
#include "world/play_time.h"
#include "world/tag_caches.h"
#include "world/textbox_state.h"
#include "world/timers.h"
#include "world/vehicle_state.h"
#include "world/walkabouts.h"
#include "world/walls.h"

void world_reset() {
  // What holds sprites or files goes back first.
  clear_textbox();
  walkabouts_reset();
  current_map_reset();
  map_properties_reset();
  game_flags_reset();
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
