/*
 * Turns key presses into debugging actions on the running game. debug_keys first tests the keys
 * that work with or without Ctrl, then either the Ctrl set or the plain set, which is how F1 and
 * F11 get two meanings. The actions write directly into shared state such as gen, the leader's
 * position and tick_ms, or set flags that the frame drawing reads. Quick save, quick load,
 * teleport and the map overview are refused while a text box is shown.
 */
#include "game/debug_keys.h"
#include "game/world/shown_value.h"

#include <algorithm>

#include "data/general_data.h"
#include "game/debug_editors.h"
#include "game/hero_movement.h"
#include "game/map_entry.h"
#include "game/world/map_properties.h"
#include "game/teleport.h"
#include "game/world/textbox_state.h"
#include "game/world/walls.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "menus/menu_services.h"
#include "script/script_services.h"

int tag_debugger_on = 0;
int npc_debug_on = 0;

void debug_keys_reset() {
  shown_value_text.clear();
  tag_debugger_on = 0;
  npc_debug_on = 0;
}

namespace {

constexpr int SC_F1 = 59, SC_F2 = 60, SC_F3 = 61, SC_F5 = 63, SC_F6 = 64, SC_F7 = 65, SC_F8 = 66, SC_F9 = 67,
              SC_F10 = 68, SC_F11 = 87, SC_MINUS = 12, SC_EQUALS = 13, SC_KP_MINUS = 74, SC_KP_PLUS = 78;
constexpr int MIN_TICK_MS = 10, MAX_TICK_MS = 160;
constexpr int OPT_DEBUG_BIT9 = 9;

bool pressed(int key) { return key_state(key) > 1; }
bool held(int key) { return key_state(key) > 0; }
bool no_textbox() { return !textbox_state.shown; }

void set_tick_ms(int ms) {
  tick_ms = ms;
  shown_value_text = std::to_string(tick_ms);
}

// The keys tested whether or not Ctrl is held.
void common_keys() {
  if (pressed(SC_F2) && no_textbox()) save_sav_slot(QUICK_SAVE_SLOT);
  // The pending load checks the slot: an empty one keeps the game in play.
  if (pressed(SC_F3) && no_textbox()) deferred_loadgame = QUICK_SAVE_SLOT + 1;
  // The tag overlay and the script debugger exclude each other: F4 clears the script mode, and F10
  // clears the overlay.
  if (pressed(SC_F4)) {
    tag_debugger_on = tag_debugger_on ? 0 : 1;
    script_debug_mode = 0;
  }
  const bool ctrl = held(SC_CTRL);
  if (pressed(SC_F5) && !ctrl) {
    // In mode 0 the argument steps through 0, 5, 10, 15 and back to 0. From any other mode the
    // first press only returns to mode 0 with argument 0.
    if (gen[GEN_CAMERA_MODE] == 0) {
      gen[GEN_CAMERA_ARG1] = gen[GEN_CAMERA_ARG1] < 15 ? gen[GEN_CAMERA_ARG1] + 5 : 0;
    } else {
      gen[GEN_CAMERA_MODE] = 0;
      gen[GEN_CAMERA_ARG1] = 0;
    }
  }
  if (pressed(SC_F5) && ctrl) {
    // Integer division drops the part within the tile, so x 47 becomes 40.
    caterpillar_x[0] = caterpillar_x[0] / 20 * 20;
    caterpillar_y[0] = caterpillar_y[0] / 20 * 20;
    hero_xgo[0] = hero_ygo[0] = 0;
  }
  // Ignored while the mode is already 2, so a pan under way is not restarted. The array order
  // gives the direction numbers, 0 up to 3 left; with several arrows held, the last in that order
  // wins.
  if (held(SC_F6) && gen[GEN_CAMERA_MODE] != 2) {
    const int arrows[4] = {SC_UP, SC_RIGHT, SC_DOWN, SC_LEFT};
    for (int dir = 0; dir < 4; ++dir)
      if (held(arrows[dir])) {
        gen[GEN_CAMERA_ARG1] = dir;
        set_camera_pan_step();
      }
  }
  if (pressed(SC_F7)) gen[GEN_OPTION_BITS] ^= 1 << OPT_DEBUG_BIT9;
  if (pressed(SC_F10)) {
    script_debug_mode = (script_debug_mode + 1) % 3;
    tag_debugger_on = 0;
  }
}

void ctrl_keys() {
  if (pressed(SC_F1) && no_textbox() && teleport_tool()) enter_map(0, 0);
  // The tag overlay takes plus and minus for itself.
  if (tag_debugger_on == 0) {
    // Plus shortens the tick and so speeds the game up; minus lengthens it. Both stop at the
    // limits.
    if (pressed(SC_KP_PLUS) || pressed(SC_EQUALS)) set_tick_ms(std::max(tick_ms - 1, MIN_TICK_MS));
    if (pressed(SC_KP_MINUS) || pressed(SC_MINUS)) set_tick_ms(std::min(tick_ms + 1, MAX_TICK_MS));
  }
  if (pressed(SC_F11)) npc_debug_on = npc_debug_on ? 0 : 1;
}

void plain_keys() {
  if (pressed(SC_F1) && no_textbox()) map_overview(caterpillar_x[0], caterpillar_y[0]);
  if (pressed(SC_F8)) debug_word_editor(gen, "gen");
  if (pressed(SC_F9)) debug_word_editor(gmap, "gmap");
  // Flips 0 to -1 and back. Any other value would not reach 0: 1 would become -2.
  if (pressed(SC_F11)) walk_through_walls = ~walk_through_walls;
}

}  // namespace

// The direction in GEN_CAMERA_ARG1 is not touched here, so the caller sets it.
void set_camera_pan_step() {
  gen[GEN_CAMERA_MODE] = 2;
  gen[GEN_CAMERA_ARG2] = 1;
  gen[GEN_CAMERA_ARG3] = 5;
}

void debug_keys() {
  common_keys();
  if (held(SC_CTRL))
    ctrl_keys();
  else
    plain_keys();
}
