// The items screen's loop and drawing.
#include <algorithm>
#include <string>

#include "data/general_data.h"
#include "data/names.h"
#include "data/uicolors.h"
#include "data/util.h"
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/screen_fades.h"
#include "gfx/timing.h"
#include "menus/items_screen.h"
#include "menus/menu_draw.h"
#include "menus/modal_screen.h"
#include "game/world/inventory.h"

namespace {

constexpr int COLUMN_W = 96, ROW_H = 8, CAPTION_CHARS = 11;

// Everything one run of the screen owns. The toggle flips each frame and picks between two
// neighbouring colours for the held slot.
struct ItemsScreen {
  ItemsMenuState st;
  ItemMarks usable{}, no_discard{};
  std::string commands[3];
  int tog = 0;
  ModalPages pages;
};

int ui(int n) { return uicolors[n]; }
// Rounds down, where plain division would round toward zero: -3, -2 and -1 all give row -1, the
// commands' row, instead of -1, 0 and 0.
int floor_div3(int p) { return p >= 0 ? p / 3 : -((2 - p) / 3); }

const std::string& position_text(const ItemsScreen& s, int p) {
  return p < 0 ? s.commands[p - ITEMS_DONE] : inventory[p].text;
}

// Later choices override earlier ones: held beats the cursor, and the cursor beats the plain
// colours. Within those, an item that may not be discarded is coloured before usability is looked
// at.
void draw_position(const ItemsScreen& s, int p, int page) {
  const ItemsMenuState& st = s.st;
  const bool usable = item_mark(s.usable, p), kept = p >= 0 && item_mark(s.no_discard, p);
  int fg = ui(kept ? 5 : (usable ? UI_CAPTION : UI_DISABLED)), bg = 0;
  if (p == st.cursor) {
    bg = ui(8);
    fg = ui(kept ? 16 : (usable ? UI_TEXT : UI_CAPTION));
  }
  if (p == st.held) {
    bg = ui(UI_HIGHLIGHT + s.tog);
    fg = p == st.cursor ? ui(UI_SELECTED + s.tog) : ui(UI_CAPTION);
  }
  text_colour(fg, bg);
  // With top at -3, slot 7 falls in column 1 and row 3, so it is drawn at x 116, y 36.
  text_draw(position_text(s, p), ((p + 3) % 3) * COLUMN_W + 20, ((p - st.top) / 3) * ROW_H + 12, page);
}

void draw_screen(ItemsScreen& s) {
  ItemsMenuState& st = s.st;
  const int page = s.pages.screen, last = items_last_slot();
  edgeboxstyle(8, 5, 304, std::min(180, floor_div3(last + 1) * ROW_H + 20), 0, page, false, false);
  const int bottom = std::min(st.top + 3 * ITEMS_PAGE_ROWS - 1, last);
  for (int p = st.top; p <= bottom; ++p) draw_position(s, p, page);
  centerbox_translucent(160, 192, 312, 16, 4, page);
  text_draw_edged(st.info, center_text_x(st.info, 160), 187, ui(UI_TEXT), page);
  // The scroll bar counts rows, not positions, so both values are converted on each draw.
  st.scroll.cursor = floor_div3(st.cursor);
  st.scroll.top = floor_div3(st.top);
  draw_list_scrollbar(st.scroll, MenuRect{20, 12, 287, 168}, 0, page);
}

}  // namespace

// Each frame handles keys, then rebuilds the info line, then draws, so a key's effect shows in the
// same frame. A failure to open the pages returns 0, just as when the player leaves.
int items_menu() {
  ItemsScreen s;
  const char* defaults[] = {"DONE", "AUTOSORT", "TRASH"};
  for (int i = 0; i < 3; ++i) s.commands[i] = padtowidth(read_global_string(35 + i, defaults[i], 10), " ", CAPTION_CHARS);
  if (!open_modal_pages(s.pages)) return 0;
  build_item_marks(s.usable, s.no_discard);
  // The range starts at row -1 for the commands: a last slot of 10 is row 3, which makes five rows
  // in all.
  s.st.scroll = MenuState{0, 0, 0, -1, floor_div3(items_last_slot()), ITEMS_PAGE_ROWS - 1, 0, 0};
  items_menu_info(s.st, s.no_discard);
  play_menu_sound(gen[GEN_SFX_ACCEPT]);
  poll_keys();
  int result = 0;
  for (;;) {
    modal_frame_input();
    s.tog ^= 1;
    items_menu_input(s.st, s.usable, s.no_discard);
    // Tested before quit, so a requested text box wins and the screen closes without the cancel
    // sound.
    if (s.st.result >= 0) {
      result = s.st.result;
      break;
    }
    if (s.st.quit) {
      play_menu_sound(gen[GEN_SFX_CANCEL]);
      break;
    }
    if (s.st.refresh) items_menu_info(s.st, s.no_discard);
    // The target picker takes this frame's picture as its backdrop: the
    // frozen picture goes back before drawing, not after showing.
    restore_modal_backdrop(s.pages);
    draw_screen(s);
    page_present(view_page);
    // With a repeat pending the wait is skipped, so the picker reopens at once over the picture
    // just shown.
    if (!s.st.repeat) dowait();
  }
  // Clears the press that ended the screen, so the caller does not take it as its own.
  control_state[CTL_USE] = control_state[CTL_CANCEL] = 0;
  close_modal_pages(s.pages);
  return result;
}
