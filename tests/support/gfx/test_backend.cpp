/*
 * Stands in for a real graphics backend by keeping everything in the one global test_backend. The
 * output slots append what they are given to its records, while the input slots take from what a
 * test queued there. Installing resets that global and then fills the slots, so keys must be
 * queued after it. TestGraphics installs the backend before it starts the pages.
 */
#include "tests/support/gfx/test_backend.h"

#include <chrono>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "gfx/backends/backend.h"
#include "gfx/backends/gfx_slots.h"
#include "gfx/draw.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "gfx/palette.h"

TestBackend test_backend;

namespace {

// tb_<slot> for each slot, which test_backend_install puts into it.
int tb_gfx_init(GfxTerminateFn, const char*, char* info, int info_len) {
  ++test_backend.init_calls;
  if (info && info_len > 0) std::snprintf(info, info_len, "test backend");
  return 1;
}
void tb_gfx_close() { ++test_backend.close_calls; }
int tb_gfx_getversion() { return 1; }
void tb_gfx_showpage(const unsigned char* pixels, int w, int h) {
  ShownPage p;
  p.w = w;
  p.h = h;
  // Copied, so that later drawing in the caller's buffer leaves the recorded page as it was shown.
  p.pixels.assign(pixels, pixels + static_cast<size_t>(w) * h);
  test_backend.pages.push_back(std::move(p));
}
void tb_gfx_setpal(const unsigned char* pal) {
  std::array<uint8_t, 1024> a;
  // Reads 1024 bytes, four for each of 256 colours, so pal must hold that many.
  std::memcpy(a.data(), pal, a.size());
  test_backend.palettes.push_back(a);
}
int tb_gfx_screenshot(const char* name) {
  test_backend.screenshots.push_back(name);
  return test_backend.screenshot_result;
}
void tb_gfx_setwindowed(int) {}
void tb_gfx_windowtitle(const char* title) { test_backend.titles.push_back(title); }
int* tb_gfx_getwindowstate() {
  // Static, because the caller gets a pointer to it that must outlive the call.
  static int state[2] = {1, 0};
  return state;
}
int tb_gfx_getresize(int* w, int* h) {
  if (test_backend.resize_w <= 0) return 0;
  *w = test_backend.resize_w;
  *h = test_backend.resize_h;
  // A resize is reported once; the next call returns 0 until a test sets a new size.
  test_backend.resize_w = test_backend.resize_h = 0;
  return 1;
}
void tb_gfx_setresizable(int) {}
int tb_gfx_setoption(const char*, const char*) { return 0; }
const char* tb_gfx_describe_options() { return ""; }
void tb_io_init() { ++test_backend.io_init_calls; }
void tb_io_pollkeyevents() {}
void tb_io_waitprocessing() {}
// A wait for a key that no test queued would hang the test run: after 10 s of
// empty polls the test fails and Space is pressed so the wait ends.
void tb_io_keybits(int* keys) {
  for (int i = 0; i < 128; ++i) keys[i] = 0;
  if (test_backend.key_polls.empty()) {
    double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    // The first empty poll only starts the timer; a later one, over 10 s on, fails the test. Going
    // back to -1 then gives a further wait its own 10 s.
    if (test_backend.idle_since < 0) {
      test_backend.idle_since = now;
    } else if (now - test_backend.idle_since > 10) {
      ADD_FAILURE() << "test backend: waited 10 s for a key no test queued; pressing Space";
      keys[57] = 3;
      test_backend.idle_since = -1;
    }
    return;
  }
  // Any queued poll restarts the timer, even one that names no key.
  test_backend.idle_since = -1;
  for (auto [k, v] : test_backend.key_polls.front())
    if (k >= 0 && k < 128) keys[k] = v;
  test_backend.key_polls.pop_front();
}
void tb_io_updatekeys(int*) {}
void tb_io_mousebits(int* x, int* y, int* wheel, int* buttons, int* clicks) { *x = *y = *wheel = *buttons = *clicks = 0; }
void tb_io_getmouse(int* x, int* y, int* wheel, int* buttons) { *x = *y = *wheel = *buttons = 0; }
void tb_io_setmouse(int, int) {}
void tb_io_setmousevisibility(int) {}
void tb_io_mouserect(int, int, int, int) {}
int tb_io_readjoysane(int, int* buttons, int* x, int* y) {
  *buttons = *x = *y = 0;
  return 0;
}

}  // namespace

void test_backend_install() {
  test_backend = TestBackend{};
// Pastes the slot's name after tb_, so gfx_init gets tb_gfx_init; a slot that has no such function
// does not compile.
#define TB_FILL_SLOT(slot, ...) slot = tb_##slot;
  GFX_BACKEND_SLOTS(TB_FILL_SLOT)
#undef TB_FILL_SLOT
}

void test_backend_press(int key) { test_backend.key_polls.push_back({{key, 3}}); }
void test_backend_hold(int key) { test_backend.key_polls.push_back({{key, 1}}); }

void test_backend_queue(const std::vector<int>& pressed, const std::vector<int>& held) {
  std::map<int, int> poll;
  for (int k : held) poll[k] = 1;
  // Written after the held keys, so a key in both lists reads 3, newly pressed.
  for (int k : pressed) poll[k] = 3;
  test_backend.key_polls.push_back(poll);
}

TestGraphics::TestGraphics() {
  test_backend_install();
  // graphics_start without choosing a backend: the pages and the clip.
  pages_start();
  clip_set_page(0, 0, 9999, 9999, 0);
  palette_dirty = false;
  window_w = 320;
  window_h = 200;
  follow_window = false;
  fps_display = false;
  fps_reset();
}

TestGraphics::~TestGraphics() { pages_release_all(); }

std::vector<std::string> frame_rows(const Frame* f) {
  std::vector<std::string> rows;
  for (int y = 0; y < f->h; ++y) {
    std::string r;
    for (int x = 0; x < f->w; ++x) {
      // Rows lie pitch apart, not w, which matters for a view narrower than its page.
      int v = f->image[static_cast<size_t>(y) * f->pitch + x];
      r += v <= 9 ? static_cast<char>('0' + v) : '#';
    }
    rows.push_back(r);
  }
  return rows;
}
