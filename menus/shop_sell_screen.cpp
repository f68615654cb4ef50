/*
 * Runs the frame loop in which the player picks an inventory slot and sells from it. SellScreen
 * holds the sale state, the cursor and the first visible slot; a frame reads the keys, which may
 * sell or move, then draws what they left. The selling rules sit in the ShopSell functions, and
 * sell_info must run again whenever the cursor changes slot, since drawing only shows the line it
 * stored.
 */
#include "menus/shop_sell_screen.h"

#include <algorithm>

#include "data/general_data.h"
#include "data/names.h"
#include "data/uicolors.h"
#include "game/world/money.h"
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/screen_fades.h"
#include "menus/items_screen.h"
#include "gfx/timing.h"
#include "menus/modal_screen.h"
#include "menus/shop_selling.h"

namespace {

constexpr int SHOWN_SLOTS = 63;  // 21 rows of 3

struct SellScreen {
  ShopSell s;
  int cursor = 0, top = 0, tog = 0;
  ModalPages pages;
};

void slot_colours(const SellScreen& k, int i) {
  const bool blocked = k.s.blocked[i];
  if (i == k.cursor) text_colour(uicolors[blocked ? 16 : UI_SELECTED + k.tog], uicolors[8]);
  else text_colour(uicolors[blocked ? UI_DISABLED : UI_CAPTION], 0);
}

void draw_screen(SellScreen& k) {
  const int page = k.pages.screen;
  centerbox(160, 92, 304, 176, 1, page);
  const int last = std::min(k.top + SHOWN_SLOTS - 1, items_last_slot());
  for (int i = k.top; i <= last; ++i) {
    slot_colours(k, i);
    // The top moves by whole rows, so i % 3 stays the column. With top 3, slot 7 lands in column
    // 1, row 1: x 116, y 20.
    text_draw(inventory[i].text, 20 + 96 * (i % 3), 12 + 8 * ((i - k.top) / 3), page);
  }
  centerbox_translucent(160, 180, 312, 20, 4, page);
  text_draw_edged(k.s.info, center_text_x(k.s.info, 160), 175, uicolors[UI_TEXT], page);
  const std::string money = std::to_string(gold) + " " + read_global_string(32, "Money", 10);
  text_draw_edged(money, 310 - 8 * static_cast<int>(money.size()), 1, uicolors[16], page);
  ShopAlert& a = k.s.alert;
  if (a.ticks > 0) {
    // An alert loses one tick per drawn frame and covers the info line until it reaches 0.
    --a.ticks;
    centerbox(160, 178, 8 * static_cast<int>(a.text.size()) + 8, 14, 4, page);
    text_draw_edged(a.text, center_text_x(a.text, 160), 173, uicolors[UI_SELECTED + k.tog], page);
  }
}

void move(SellScreen& k, int to) {
  play_menu_sound(gen[GEN_SFX_CURSOR]);
  k.cursor = to;
  sell_info(k.s, k.cursor);
}

// One frame's keys; false when the screen ends.
bool sell_keys(SellScreen& k) {
  // Cancel is noted first but acted on last, so a sale or move pressed in the same frame still
  // happens.
  const bool leave = control_pressed(CTL_CANCEL);
  const int last = items_last_slot();
  if (control_pressed(CTL_USE)) sell_one(k.s, k.cursor);
  if (control_pressed(CTL_UP) && k.cursor >= 3) {
    move(k, k.cursor - 3);
    if (k.cursor < k.top) k.top -= 3;
  }
  if (control_pressed(CTL_DOWN) && k.cursor <= last - 3) {
    move(k, k.cursor + 3);
    // Scrolls one row once the cursor passes the last visible slot: from top 0, slot 63 makes the
    // top 3.
    if (k.cursor > k.top + SHOWN_SLOTS - 1) k.top += 3;
  }
  // Left and right wrap inside the row: left from slot 3 goes to 5, right from 5 to 3.
  if (control_pressed(CTL_LEFT)) move(k, k.cursor % 3 == 0 ? k.cursor + 2 : k.cursor - 1);
  if (control_pressed(CTL_RIGHT)) move(k, k.cursor % 3 == 2 ? k.cursor - 2 : k.cursor + 1);
  return !leave;
}

}  // namespace

void shop_sell_screen(int shop, const ShopDef& def) {
  SellScreen k;
  if (!open_modal_pages(k.pages)) return;
  open_shop_sell(k.s, shop, def);
  play_menu_sound(gen[GEN_SFX_ACCEPT]);
  sell_info(k.s, 0);
  poll_keys();
  for (;;) {
    modal_frame_input();
    k.tog ^= 1;
    if (!sell_keys(k)) break;
    draw_screen(k);
    present_modal_frame(k.pages);
    dowait();
  }
  close_modal_pages(k.pages);
  forget_modal_keys();
  play_menu_sound(gen[GEN_SFX_CANCEL]);
}
