/*
 * Freezes the picture behind a modal screen and runs the steps around its drawing: input first,
 * then the screen's own work, then present_modal_frame. Closing sets both page numbers back to -1,
 * so a second close frees nothing.
 */
#include "menus/modal_screen.h"

#include "gfx/controls.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/screen_page.h"
#include "gfx/timing.h"
#include "game/world/play_time.h"

bool open_modal_pages(ModalPages& pages) {
  pages.screen = copy_screen_page();
  pages.backdrop = page_new(320, 200);
  if (pages.screen < 0 || pages.backdrop < 0) {
    // Frees the one page that was made when the other failed.
    close_modal_pages(pages);
    return false;
  }
  page_copy(pages.screen, pages.backdrop);
  return true;
}

void close_modal_pages(ModalPages& pages) {
  if (pages.screen >= 0) page_free(pages.screen);
  if (pages.backdrop >= 0) page_free(pages.backdrop);
  pages = ModalPages{};
}

void modal_frame_input(bool count_play_time) {
  setwait(tick_ms, 0);
  poll_keys();
  if (count_play_time) update_playtime();
  readcontrols();
}

void present_modal_frame(const ModalPages& pages) {
  // Drawing went to pages.screen, a view of the shown page, so it is already here.
  page_present(view_page);
  restore_modal_backdrop(pages);
}

void restore_modal_backdrop(const ModalPages& pages) { page_copy(pages.backdrop, pages.screen); }

bool control_pressed(int control) { return control_state[control] > 1; }

void forget_modal_keys() {
  poll_keys();
  for (int c = 0; c <= 7; ++c) control_state[c] = 0;
}
