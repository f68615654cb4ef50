// A graphics backend for tests: fills every slot, records the pages and
// palettes it is shown, and plays back a script of key states.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

struct ShownPage {
  std::vector<uint8_t> pixels;  // w * h bytes, row after row
  int w = 0, h = 0;
  uint8_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * w + x]; }
};

struct TestBackend {
  std::vector<ShownPage> pages;                      // every gfx_showpage, in order
  std::vector<std::array<uint8_t, 1024>> palettes;   // every gfx_setpal, in order
  std::vector<std::string> titles;                   // every gfx_windowtitle
  // One entry per io_keybits call: the key table entries to report (key -> bits);
  // keys not named, and every key once the script has run out, read 0.
  std::deque<std::map<int, int>> key_polls;
  int resize_w = 0, resize_h = 0;  // a pending window resize for gfx_getresize; 0 none
  int screenshot_result = 0;       // what gfx_screenshot returns
  std::vector<std::string> screenshots;
  int init_calls = 0, close_calls = 0, io_init_calls = 0;
  // When the polls began to find no key queued (-1 a key was found since), so
  // that a wait for a key no test queued fails; each test's install starts it afresh.
  double idle_since = -1;
};

extern TestBackend test_backend;

// Clears the records and puts the test backend's entry points into every slot.
void test_backend_install();
// Queues one poll in which the key is newly pressed (bits 0 and 1), or held (bit 0).
void test_backend_press(int key);
void test_backend_hold(int key);
// Queues one poll in which these keys are newly pressed and these held.
void test_backend_queue(const std::vector<int>& pressed, const std::vector<int>& held = {});
// The graphics layer's pages and clip on the test backend for one test (no
// backend is chosen); the pages are released when the guard ends.
class TestGraphics {
 public:
  TestGraphics();
  ~TestGraphics();
  TestGraphics(const TestGraphics&) = delete;
  TestGraphics& operator=(const TestGraphics&) = delete;
};

struct Frame;
// A frame's pixels as one text per row, values 0 to 9 as digits and others as
// '#', so small expected grids can be written out in a test.
std::vector<std::string> frame_rows(const Frame* frame);
