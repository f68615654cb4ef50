/*
 * Shows a script error as a menu and blocks until it is answered. The dialog's items become menu
 * entries in the same order, so the cursor position is directly the index returned. Each tick
 * either settles the choice or moves the cursor and redraws the whole page.
 */
#include "game/script_error_dialog.h"

#include "data/menus.h"
#include "data/uicolors.h"
#include "game/world/play_time.h"
#include "gfx/boxes.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/list_keys.h"
#include "gfx/pages.h"
#include "gfx/palette.h"
#include "gfx/timing.h"
#include "menus/menu_defs.h"
#include "menus/menu_draw.h"
#include "menus/menu_stack.h"

namespace {

constexpr int DIALOG_TICK_MS = 55;

// Left columns that centre the known titles on 320 pixels with letters 8 wide: "Script Error!" has
// 13, so (320 - 104) / 2 = 108. A new title of another length needs its own line here.
int title_x(const std::string& title) {
  if (title == "Impossible error/engine bug!") return 48;
  if (title == "Script Error!") return 108;
  if (title == "Script Warning") return 104;
  return 92;
}

void draw_dialog(const ScripterrDialog& dialog, MenuDef& menu, MenuState& state) {
  int page = view_page;
  page_clear(page, uicolors[0]);
  centerbox(160, 12, 310, 15, 3, page);
  // The message in the title's colour: the menu drawn after it leaves its own
  // colours set for the next frame.
  const int text = uicolors[UI_TEXT];
  text_draw(dialog.title, title_x(dialog.title), 7, text, page);
  for (size_t i = 0; i < dialog.lines.size(); i++)
    text_draw(dialog.lines[i], 8, 25 + 10 * static_cast<int>(i), text, page);
  draw_menu(menu, state, page);
  // Compares the cursor with an item index, so the hint fits only while the debugger's entry
  // stands at that place in dialog.items.
  if (state.cursor == SCRIPTERR_DEBUGGER) {
    text_draw("The debugger is a usability train-wreck!", 0, 184, uicolors[UI_SELECTED], page);
    text_draw("Press F1 inside the debugger to see help", 0, 192, uicolors[UI_SELECTED], page);
  }
  page_present(page);
}

}  // namespace

int script_error_dialog(const ScripterrDialog& dialog) {
  MenuDef menu;
  ClearMenuData(menu);
  for (const std::string& caption : dialog.items) append_menu_item(menu, caption, 0, 0);
  // Moves the menu down 10 pixels per message line, the spacing draw_dialog uses, so a longer
  // message pushes it lower: 3 lines give -42.
  menu.OffsetY = 10 * (static_cast<int>(dialog.lines.size()) - 1) - 62;
  menu.AnchorY = -1;
  menu.Border = -4;
  MenuState state;
  state.active = -1;
  init_menu_state(state, menu);
  state.cursor = dialog.cursor;
  master_palette_set(master_palette);
  poll_keys();
  // -2 means undecided, since -1 already stands for Esc and 0 upward for the items.
  int choice = -2;
  while (choice == -2) {
    setwait(DIALOG_TICK_MS, 0);
    poll_keys();
    update_playtime();
    if (key_state(SC_ESC) > 1) {
      choice = -1;
    } else if (confirm_key_pressed()) {
      choice = state.cursor;
    } else {
      menu_state_keys(state);
      draw_dialog(dialog, menu, state);
    }
    if (choice == -2) dowait();
  }
  poll_keys();
  return choice;
}
