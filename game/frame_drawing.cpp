/*
 * Builds one frame on draw_page from back to front: the map or a backdrop, then the text box, map
 * name, menus, script strings and debug overlays, so that later parts cover earlier ones. It also
 * changes state: it counts down the map name and, when the map is drawn, steps the tile animations
 * and uses up a pending harm flash. Drawing a frame twice would therefore hurry these along.
 * Showing the finished page is left to the caller.
 */
#include "game/frame_drawing.h"
#include "game/world/shown_value.h"

#include "data/bitset.h"
#include "data/general_data.h"
#include "game/hero_movement.h"
#include "gfx/layer_tilesets.h"
#include "gfx/screen_fades.h"
#include "data/tilemap.h"
#include "data/uicolors.h"
#include "game/world/current_map.h"
#include "game/debug_editors.h"
#include "game/debug_keys.h"
#include "game/teleport.h"
#include "game/world/map_properties.h"
#include "game/textbox_show.h"
#include "game/world/textbox_state.h"
#include "game/world/walkabouts.h"
#include "game/world/walls.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/pages.h"
#include "gfx/tilemap_draw.h"
#include "menus/menu_services.h"
#include "script/script_services.h"
#include "slices/slice.h"
#include "slices/slice_layout.h"
#include "slices/slice_types.h"

namespace {

bool overlay_suspended() { return readbit(gen, GEN_SUSPEND_BITS, SUSPEND_OVERLAY) != 0; }

// Draws map layer i through its slice when the map has it and it is shown.
void draw_map_layer_slice(int i, int page) {
  if (i < 0 || i >= MAP_LAYER_COUNT || i >= static_cast<int>(tile_layers.size())) return;
  // Layer 0 has no visibility bit; layer 3, for example, is tested with bit 2.
  if (i > 0 && !((gmap[GMAP_LAYER_BITS] >> (i - 1)) & 1)) return;
  if (Slice* sl = GameSlices.MapLayer[i]) DrawSlice(sl, page);
}

void draw_map(int page) {
  // Layer 0 is normally drawn in two passes, one before the heroes and NPCs and one with the
  // overhead tiles after them. With the overlay suspended, the first pass takes all tiles and the
  // second is skipped.
  int selection = overlay_suspended() ? MAPDRAW_ALL : MAPDRAW_UNDER;
  if (Slice* root = GameSlices.MapRoot) {
    // The root moves against the camera: camera x 100 puts it at -100. Screen positions are
    // refreshed after this and before any layer is drawn.
    root->X = -camera.x;
    root->Y = -camera.y;
    map_view_setup(&pass_map, 0, -1);
    RefreshSliceScreenPos(root);
  }
  if (Slice* layer0 = GameSlices.MapLayer[0]) ChangeMapSlice(layer0, map_slice_keep_tiles(), MAP_KEEP_TRANSPARENT, selection);
  draw_map_layer_slice(0, page);
  int over = map_overhead_layer();
  for (int i = 1; i < over; ++i) draw_map_layer_slice(i, page);
  // Whoever is drawn second covers the other, so the value 1 puts the heroes beneath the NPCs.
  if (gmap[GMAP_HEROES_FIRST] == 1) {
    cathero(page);
    draw_npcs(page);
  } else {
    draw_npcs(page);
    cathero(page);
  }
  int layers = static_cast<int>(tile_layers.size());
  for (int i = over; i < layers; ++i) draw_map_layer_slice(i, page);
  if (!overlay_suspended()) {
    if (Slice* layer0 = GameSlices.MapLayer[0]) {
      ChangeMapSlice(layer0, map_slice_keep_tiles(), MAP_KEEP_TRANSPARENT, MAPDRAW_OVERHEAD);
      DrawSlice(layer0, page);
    }
  }
  if (GameSlices.ScriptLayer) DrawSlice(GameSlices.ScriptLayer, page);
  cycle_tile_animations(layer_tilesets);
  // Clearing the flag after one fill limits the flash to a single frame. While a backdrop replaces
  // the map this is not reached, and the flash stays pending.
  if (harm_flash_pending == -1) {
    rectangle_page(0, 0, 320, 200, gmap[GMAP_HARM_FLASH], page);
    harm_flash_pending = 0;
  }
}

void draw_map_name(int page) {
  CurrentMap& cm = current_map;
  // A countdown above the map's own limit is dropped at once: 30 with a limit of 20 becomes 0 and
  // no name is shown. A limit of 0 hides the name altogether.
  if (cm.name_countdown > 0 && cm.name_countdown <= gmap[GMAP_NAME_TICKS]) {
    --cm.name_countdown;
    text_draw_edged(cm.name, center_text_x(cm.name, 160), 180, uicolor(13), page);
  } else {
    cm.name_countdown = 0;
  }
}

}  // namespace

void draw_game_frame() {
  int page = draw_page;
  // Either backdrop setting replaces the whole map with a copy of page 3.
  if (gen[GEN_TEXTBOX_BACKDROP] == 0 && gen[GEN_SCRIPT_BACKDROP] == 0)
    draw_map(page);
  else
    page_copy(3, page);
  if (GameSlices.TextboxLayer) DrawSlice(GameSlices.TextboxLayer, page);
  if (textbox_state.shown) animate_textbox();
  draw_map_name(page);
  // m is compared with topmenu as an int, so a topmenu of -1 draws no menu; an unsigned comparison
  // would let them all through.
  for (size_t m = 0; m < menu_stack.size() && static_cast<int>(m) <= topmenu; ++m)
    draw_menu(menu_stack[m], menu_states[m], page);
  text_draw_edged(shown_value_text, 0, 190, uicolor(13), page);
  draw_plotstrings();
  if (npc_debug_on) draw_npc_debug(page);
  if (tag_debugger_on > 0) tag_debugger(page);
  if (script_debug_mode) scriptdebugger(script_debug_mode, -1);
}
