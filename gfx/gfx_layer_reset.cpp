/*
 * Gives back the map layers' tileset frames before emptying the sprite cache, then runs the other
 * modules' resets in turn.
 */
#include "gfx/gfx_layer_reset.h"

#include "gfx/audio/audio.h"
#include "gfx/controls.h"
#include "gfx/layer_tilesets.h"
#include "gfx/list_keys.h"
#include "gfx/pal16.h"
#include "gfx/sprite_cache.h"
#include "gfx/timing.h"

void gfx_layer_reset() {
  unload_map_tilesets(layer_tilesets);
  sprite_empty_cache();
  pal16_cache_clear();
  audio_reset();
  timing_reset();
  list_keys_reset();
  controls_reset_button_states();
}
