/*
 * Gives a modal screen its two pages and its frame steps. After opening, each tick begins with
 * modal_tick_start; once the screen has drawn, modal_present shows the frame and copies the
 * backdrop back, so the next drawing starts from the frozen picture.
 */
#include "menus/modal_frame.h"

#include "gfx/controls.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/screen_page.h"
#include "gfx/timing.h"
#include "game/world/play_time.h"

bool modal_pages_open(ModalPages& pages, bool blank) {
  pages.screen = copy_screen_page();
  pages.backdrop = page_new(320, 200);
  if (pages.screen < 0 || pages.backdrop < 0) {
    // One page may have been made; closing skips the one numbered below 0.
    modal_pages_close(pages);
    return false;
  }
  if (blank) page_copy(pages.backdrop, pages.screen);
  else page_copy(pages.screen, pages.backdrop);
  return true;
}

void modal_pages_close(ModalPages& pages) {
  if (pages.screen >= 0) page_free(pages.screen);
  if (pages.backdrop >= 0) page_free(pages.backdrop);
  pages = ModalPages{};
}

void modal_restore(const ModalPages& pages) { page_copy(pages.backdrop, pages.screen); }

void modal_present(const ModalPages& pages) {
  page_present(view_page);
  modal_restore(pages);
}

void modal_tick_start(bool play_time) {
  setwait(tick_ms, 0);
  poll_keys();
  if (play_time) update_playtime();
  readcontrols();
}
