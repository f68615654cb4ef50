// The spells screen's loop and drawing.
#include <string>

#include "data/debug_log.h"
#include "data/general_data.h"
#include "data/names.h"
#include "data/uicolors.h"
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/screen_fades.h"
#include "gfx/timing.h"
#include "menus/modal_screen.h"
#include "menus/spells_screen.h"
#include "game/world/party.h"

namespace {

// The state the key handling works on, with the texts, flash toggle and pages that only the loop
// and the drawing need.
struct SpellsScreen {
  SpellsMenuState st;
  std::string cancel_text, no_spells_text;
  int tog = 0;
  ModalPages pages;
};

int ui(int n) { return uicolors[n]; }

void draw_spells(const SpellsScreen& s) {
  const SpellsMenuState& st = s.st;
  const int page = s.pages.screen, flash = ui(UI_SELECTED + s.tog);
  for (int k = 0; k < SPELL_CANCEL; ++k) {
    const SpellEntry& e = st.spells[k];
    // Three columns of eight rows, in the order of the list: spell 7 is column 1, row 2, at x 116,
    // y 106.
    const int x = (k % 3) * 104 + 12, y = (k / 3) * 8 + 90;
    if (st.mode == 1 && k == st.spell_cursor) {
      // Under the cursor only a castable spell flashes; another one keeps the plain caption colour
      // on the highlight.
      text_colour(e.castable ? flash : ui(UI_CAPTION), ui(UI_HIGHLIGHT));
      text_draw(e.name, x, y, page);
    } else {
      text_colour(ui(e.castable ? UI_CAPTION : UI_DISABLED), 0);
      text_draw(e.name, x, y, page);
    }
  }
  const bool on_cancel = st.mode == 1 && st.spell_cursor == SPELL_CANCEL;
  text_colour(on_cancel ? flash : ui(UI_CAPTION), on_cancel ? ui(UI_HIGHLIGHT) : 0);
  text_draw(s.cancel_text, 16, 171, page);
  if (st.mode != 1) return;
  // The cursor may be on the cancel place, whose entry keeps its empty texts, so no cost or
  // description appears. This is why the array has one entry more than there are spells.
  const SpellEntry& e = st.spells[st.spell_cursor];
  if (!e.description.empty()) rectangle_page(6, 155, 308, 1, ui(21), page);
  text_colour(ui(15), 0);
  // Right-aligned at 303 with 8 pixels a character: a cost of 10 characters starts at x 223.
  text_draw(e.cost, 303 - 8 * static_cast<int>(e.cost.size()), 171, page);
  text_draw(e.description, 9, 158, page);
}

void draw_screen(const SpellsScreen& s) {
  const SpellsMenuState& st = s.st;
  const int page = s.pages.screen;
  centerbox_translucent(160, 100, 312, 184, 1, page);
  centerbox(206, 36, 200, 17, 2, page);
  centerbox(56, 50, 84, 60, 2, page);
  centerbox(160, 134, 308, 96, 2, page);
  rectangle_page(6, 168, 308, 1, ui(21), page);
  // Runs up to and including list_count, the index of "Exit".
  for (int j = 0; j <= st.list_count; ++j) {
    const SpellListEntry& e = st.lists[j];
    const bool here = j == st.list_cursor;
    // Drawn before the caption's colour is set, because draw_spells changes the text colour
    // itself.
    if (here && e.list >= 0) draw_spells(s);
    if (here) text_colour(st.mode == 1 ? ui(UI_CAPTION) : ui(UI_SELECTED + s.tog), ui(8));
    else text_colour(ui(UI_CAPTION), 0);
    text_draw(e.caption, 16, j * 10 + 25, page);
  }
  const std::string& name = hero_names[st.hero];
  // "Exit" is then the only entry, so no spells were drawn and the message has the area to itself.
  if (st.list_count == 0) {
    const std::string none = name + " " + s.no_spells_text;
    text_draw_edged(none, center_text_x(none, 160), 120, ui(UI_TEXT), page);
  }
  text_draw_edged(name, center_text_x(name, 206), 31, ui(UI_TEXT), page);
}

}  // namespace

void spells_menu(int slot) {
  // Range first, then the party slot: the rest of the screen takes party_slots - 1 as the hero
  // number, which needs a hero in the slot.
  if (slot < 0 || slot >= ACTIVE_SLOTS || party_slots[slot] == 0) {
    debug("spells_menu: no hero in party slot " + std::to_string(slot));
    return;
  }
  SpellsScreen s;
  s.st.hero = slot;
  s.cancel_text = read_global_string(51, "(CANCEL)", 10);
  s.no_spells_text = read_global_string(133, "has no spells", 20);
  // Must follow the setting of the hero, and fills the lists and spells before the first keys are
  // read.
  build_spell_lists(s.st);
  if (!open_modal_pages(s.pages)) return;
  play_menu_sound(gen[GEN_SFX_ACCEPT]);
  poll_keys();
  for (;;) {
    modal_frame_input();
    // Flips between 0 and 1 each frame; added to UI_SELECTED it alternates two colours, which
    // makes the selection flash.
    s.tog ^= 1;
    spells_menu_input(s.st);
    // Leaves before drawing, so the frame in which the screen is quit is not shown.
    if (s.st.quit) break;
    // The picker of a cast takes this frame's picture as its backdrop: the
    // frozen picture goes back before drawing, not after showing.
    restore_modal_backdrop(s.pages);
    draw_screen(s);
    page_present(view_page);
    // A repeating cast opens the picker again without waiting for a tick, but only after this
    // frame was drawn and shown with the new MP.
    if (!s.st.repeat) dowait();
  }
  play_menu_sound(gen[GEN_SFX_CANCEL]);
  forget_modal_keys();
  close_modal_pages(s.pages);
}
