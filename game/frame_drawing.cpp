#include "game/frame_drawing.h"

#include "data/general_data.h"
#include "data/layer_tilesets.h"
#include "game/map_layers_draw.h"
#include "gfx/pages.h"

// The map layers over a blank page in UI colour 0 (the walkabouts and the rest come later).
void draw_game_frame() {
  page_clear(draw_page, -1);
  if (gen[GEN_TEXTBOX_BACKDROP] == 0 && gen[GEN_SCRIPT_BACKDROP] == 0) {
    draw_map_layers(draw_page);
    cycle_tile_animations(layer_tilesets);
  }
}
