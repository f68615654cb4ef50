// Real windows under a virtual X server, with each built-in backend: a page of
// a known pattern is presented and the window's pixels are read back (xwd and
// convert), and a key sent with xdotool is read as its scancode. They run only
// on the virtual X server that ctest starts for them (XvfbWindowTests).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/backends/backend.h"
#include "gfx/backends/gfx_px.h"
#include "gfx/backends/px_window.h"
#include "gfx/backends/x_guard.h"
#include "gfx/input.h"
#include "platform/platform.h"
#include "tests/support/run_program.h"
#include "tests/support/virtual_display.h"
#include "tests/support/x_program.h"

namespace {

struct Picture {
  int w = 0, h = 0;
  std::string rgb;
  // Red, green and blue of a pixel as one number 0xRRGGBB; -1 outside.
  long at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return -1;
    size_t i = (static_cast<size_t>(y) * w + x) * 3;
    return (static_cast<unsigned char>(rgb[i]) << 16) | (static_cast<unsigned char>(rgb[i + 1]) << 8) |
           static_cast<unsigned char>(rgb[i + 2]);
  }
};

// The window's pixels, through xwd and convert to a binary PPM.
Picture capture(const std::string& window) {
  Picture pic;
  std::string ppm = shell_output("xwd -silent -id " + window + " | convert xwd:- -depth 8 ppm:-");
  // The header: "P6", width, height, maximum, each after blanks or comment lines.
  size_t pos = 0;
  std::vector<long> fields;
  while (fields.size() < 4 && pos < ppm.size()) {
    if (ppm[pos] == '#') {
      pos = ppm.find('\n', pos);
      if (pos == std::string::npos) return pic;
    } else if (std::isspace(static_cast<unsigned char>(ppm[pos]))) {
      ++pos;
    } else {
      size_t end = ppm.find_first_of(" \t\r\n", pos);
      if (end == std::string::npos) return pic;
      std::string field = ppm.substr(pos, end - pos);
      fields.push_back(fields.empty() ? (field == "P6" ? 0 : -1) : std::atol(field.c_str()));
      pos = end;
    }
  }
  if (fields.size() < 4 || fields[0] != 0 || fields[3] != 255) return pic;
  pic.rgb = ppm.substr(pos + 1);
  pic.w = static_cast<int>(fields[1]);
  pic.h = static_cast<int>(fields[2]);
  if (pic.rgb.size() < static_cast<size_t>(pic.w) * pic.h * 3) pic.w = pic.h = 0;
  return pic;
}

std::string find_window(const std::string& title) {
  for (int tries = 0; tries < 50; ++tries) {
    std::string id = shell_output("xdotool search --name '^" + title + "$' 2>/dev/null | head -n 1");
    while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
    if (!id.empty()) return id;
    plat_sleep_ms(50);
  }
  return "";
}

// Left half red (1), top right green (2), bottom right blue (3).
void show_pattern() {
  static unsigned char pal[1024] = {};
  pal[4 + 2] = 255;
  pal[8 + 1] = 255;
  pal[12 + 0] = 255;
  std::vector<unsigned char> page(320 * 200);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) page[static_cast<size_t>(y) * 320 + x] = x < 160 ? 1 : (y < 100 ? 2 : 3);
  std::lock_guard<std::mutex> lock(input_mutex());
  gfx_setpal(pal);
  gfx_showpage(page.data(), 320, 200);
}

// Moves the pointer over the window and types "a" through the X test extension.
bool key_a_arrives(const std::string& window) {
  shell_output("xdotool mousemove --window " + window + " 30 30");
  plat_sleep_ms(100);
  shell_output("xdotool keydown a sleep 0.3 keyup a");
  for (int i = 0; i < 150; ++i) {
    if (io_pollkeyevents) io_pollkeyevents();
    poll_keys();
    if (key_state(30) & 6) return true;
    plat_sleep_ms(20);
  }
  return false;
}

// Starts the chosen px backend with the polling thread, as the program does, and
// titles its window; the window's id, empty when px did not start.
std::string start_px_with_polling(const std::string& title) {
  backend_init(request_close, "PX_PROGRAM_ICON");
  if (gfx_backend_name != "px") return "";
  polling_thread_start();
  {
    std::lock_guard<std::mutex> lock(input_mutex());
    gfx_windowtitle(title.c_str());
  }
  return find_window(title);
}

class XvfbWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    REQUIRE_OWN_VIRTUAL_DISPLAY();
    backend_table_init();
    input_reset_state();
  }
  void TearDown() override {
    polling_thread_stop();
    gfx_px_close_window();
    backend_table_init();
    backend_clear_slots();
  }
};

TEST_F(XvfbWindowTest, SdlShowsPagesAndReadsKeys) {
  setenv("SDL_VIDEODRIVER", "x11", 1);
  ASSERT_EQ(backend_option("gfx", "sdl"), 2);
  ASSERT_EQ(gfx_setoption("zoom", "2"), 2);
  backend_init(request_close, "PX_PROGRAM_ICON");
  ASSERT_EQ(gfx_backend_name, "sdl");
  gfx_windowtitle("xvfbtest-sdl");
  show_pattern();
  std::string window = find_window("xvfbtest-sdl");
  ASSERT_FALSE(window.empty());
  show_pattern();
  Picture pic = capture(window);
  ASSERT_EQ(pic.w, 640);
  ASSERT_EQ(pic.h, 400);
  EXPECT_EQ(pic.at(10, 10), 0xFF0000);
  EXPECT_EQ(pic.at(319, 399), 0xFF0000);
  EXPECT_EQ(pic.at(320, 0), 0x00FF00);
  EXPECT_EQ(pic.at(639, 199), 0x00FF00);
  EXPECT_EQ(pic.at(320, 200), 0x0000FF);
  EXPECT_TRUE(key_a_arrives(window));
  gfx_close();
}

TEST_F(XvfbWindowTest, PxShowsPagesWithTheLetterboxAndReadsKeys) {
  ASSERT_EQ(backend_option("gfx", "px"), 2);
  gfx_px_reset_options();
  ASSERT_EQ(gfx_setoption("border", "1"), 2);
  std::string window = start_px_with_polling("xvfbtest-px");
  ASSERT_FALSE(window.empty());
  EXPECT_TRUE(needs_polling);
  show_pattern();
  Picture pic = capture(window);
  ASSERT_EQ(pic.w, 640);
  ASSERT_EQ(pic.h, 440);
  EXPECT_EQ(pic.at(10, 19), 0x000000);  // the border above the picture
  EXPECT_EQ(pic.at(10, 20), 0xFF0000);
  EXPECT_EQ(pic.at(320, 20), 0x00FF00);
  EXPECT_EQ(pic.at(639, 219), 0x00FF00);
  EXPECT_EQ(pic.at(320, 220), 0x0000FF);
  EXPECT_EQ(pic.at(639, 419), 0x0000FF);
  EXPECT_EQ(pic.at(10, 420), 0x000000);  // and below it
  EXPECT_TRUE(key_a_arrives(window));
  polling_thread_stop();
  gfx_px_close_window();
}

TEST_F(XvfbWindowTest, PxDepth32AtZoom1) {
  ASSERT_EQ(backend_option("gfx", "px"), 2);
  gfx_px_reset_options();
  gfx_setoption("z", "1");
  gfx_setoption("d", "24");  // drawn as 32 bits
  backend_init(request_close, "PX_PROGRAM_ICON");
  ASSERT_EQ(gfx_backend_name, "px");
  EXPECT_EQ(backend_info, "gfx_px, 32bpp, X11 driver");
  gfx_windowtitle("xvfbtest-px32");
  std::string window = find_window("xvfbtest-px32");
  ASSERT_FALSE(window.empty());
  show_pattern();
  Picture pic = capture(window);
  ASSERT_EQ(pic.w, 320);
  ASSERT_EQ(pic.h, 240);  // the border is forced on at zoom 1 with 32 bits
  EXPECT_EQ(pic.at(0, 9), 0x000000);
  EXPECT_EQ(pic.at(0, 10), 0xFF0000);
  EXPECT_EQ(pic.at(200, 10), 0x00FF00);
  EXPECT_EQ(pic.at(200, 110), 0x0000FF);
  gfx_px_close_window();
}

// The pointer read over a real window by the polling thread while the main thread
// sets and frees the mouse rectangle (mouse_show frees it without the input mutex).
TEST_F(XvfbWindowTest, PxMouseRectangleWhileThePollingThreadReads) {
  ASSERT_EQ(backend_option("gfx", "px"), 2);
  gfx_px_reset_options();
  std::string window = start_px_with_polling("xvfbtest-pxmouse");
  ASSERT_FALSE(window.empty());
  show_pattern();
  // Waits until the pointer reads as page pixel (x, y).
  auto pointer_at = [](int x, int y) {
    MouseInfo m;
    for (int i = 0; i < 150; ++i) {
      mouse_read(m);
      if (m.x == x && m.y == y) return true;
      plat_sleep_ms(20);
    }
    return false;
  };
  shell_output("xdotool mousemove --window " + window + " 300 300");
  EXPECT_TRUE(pointer_at(150, 150));
  mouse_clip(0, 50, 0, 40);
  EXPECT_TRUE(pointer_at(50, 40));  // held inside and moved there
  // The polling thread reads the pointer meanwhile; mouse_show takes no input mutex.
  for (double end = plat_monotonic_seconds() + 0.2; plat_monotonic_seconds() < end;) mouse_show();
  EXPECT_FALSE(gfx_px_mouse_rect().active);
  shell_output("xdotool mousemove --window " + window + " 300 300");
  EXPECT_TRUE(pointer_at(150, 150));  // free again
  polling_thread_stop();
  gfx_px_close_window();
}

// A display lost under the px backend: closing the backend, as every way out
// of the program does, joins the window's X thread and closes the window. It
// runs in a child process, which the lost display marks for good.
TEST_F(XvfbWindowTest, PxClosesItsWindowAfterALostDisplay) {
  if (!xvfb_available()) GTEST_SKIP() << "no Xvfb";
  PrivateXServer server;
  ASSERT_FALSE(server.display().empty());
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    setenv("DISPLAY", server.display().c_str(), 1);
    plat_catch_stop_signals();  // as the program starts
    x_guard_install();
    gfx_px_setprocs();
    if (!px_open(64, 40, 8, false, true)) _exit(10);
    char c = 1;
    if (write(ready[1], &c, 1) != 1) _exit(11);
    for (int i = 0; i < 500 && !x_display_failed(); ++i) {
      px_flip();
      plat_sleep_ms(20);
    }
    if (!x_display_failed()) _exit(12);
    gfx_close();
    _exit(px_is_open() ? 13 : 0);
  }
  close(ready[1]);
  char c = 0;
  EXPECT_EQ(read(ready[0], &c, 1), 1);
  close(ready[0]);
  server.stop();
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no window, 12 the loss not seen, 13 the window still open";
}

}  // namespace
