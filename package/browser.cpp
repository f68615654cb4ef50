// The browser's run: set-up, the tick loop with its fade-in, and the way out.
#include "package/browser.h"

#include <utility>

#include "gfx/audio/audio.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/palette.h"
#include "gfx/screen_fades.h"
#include "gfx/timing.h"
#include "platform/platform.h"

std::string browse_last_folder;

// The browser keeps its own pace, whatever tick a game set before it.
static constexpr int BROWSER_TICK_MS = 55;

void browser_reset() { browse_last_folder.clear(); }

void browser_open(BrowserScreen& s, const std::string& folder, const std::string& mask,
                  const std::string& temp_folder) {
  s = BrowserScreen{};
  s.entries.resize(BROWSE_LIST_BLOCK);
  s.mask = mask;
  s.ctx.folder = folder;
  s.ctx.temp_folder = temp_folder;
  browser_reread(s);
  s.describe_pending = true;
}

// Shows the frame drawn and starts the next on a cleared page.
static void show_frame(int& fade_countdown) {
  std::swap(view_page, draw_page);
  page_present(view_page);
  page_clear(draw_page, -1);
  if (fade_countdown == 1) {
    fade_in();
    poll_keys();
  }
  if (fade_countdown != 0) --fade_countdown;
}

std::string browse_files(int, std::string& start_folder, const std::string& mask, const std::string& temp_folder,
                         int& fade_countdown, const std::string&) {
  if (fade_countdown == 1) {
    static const RGBcolor black[256] = {};
    master_palette_set(black);
  }
  if (browse_last_folder.empty()) {
    browse_last_folder = plat_current_folder();
    if (browse_last_folder.empty() || browse_last_folder.back() != '/') browse_last_folder += "/";
  }
  std::string& last_folder = start_folder.empty() ? browse_last_folder : start_folder;
  BrowserScreen s;
  browser_open(s, last_folder, mask, temp_folder);
  poll_keys();
  for (;;) {
    setwait(BROWSER_TICK_MS, 0);
    poll_keys();
    browser_keys(s);
    if (s.done) break;
    browser_draw(s);
    show_frame(fade_countdown);
    dowait();
  }
  last_folder = s.ctx.folder;
  song_pause();
  return s.result;
}
