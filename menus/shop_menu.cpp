/*
 * Shows a shop's options as a list of rows and runs the screen behind the chosen one. shop_menu
 * turns the option bits into rows, then loops: menu_keys moves the cursor or calls run_option,
 * which runs the other screen to its end before the menu is drawn again. A shop with one option
 * skips the list and goes straight to its screen. fade_in_counter belongs to the caller; a night
 * at the inn can set it, and the loop hands it to step_fade_in after each drawn frame.
 */
#include "menus/shop_menu.h"

#include <string>

#include "data/general_data.h"
#include "data/names.h"
#include "data/uicolors.h"
#include "game/world/caterpillar.h"
#include "game/world/party.h"
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/screen_fades.h"
#include "gfx/timing.h"
#include "menus/equip_screen.h"
#include "menus/hero_picker.h"
#include "menus/inn_screen.h"
#include "menus/map_overview.h"
#include "menus/modal_screen.h"
#include "menus/save_slot_menu.h"
#include "menus/saved_games.h"
#include "menus/shop_buy_screen.h"
#include "menus/shop_buying.h"
#include "menus/shop_sell_screen.h"
#include "menus/team_screen.h"
#include "script/script_instances.h"

namespace {

constexpr int OPTIONS = 8, EXIT_ROW = -1;
// Indexed by bit number in shop_options, as are the defaults below, so both lists must keep the
// same order.
constexpr int OPTION_TEXT_IDS[OPTIONS] = {70, 71, 73, 72, 63, 66, 68, 65};
const char* const OPTION_DEFAULTS[OPTIONS] = {"Buy", "Sell", "Hire", "Inn", "Equip", "Save", "Map", "Team"};

struct ShopMenu {
  int shop = 0;
  ShopDef def;
  std::string texts[OPTIONS + 1];
  int rows[OPTIONS + 1] = {};  // option of each row, EXIT_ROW last
  int last = 0;                // the "Exit" row
  int cursor = 0, tog = 0;
  ModalPages pages;
};

// A paid night: the party healed, then the inn's script or a fade to dark blue.
// True when the script started and the menu should close for it.
bool stay_at_inn(ShopMenu& m, int& fade_in_counter) {
  int choice = 0;
  if (!inn_screen(choice, m.def.inn_price, fade_in_counter, m.pages.backdrop)) return false;
  restore_party_stats();
  // With a script set, the fade below doesn't happen, even if the script fails to start.
  if (m.def.inn_script > 0) return start_script(m.def.inn_script, current_script_index + 1, true, "inn", 1) == 1;
  fade_out(0, 0, 80);
  // The screen is faded out now; the counter makes the menu's loop bring it back.
  fade_in_counter = 1;
  return false;
}

// Runs an option's screen; true when the menu closes after it.
bool run_option(ShopMenu& m, int option, int& fade_in_counter) {
  switch (option) {
    case SHOP_BUY: shop_buy_screen(m.shop, BUY_ITEMS, m.def); break;
    case SHOP_SELL: shop_sell_screen(m.shop, m.def); break;
    case SHOP_HIRE: shop_buy_screen(m.shop, BUY_HEROES, m.def); break;
    case SHOP_INN: return stay_at_inn(m, fade_in_counter);
    case SHOP_EQUIP: {
      int always = 0;
      int slot = pick_hero(read_global_string(108, "Equip Who?", 20), always);
      if (slot >= 0) equip_screen(slot);
      break;
    }
    case SHOP_SAVE: {
      const int slot = save_slot_menu(SAVE_MODE);
      if (slot >= 0) save_sav_slot(slot);
      break;
    }
    case SHOP_MAP: map_overview(caterpillar_x[0], caterpillar_y[0]); break;
    case SHOP_TEAM: {
      int mode = TEAM_MODE_TEAM;
      team_menu(mode);
      break;
    }
    default: break;
  }
  return false;
}

void draw_menu(const ShopMenu& m) {
  const int page = m.pages.screen;
  // Ten pixels a row plus a margin: three options and Exit give last 3 and a height of 50. The box
  // centre moves with the height, so its top stays at 104.
  const int h = 10 * m.last + 20;
  centerbox(160, 104 + h / 2, 96, h, 1, page);
  const std::string& name = m.def.shop_name;
  centerbox(160, 90, 8 * static_cast<int>(name.size()) + 8, 16, 1, page);
  text_draw_edged(name, center_text_x(name, 160), 85, uicolors[UI_TEXT], page);
  for (int i = 0; i <= m.last; ++i) {
    const int colour = i == m.cursor ? uicolors[UI_SELECTED + m.tog] : uicolors[UI_CAPTION];
    text_draw_edged(m.texts[i], center_text_x(m.texts[i], 160), 109 + 10 * i, colour, page);
  }
}

// One frame's keys; false when the menu closes.
bool menu_keys(ShopMenu& m, bool single, int& fade_in_counter) {
  if (control_pressed(CTL_UP)) {
    m.cursor = m.cursor > 0 ? m.cursor - 1 : 0;
    play_menu_sound(gen[GEN_SFX_CURSOR]);
  }
  if (control_pressed(CTL_DOWN)) {
    m.cursor = m.cursor < m.last ? m.cursor + 1 : m.last;
    play_menu_sound(gen[GEN_SFX_CURSOR]);
  }
  if (control_pressed(CTL_CANCEL)) {
    play_menu_sound(gen[GEN_SFX_CANCEL]);
    return false;
  }
  // A single option counts as chosen on the first frame, before the menu has been drawn, unless
  // cancel is pressed.
  if (!control_pressed(CTL_USE) && !single) return true;
  if (m.rows[m.cursor] == EXIT_ROW) {
    play_menu_sound(gen[GEN_SFX_CANCEL]);
    return false;
  }
  // The option runs first in either case; the menu then closes if the option asks for it or was
  // the only one.
  return !run_option(m, m.rows[m.cursor], fade_in_counter) && !single;
}

}  // namespace

void shop_menu(int shop, int& fade_in_counter, int) {
  ShopMenu m;
  m.shop = shop;
  m.def = load_shop_def(shop);
  for (int option = 0; option < OPTIONS; ++option) {
    // A shop_options of 5, bits 0 and 2, gives the rows Buy, Hire and, after the loop, Exit.
    if (!(m.def.shop_options >> option & 1)) continue;
    m.texts[m.last] = read_global_string(OPTION_TEXT_IDS[option], OPTION_DEFAULTS[option], 10);
    m.rows[m.last++] = option;
  }
  // Exit isn't counted yet, so 0 means no option is set; the return comes before the sound and the
  // pages.
  if (m.last == 0) return;
  const bool single = m.last == 1;
  // Exit goes in without raising last, so last is its row and the lowest cursor stop.
  m.texts[m.last] = read_global_string(74, "Exit", 10);
  m.rows[m.last] = EXIT_ROW;
  play_menu_sound(gen[GEN_SFX_ACCEPT]);
  if (!open_modal_pages(m.pages)) return;
  poll_keys();
  for (;;) {
    modal_frame_input();
    m.tog ^= 1;
    if (!menu_keys(m, single, fade_in_counter)) break;
    draw_menu(m);
    present_modal_frame(m.pages);
    step_fade_in(fade_in_counter);
    dowait();
  }
  forget_modal_keys();
  close_modal_pages(m.pages);
}
