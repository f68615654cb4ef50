// The team screen's keys and drawing.
#include "menus/team_screen.h"

#include <algorithm>

#include "data/bitset.h"
#include "data/general_data.h"
#include "data/uicolors.h"
#include "data/util.h"
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/screen_fades.h"
#include "gfx/timing.h"
#include "menus/hero_picker.h"
#include "menus/modal_screen.h"

namespace {

int ui(int entry) { return uicolors[entry]; }


void reserve_keys(TeamMenuState& s) {
  if (!control_pressed(CTL_UP) && !control_pressed(CTL_DOWN)) return;
  play_menu_sound(gen[GEN_SFX_CURSOR]);
  // The range starts at TEAM_NONE, so the active row is one stop in the cycle: Up from it leads to
  // the last entry, and Down from the last entry leads back to it.
  s.reserve_cursor = wrapstep(s.reserve_cursor, TEAM_NONE, s.last, control_pressed(CTL_UP) ? -1 : 1);
  // Keeps the cursor inside the window of eight rows. With 12 entries and top 0, moving to entry 8
  // gives top 1, and wrapping up to entry 11 gives top 4. The max keeps top at 0 when the cursor
  // is TEAM_NONE, since drawing uses top as an index.
  if (s.reserve_cursor < s.top) s.top = std::max(s.reserve_cursor, 0);
  if (s.reserve_cursor > s.top + TEAM_ROWS_SHOWN - 1) s.top = s.reserve_cursor - (TEAM_ROWS_SHOWN - 1);
  refresh_team_info(s);
}

// False when the screen is left.
bool team_keys(TeamMenuState& s) {
  if (control_pressed(CTL_CANCEL)) {
    play_menu_sound(gen[GEN_SFX_CANCEL]);
    // Cancel works in two stages: with a pick it only drops the pick, and without one it leaves.
    // Both keys are zeroed on leaving so that later readers of control_state do not see the
    // closing press.
    if (s.picked == TEAM_NONE) {
      control_state[CTL_USE] = control_state[CTL_CANCEL] = 0;
      return false;
    }
    s.picked = TEAM_NONE;
  }
  // Order mode never moves the reserve cursor from TEAM_NONE, so every use key there acts on the
  // active row. In team mode this runs first, so a step into the reserve list also stops Left and
  // Right in the same tick.
  if (s.mode == TEAM_MODE_TEAM) reserve_keys(s);
  if (s.reserve_cursor == TEAM_NONE && (control_pressed(CTL_LEFT) || control_pressed(CTL_RIGHT))) {
    play_menu_sound(gen[GEN_SFX_CURSOR]);
    s.active_cursor = wrapstep(s.active_cursor, 0, ACTIVE_SLOTS - 1, control_pressed(CTL_LEFT) ? -1 : 1);
    refresh_team_info(s);
  }
  if (control_pressed(CTL_USE)) {
    play_menu_sound(gen[GEN_SFX_ACCEPT]);
    team_use_key(s);
  }
  return true;
}

int entry_colour(const TeamMenuState& s, int j) {
  const bool here = j == s.reserve_cursor;
  // Refusal is tested before the cursor and pick colours, so an entry that cannot take the picked
  // hero looks disabled even under the cursor.
  if (s.picked >= 0 && s.picked < ACTIVE_SLOTS && !reserve_entry_takes_pick(s, j))
    return here ? ui(s.tog ? 8 : 9) : ui(9);
  const bool picked = s.picked == ACTIVE_SLOTS + j;
  if (here) return ui((picked ? UI_SELECTED_DISABLED : UI_SELECTED) + s.tog);
  return picked ? ui(UI_SELECTED_DISABLED) : ui(UI_CAPTION);
}

void draw_team(const TeamMenuState& s, int page) {
  centerbox(160, 66, 130, 38, 1, page);
  int rank = 0;
  for (int slot = 0; slot < ACTIVE_SLOTS; ++slot) {
    const bool hero = party_slots[slot] != 0;
    if (hero || s.picked == slot) rectangle_page(slot * 30 + 105, 60, 20, 20, ui(UI_BOX_BACKGROUND0), page);
    // rank advances only on filled slots while x follows the slot itself. With heroes in slots 0
    // and 2, the second is drawn with rank 1 at x 165. A picked hero stands 6 pixels higher; a
    // picked empty slot shows just its square.
    if (hero) draw_party_walkabout(rank++, 4, slot * 30 + 105, s.picked == slot ? 54 : 60, page);
  }
  if (s.reserve_cursor == TEAM_NONE)
    text_draw_edged(std::string(1, '\x18'), s.active_cursor * 30 + 111, 52, ui(UI_SELECTED + s.tog), page);
  if (s.mode == TEAM_MODE_TEAM && s.last >= 0) {
    // Centre and height grow together, so the top edge stays at y 95 whatever the number of rows:
    // 3 rows give centre 115 and height 40.
    centerbox(160, 100 + 5 * s.rows, 8 * s.widest + 16, 10 * s.rows + 10, 1, page);
    for (int j = s.top; j <= std::min(s.top + TEAM_ROWS_SHOWN - 1, s.last); ++j) {
      const std::string& caption = s.entry_caption[j];
      text_draw_edged(caption, center_text_x(caption, 160), (j - s.top) * 10 + 100, entry_colour(s, j), page);
    }
  }
  if (!s.info.empty()) {
    centerbox(160, 44, 8 * static_cast<int>(s.info.size()) + 16, 14, 1, page);
    text_draw_edged(s.info, center_text_x(s.info, 160), 39, ui(UI_TEXT), page);
  }
}

}  // namespace

void team_menu(int& mode) {
  TeamMenuState s;
  s.mode = mode == TEAM_MODE_TEAM ? TEAM_MODE_TEAM : TEAM_MODE_ORDER;
  build_reserve_entries(s);
  ModalPages pages;
  if (!open_modal_pages(pages)) return;
  play_menu_sound(gen[GEN_SFX_ACCEPT]);
  poll_keys();
  for (;;) {
    modal_frame_input();
    // Flips between 0 and 1 each tick and is added to the selection colours, which makes the
    // cursor flicker.
    s.tog ^= 1;
    // Keys come before drawing, so a frame shows the result of its own tick. Leaving skips the
    // drawing but still reaches close_modal_pages.
    if (!team_keys(s)) break;
    draw_team(s, pages.screen);
    present_modal_frame(pages);
    dowait();
  }
  close_modal_pages(pages);
}
