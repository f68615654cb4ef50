#include "game/game_state.h"

#include "battle/battle.h"
#include "data/general_data.h"
#include "data/npcs.h"
#include "data/tags.h"
#include "data/tilemap.h"
#include "game/debug_editors.h"
#include "game/debug_keys.h"
#include "game/package_loop.h"
#include "game/title.h"
#include "game/vehicles.h"
#include "game/world/map_slices.h"
#include "game/world/world_reset.h"
#include "gfx/audio/audio.h"
#include "gfx/layer_tilesets.h"
#include "gfx/list_keys.h"
#include "gfx/pal16.h"
#include "gfx/sprite_cache.h"
#include "gfx/timing.h"
#include "menus/menu_stack.h"
#include "script/commands/audio_palette_commands.h"
#include "script/script_errors.h"
#include "script/script_services.h"
#include "slices/slice.h"

void game_state_reset_all() {
  // What the game holds goes back first, the highest layer first, so that the
  // caches it came from are emptied last.
  killscripts_and_cache();
  menus_reset();
  DestroyGameSlices(0);
  unload_map_tilesets(layer_tilesets);
  update_map_slice_tilesets();
  UnloadTilemaps(tile_layers);
  UnloadTilemap(pass_map);
  world_reset();
  npcs_reset();
  sprite_empty_cache();
  pal16_cache_clear();
  audio_reset();
  // Then the plain state of each module.
  general_data_reset();
  title_reset();
  debug_keys_reset();
  debug_editors_reset();
  vehicles_reset();
  package_loop_reset();
  timing_reset();
  list_keys_reset();
  tags_reset();
  script_instances_reset();
  script_cache_reset();
  script_stepper_reset();
  script_variables_reset();
  script_runner_reset();
  deferred_actions_reset();
  script_debugger_reset();
  unsupported_commands_reset();
  battle_reset();
  command_names_reset();
  script_errors_reset();
  legacy_sounds_reset();
  plotstrings_reset();
}
