/*
 * Runs its own tick loop on a copied screen page until an answer is known. Each tick reads the
 * controls and lets quit_prompt_choice judge the offset reached so far; only then are left and
 * right applied and the picture drawn, so a step counts from the next tick on. A yes reaches the
 * caller through quit_flag, and both answers go out through leave_prompt.
 */
#include "game/quit_prompt.h"

#include <cstdlib>

#include "data/names.h"
#include "game/hero_movement.h"
#include "game/tick.h"
#include "game/world/walkabouts.h"
#include "gfx/screen_fades.h"
#include "data/uicolors.h"
#include "data/util.h"
#include "game/world/play_time.h"
#include "game/screen_page.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/pal16.h"
#include "gfx/timing.h"

int quit_prompt_choice(int offset, bool cancel_pressed, bool use_pressed) {
  if (cancel_pressed) return 0;
  // Use needs more than 20 pixels of walking; past 50 the side is taken without a key. At 5 pixels
  // a tick, use works from the fifth step (25), and the eleventh (55) decides alone.
  if ((use_pressed && std::abs(offset) > 20) || std::abs(offset) > 50) return offset < 0 ? 1 : 0;
  return -1;
}

static void draw_quit_prompt(int page, int offset, int facing, int tog, const std::string& caption,
                             const std::string& yes, const std::string& no) {
  centerbox(160, 95, 200, 42, 15, page);
  const WalkaboutImage& leader = hero_walkabouts[0];
  if (leader.sprite) {
    // Each direction has two frames, and halving the 0..3 walk counter shows each for two ticks:
    // facing 3 with counter 2 gives frame 7.
    int frame = facing * 2 + hero_walk_frame[0] / 2;
    if (frame >= 0 && frame < leader.sprite->arraylen)
      frame_blit_page(frame_element(leader.sprite, frame), leader.pal ? &leader.pal->col : nullptr, 150 + offset,
                      90, 1, true, page);
  }
  text_draw_edged(caption, center_text_x(caption, 160), 80, uicolors[UI_TEXT], page);
  text_draw_edged(yes, 70, 96, offset < -20 ? uicolors[UI_SELECTED + tog] : uicolors[UI_CAPTION], page);
  // Ends at column 256 whatever the word's length, at 8 pixels a letter: "No" starts at 240.
  text_draw_edged(no, 256 - 8 * static_cast<int>(no.size()), 96,
                  offset > 20 ? uicolors[UI_SELECTED + tog] : uicolors[UI_CAPTION], page);
}

static void leave_prompt(int page) {
  poll_keys();
  for (int c = 0; c <= 7; ++c) control_state[c] = 0;
  page_free(page);
}

void quit_prompt() {
  int page = copy_screen_page();
  std::string caption = read_global_string(55, "Quit Playing?", 20);
  std::string yes = read_global_string(57, "Yes", 10);
  std::string no = read_global_string(58, "No", 10);
  int facing = 2;
  int offset = 0;
  int tog = 0;
  poll_keys();
  for (;;) {
    setwait(tick_ms, 0);
    poll_keys();
    // Alternates between 0 and 1, so the answer that use would take blinks between two colours.
    tog ^= 1;
    update_playtime();
    readcontrols();
    hero_walk_frame[0] = wrapstep(hero_walk_frame[0], 0, 3, 1);
    int choice = quit_prompt_choice(offset, control_state[CTL_CANCEL] > 1, control_state[CTL_USE] > 1);
    if (choice >= 0) {
      if (choice == 1) {
        quit_flag = 1;
        fade_out(0, 0, 0);
      } else if (control_state[CTL_CANCEL] > 1) {
        quit_flag = 0;
      }
      leave_prompt(page);
      return;
    }
    if (control_state[CTL_LEFT] > 0) {
      offset -= 5;
      facing = 3;
    }
    if (control_state[CTL_RIGHT] > 0) {
      offset += 5;
      facing = 1;
    }
    if (page >= 0) draw_quit_prompt(page, offset, facing, tog, caption, yes, no);
    page_present(view_page);
    dowait();
  }
}
