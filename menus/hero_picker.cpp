/*
 * Shows the active heroes in a row and returns the party slot of the chosen one, skipping the
 * screen when there is no real choice. Empty slots are stepped over both when the cursor moves and
 * when the row is drawn. Pictures are looked up by rank among the heroes present, whereas the
 * cursor and the result are slot numbers.
 */
#include "menus/hero_picker.h"

#include "data/general_data.h"
#include "data/uicolors.h"
#include "data/util.h"
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/pal16.h"
#include "gfx/screen_fades.h"
#include "gfx/timing.h"
#include "game/world/party.h"
#include "game/world/walkabouts.h"
#include "menus/modal_screen.h"

// At most ACTIVE_SLOTS steps are made, so an empty party cannot loop forever. With slots 0 and 2
// filled, going right from 2 skips 3 and gives 0.
int next_active_hero(int slot, int step) {
  int s = slot;
  for (int tries = 0; tries < ACTIVE_SLOTS; ++tries) {
    s = wrapstep(s, 0, ACTIVE_SLOTS - 1, step);
    if (party_slots[s] != 0) return s;
  }
  return slot;
}

// rank is not the slot: with slots 0 and 2 filled, the hero in slot 2 has rank 1.
void draw_party_walkabout(int rank, int frame, int x, int y, int page) {
  if (rank < 0 || rank >= ACTIVE_SLOTS) return;
  const WalkaboutImage& w = hero_walkabouts[rank];
  if (!w.sprite || frame < 0 || frame >= w.sprite->arraylen) return;
  frame_blit_page(frame_element(w.sprite, frame), w.pal ? &w.pal->col : nullptr, x, y, 1, true, page);
}

namespace {

void draw_picker(const std::string& prompt, int cursor, int counter, int tog, int page) {
  centerbox(160, 100, 140, 52, 1, page);
  int rank = 0;
  for (int s = 0; s < ACTIVE_SLOTS; ++s) {
    if (party_slots[s] == 0) continue;
    // rank advances for present heroes only, while x follows the slot, so gaps stay visible. The
    // counter's 0 to 3 give the chosen hero frames 4, 4, 5, 5; the others stand still on 4.
    draw_party_walkabout(rank++, s == cursor ? 4 + counter / 2 : 4, s * 30 + 100, 100, page);
  }
  text_draw_edged(std::string(1, '\x19'), cursor * 30 + 106, 90, uicolors[UI_SELECTED + tog], page);
  text_draw_edged(prompt, center_text_x(prompt, 160), 80, uicolors[UI_TEXT], page);
}

}  // namespace

int pick_hero(const std::string& prompt, int& always) {
  const int first = find_party_slot(-1, 0, ACTIVE_SLOTS - 1, 1);
  // No hero to choose: a caller would open its screen for an empty slot.
  if (first < 0) {
    poll_keys();
    return -1;
  }
  // A nonzero always forces the screen even for one hero, for instance to let the player cancel.
  if (always == 0 && party_size(ACTIVE_SLOTS - 1) < 2) {
    poll_keys();
    return first;
  }
  play_menu_sound(gen[GEN_SFX_ACCEPT]);
  page_copy(draw_page, view_page);
  page_present(view_page);
  ModalPages pages;
  // Failing to open looks like a cancel to the caller.
  if (!open_modal_pages(pages)) return -1;
  poll_keys();
  int cursor = first, counter = 0, tog = 0, result = -1;
  for (;;) {
    modal_frame_input();
    tog ^= 1;
    counter = wrapstep(counter, 0, 3, 1);
    if (control_pressed(CTL_CANCEL)) {
      play_menu_sound(gen[GEN_SFX_CANCEL]);
      // result is still -1 here, and both ways out share the clean-up after the loop.
      break;
    }
    if (control_pressed(CTL_LEFT) || control_pressed(CTL_RIGHT)) {
      cursor = next_active_hero(cursor, control_pressed(CTL_LEFT) ? -1 : 1);
      play_menu_sound(gen[GEN_SFX_CURSOR]);
    }
    if (control_pressed(CTL_USE)) {
      result = cursor;
      break;
    }
    draw_picker(prompt, cursor, counter, tog, pages.screen);
    page_present(view_page);
    dowait();
  }
  close_modal_pages(pages);
  forget_modal_keys();
  return result;
}
