// Starting and stopping the graphics layer, showing pages, the window size and title.
#include <cmath>
#include <cstring>
#include <mutex>

#include "data/debug_log.h"
#include "data/uicolors.h"
#include "gfx/backends/backend.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/pal16.h"
#include "gfx/palette.h"
#include "gfx/sprite_cache.h"
#include "data/wordstack.h"
#include "platform/platform.h"

bool page_replace(int page, int w, int h);

int window_w = 320, window_h = 200;
int window_min_w = 320, window_min_h = 200;
bool window_resizable = false;
bool follow_window = false;
bool fps_display = false;

static int fps_frames = 0;
static double fps_time = 0;
static std::string fps_last_text;
static std::string remembered_title;
// Rows of a page that cannot go to the backend as they are (a view, or a size
// other than the window's); grows once, so presenting allocates nothing after.
static std::vector<uint8_t> present_scratch;

void graphics_start() {
  pages_start();
  backend_init(request_close, "PX_PROGRAM_ICON");
  clip_set_page(0, 0, 9999, 9999, 0);
  sprite_cache_init();
  pal16_cache_init();
  wordstack_free();  // the stack is not allocated until a package opens
  input_reset_state();
  (void)input_mutex();  // made on first use, before the polling thread exists
  if (needs_polling) polling_thread_start();
  if (io_init) io_init();
  fps_reset();
}

void graphics_stop() {
  polling_thread_stop();
  if (gfx_close) gfx_close();
  pages_release_all();
  sprite_cache_shutdown();
  wordstack_free();
}

void window_title_set(const std::string& title) {
  remembered_title = title;
  window_title_show(title);
}

void window_title_show(const std::string& title) {
  std::lock_guard<std::mutex> lock(input_mutex());
  if (gfx_windowtitle) gfx_windowtitle(title.c_str());
}

const std::string& window_title() { return remembered_title; }
const std::string& fps_text() { return fps_last_text; }

void fps_reset() {
  fps_time = plat_monotonic_seconds();
  fps_frames = 0;
  fps_last_text.clear();
}

static void fps_count() {
  ++fps_frames;
  double now = plat_monotonic_seconds();
  double elapsed = now - fps_time;
  if (elapsed > 1.0) {
    long tenths = static_cast<long>(std::floor(fps_frames * 10.0 / elapsed));
    fps_last_text = "fps:" + std::to_string(tenths / 10);
    if (tenths % 10) fps_last_text += "." + std::to_string(tenths % 10);
    fps_time = now;
    fps_frames = 0;
  }
}

// The pixels to hand to the backend: the page's own plane when it is whole and
// of the window's size, else its rows copied into the window-sized scratch.
static const uint8_t* present_pixels(const Frame* f) {
  if (f->w == window_w && f->h == window_h && f->pitch == f->w) return f->image;
  size_t n = static_cast<size_t>(window_w) * window_h;
  if (present_scratch.size() < n) present_scratch.resize(n);
  std::memset(present_scratch.data(), 0, n);
  int w = std::min(f->w, window_w), h = std::min(f->h, window_h);
  for (int y = 0; y < h; ++y)
    std::memcpy(present_scratch.data() + static_cast<size_t>(y) * window_w, f->image + static_cast<size_t>(y) * f->pitch, w);
  return present_scratch.data();
}

void page_present(int page) {
  Frame* f = page_frame(page, "page_present");
  if (!f) return;
  fps_count();
  if (fps_display) text_draw_edged(fps_last_text, 255, 190, uicolors[13], page);
  {
    std::lock_guard<std::mutex> lock(input_mutex());
    if (palette_dirty) {
      if (gfx_setpal) gfx_setpal(reinterpret_cast<const unsigned char*>(palette_upload));
      palette_dirty = false;
    }
    const uint8_t* pixels = present_pixels(f);
    if (gfx_showpage) gfx_showpage(pixels, window_w, window_h);
  }
  if (follow_window) page_fit_window(page);
}

int page_fit_window(int page) {
  if (!page_frame(page, "page_fit_window")) return 0;
  if (gfx_getresize) gfx_getresize(&window_w, &window_h);
  const Frame* f = video_pages[page];
  if (f->w == window_w && f->h == window_h) return 0;
  page_replace(page, window_w, window_h);
  return -1;
}

void window_reset_size() {
  window_resizable = false;
  window_w = 320;
  window_h = 200;
  for (size_t i = 0; i < video_pages.size(); ++i)
    if (video_pages[i]) page_fit_window(static_cast<int>(i));
}

void window_allow_resize(int min_w, int min_h) {
  window_resizable = true;
  window_min_w = min_w == -1 ? 320 : min_w;
  window_min_h = min_h == -1 ? 200 : min_h;
  window_w = std::max(window_w, window_min_w);
  window_h = std::max(window_h, window_min_h);
}

void window_set_size(int w, int h) {
  window_w = std::max(w, window_min_w);
  window_h = std::max(h, window_min_h);
}
