/*
 * Lets the player edit a hero's name directly in the party data while a small box is redrawn on
 * two alternating pages. Since the edit is live, a copy of the old name is kept for cancel. The
 * page numbers, the calibration flag and a dark screen are put back before returning.
 */
#include "menus/hero_naming.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/general_data.h"
#include "data/heroes.h"
#include "data/names.h"
#include "data/uicolors.h"
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/screen_fades.h"
#include "gfx/text_entry.h"
#include "gfx/timing.h"
#include "game/world/party.h"
#include "menus/modal_screen.h"

namespace {

void draw_naming(const std::string& title, const std::string& bar, const std::string& name) {
  text_draw_edged(title, center_text_x(title, 160), 90, uicolors[UI_TEXT], draw_page);
  text_colour(uicolors[UI_HIGHLIGHT], uicolors[UI_HIGHLIGHT]);
  text_draw(bar, center_text_x(bar, 161), 101, draw_page);
  text_draw_edged(name, center_text_x(name, 160), 100, uicolors[UI_CAPTION], draw_page);
}

}  // namespace

void name_hero(int slot) {
  if (!party_slot_valid(slot) || party_slots[slot] == 0) return;
  HeroDef def;
  loadherodata(def, party_slots[slot] - 1);
  // A limit of 0 or less in the hero's data means the general one.
  const int maxlen = def.MaxNameLength > 0 ? def.MaxNameLength : HERO_NAME_CHARS;
  std::string& name = hero_names[slot];
  const std::string title = read_global_string(137, "Name the Hero", 20);
  // The bar covers the longer of limit and current name: a limit of 8 with an old name of 12 gives
  // 12 blanks.
  const std::string bar(std::max<size_t>(static_cast<size_t>(maxlen), name.size()), ' ');
  const std::string backup = name;
  // Ctrl typed here must not start the joystick calibration.
  const int calibrated = std::exchange(gen[GEN_JOY_CALIBRATED], 1);
  // Both pages must start with the same picture, because the loop redraws only the box on them.
  page_copy(draw_page, view_page);
  page_present(view_page);
  // The pages are exchanged every frame; the caller gets them back as they were.
  const int first_draw_page = draw_page;
  const bool faded = !screen_faded_in;
  if (faded) fade_in();
  poll_keys();
  for (;;) {
    modal_frame_input();
    centerbox(160, 100, 168, 32, 1, draw_page);
    // Space is a character of the name as well as a use key, so it must not confirm.
    if (control_pressed(CTL_USE) && key_state(SC_SPACE) == 0) break;
    // Cancel restores the name but keeps the box open; only the use key ends the loop.
    if (control_pressed(CTL_CANCEL)) name = backup;
    text_entry_keys(name, maxlen);
    draw_naming(title, bar, name);
    std::swap(draw_page, view_page);
    page_present(view_page);
    dowait();
  }
  // After an odd number of frames the two page numbers are exchanged. The last picture is copied
  // to the other page before swapping back, so the view page still holds what is on screen.
  if (draw_page != first_draw_page) {
    page_copy(view_page, draw_page);
    std::swap(draw_page, view_page);
  }
  play_menu_sound(gen[GEN_SFX_ACCEPT]);
  gen[GEN_JOY_CALIBRATED] = calibrated;
  if (faded) fade_out(0, 0, 0);
}
