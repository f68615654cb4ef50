/*
 * Draws a small picture of the map centred on the visible page and flashes a mark on it until a
 * key is pressed. The picture and its border are drawn once, before the loop; after that each
 * frame repaints only the mark's square. The mark's place is therefore worked out once too, from
 * the picture's corner and its scale.
 */
#include "menus/map_overview.h"

#include <cmath>

#include "data/general_data.h"
#include "data/tilemap.h"
#include "data/uicolors.h"
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/draw.h"
#include "gfx/frame.h"
#include "gfx/input.h"
#include "gfx/layer_tilesets.h"
#include "gfx/map_lumps_minimap.h"
#include "gfx/pages.h"
#include "gfx/timing.h"
#include "menus/modal_screen.h"

namespace {

constexpr int LAST_KEY = 99;

bool any_new_key() {
  for (int k = 1; k <= LAST_KEY; ++k)
    if (key_state(k) > 1) return true;
  return false;
}

// Where a centred picture of the size starts on a page of the size (halves to even).
int centred(int page_size, int size) { return static_cast<int>(std::nearbyint(page_size / 2.0 - size / 2.0)); }

}  // namespace

void map_overview(int x, int y) {
  int zoom = -1;
  Frame* picture = create_minimap(tile_layers, layer_tilesets, zoom);
  Frame* shown = page_frame(view_page, "map_overview");
  // Either one may be missing, so the picture is released here too, even when it is the null one.
  if (!picture || !shown) {
    frame_release(picture);
    return;
  }
  const int x0 = centred(shown->w, picture->w), y0 = centred(shown->h, picture->h);
  edgeboxstyle(x0 - 2, y0 - 2, picture->w + 4, picture->h + 4, 0, view_page, false, false);
  frame_blit_page(picture, nullptr, x0, y0, 1, false, view_page);
  // The page now holds the pixels, so the picture is not needed during the loop.
  frame_release(picture);
  play_menu_sound(gen[GEN_SFX_ACCEPT]);
  poll_keys();
  // A tile is 20 map pixels wide and zoom pixels wide in the picture: at zoom 4, map x 100 lies 20
  // pixels right of x0.
  const int mark_x = static_cast<int>(std::nearbyint(x0 + x / 20.0 * zoom));
  const int mark_y = static_cast<int>(std::nearbyint(y0 + y / 20.0 * zoom));
  int tog = 0;
  for (;;) {
    modal_frame_input();
    tog ^= 1;
    if (control_pressed(CTL_USE) || control_pressed(CTL_CANCEL) || any_new_key()) break;
    // The square alternates between the highlight and colour 0. Nothing restores the map beneath
    // it, which works because the mark does not move.
    rectangle_page(mark_x, mark_y, zoom, zoom, tog ? uicolors[UI_SELECTED] : 0, view_page);
    page_present(view_page);
    dowait();
  }
  forget_modal_keys();
  play_menu_sound(gen[GEN_SFX_CANCEL]);
}
