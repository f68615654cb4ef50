/*
 * Runs the inn's dialog over a copied screen page until the party pays or cancels. Each frame
 * handles the keys first, then draws, presents, renews the backdrop and advances the fade-in. Only
 * the money is changed here, and choice is left in agreement with the result.
 */
#include "menus/inn_screen.h"

#include <cstdlib>
#include <string>

#include "data/general_data.h"
#include "data/names.h"
#include "data/uicolors.h"
#include "game/world/money.h"
#include "game/world/party.h"
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/screen_fades.h"
#include "gfx/screen_page.h"
#include "gfx/timing.h"
#include "menus/modal_screen.h"

namespace {

// These are also the values the caller passes and gets back in choice.
constexpr int PAY = 0, CANCEL = 1;

struct InnTexts {
  std::string pay, cancel, costs, have, money;
};

// Half of an 8-pixel character is 4, so 10 characters start 40 pixels left of the middle.
void draw_centred(const std::string& s, int y, int colour, int page) {
  text_draw_edged(s, 160 - 4 * static_cast<int>(s.size()), y, colour, page);
}

void draw_inn(const InnTexts& x, int choice, int price, int tog, int page) {
  // The box grows with the party: three heroes make it 34 pixels high.
  edgeboxstyle(0, 3, 218, 10 * party_size(ACTIVE_SLOTS - 1) + 4, 0, page, false, false);
  int row = 0;
  for (int slot = 0; slot < ACTIVE_SLOTS; ++slot) {
    if (party_slots[slot] <= 0) continue;
    // row counts only the heroes present, so an empty slot leaves no gap in the list.
    const int y = 5 + 10 * row++;
    const std::string& name = hero_names[slot];
    // Names end at x 128 and hit points start at 136, which keeps the columns apart whatever the
    // name's length.
    text_draw_edged(name, 128 - 8 * static_cast<int>(name.size()), y, uicolors[UI_TEXT], page);
    const std::string hp = std::to_string(std::abs(hero_stats[slot][STAT_CUR][STAT_HP])) + "/" +
                           std::to_string(std::abs(hero_stats[slot][STAT_MAX][STAT_HP]));
    text_draw_edged(hp, 136, y, uicolors[UI_TEXT], page);
  }
  centerbox_translucent(160, 90, 200, 60, 1, page);
  rectangle_page(130, 92, 60, 22, uicolors[UI_HIGHLIGHT], page);
  draw_centred(x.costs + " " + std::to_string(price) + " " + x.money, 70, uicolors[UI_TEXT], page);
  draw_centred(x.have + " " + std::to_string(gold) + " " + x.money, 80, uicolors[UI_TEXT], page);
  const int flash = uicolors[UI_SELECTED + tog];
  draw_centred(x.pay, 94, choice == PAY ? flash : uicolors[UI_CAPTION], page);
  draw_centred(x.cancel, 102, choice == CANCEL ? flash : uicolors[UI_CAPTION], page);
}

// One frame's keys: -1 paid, 0 cancelled, 1 the dialog stays.
int inn_keys(int& choice, int price) {
  if (control_pressed(CTL_CANCEL)) {
    choice = CANCEL;
    play_menu_sound(gen[GEN_SFX_CANCEL]);
    return 0;
  }
  if (control_pressed(CTL_UP) || control_pressed(CTL_DOWN) || control_pressed(CTL_LEFT) || control_pressed(CTL_RIGHT)) {
    play_menu_sound(gen[GEN_SFX_CURSOR]);
    // With two entries, each arrow key simply flips the choice.
    choice = choice == PAY ? CANCEL : PAY;
  }
  if (!control_pressed(CTL_USE)) return 1;
  if (choice == PAY && gold >= price) {
    // The price is widened before the minus, so negating it cannot overflow an int.
    add_gold(-static_cast<long long>(price));
    play_menu_sound(gen[GEN_SFX_ACCEPT]);
    return -1;
  }
  // Reached by choosing Cancel or by lacking the money. In the second case the sound refuses and
  // the dialog stays open: 30 gold against a price of 50 returns 1.
  play_menu_sound(gen[GEN_SFX_CANCEL]);
  return choice == CANCEL ? 0 : 1;
}

}  // namespace

void step_fade_in(int& fade_in_counter) {
  // The test for 1 comes before the countdown, so a counter of 3 goes to 2, then 1, and fades on
  // the third call. At 0 nothing happens.
  if (fade_in_counter == 1) {
    fade_in_counter = 0;
    fade_in();
    poll_keys();
  }
  if (fade_in_counter > 1) --fade_in_counter;
}

int inn_screen(int& choice, int price, int& fade_in_counter, int backdrop) {
  const InnTexts x{read_global_string(49, "Pay", 10), read_global_string(50, "Cancel", 10),
                   read_global_string(143, "THE INN COSTS", 20), read_global_string(145, "You have", 20),
                   read_global_string(32, "Money", 10)};
  const int screen = copy_screen_page();
  // Without a page the stay counts as cancelled, and choice is set to match.
  if (screen < 0) {
    choice = CANCEL;
    return 0;
  }
  if (backdrop >= 0) page_copy(backdrop, screen);
  play_menu_sound(gen[GEN_SFX_ACCEPT]);
  poll_keys();
  int tog = 0, result = 1;
  while (result == 1) {
    modal_frame_input();
    tog ^= 1;
    result = inn_keys(choice, price);
    if (result != 1) break;
    draw_inn(x, choice, price, tog, screen);
    page_present(view_page);
    // The picture is renewed after each frame; otherwise the translucent box would be laid over
    // its own earlier copy.
    if (backdrop >= 0) page_copy(backdrop, screen);
    // The step follows presenting, so a fade-in reveals the dialog already drawn.
    step_fade_in(fade_in_counter);
    dowait();
  }
  page_free(screen);
  forget_modal_keys();
  return result;
}
