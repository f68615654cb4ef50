#include "game/game_state.h"

#include "battle/battle_layer_reset.h"
#include "data/data_layer_reset.h"
#include "game/debug_editors.h"
#include "game/debug_keys.h"
#include "game/package_loop.h"
#include "game/title.h"
#include "game/vehicles.h"
#include "game/world/world_reset.h"
#include "gfx/gfx_layer_reset.h"
#include "menus/menus_layer_reset.h"
#include "script/commands/commands_layer_reset.h"
#include "script/script_layer_reset.h"
#include "slices/slices_layer_reset.h"

void game_layer_reset() {
  title_reset();
  debug_keys_reset();
  debug_editors_reset();
  vehicles_reset();
  package_loop_reset();
}

void game_state_reset_all() {
  // The highest layer first, so that what a layer holds from the caches below
  // it goes back before those caches are emptied (the package layer holds
  // only the browser's last folder, which outlives every game).
  game_layer_reset();
  commands_layer_reset();
  menus_layer_reset();
  battle_layer_reset();
  script_layer_reset();
  world_reset();
  slices_layer_reset();
  gfx_layer_reset();
  data_layer_reset();
}
