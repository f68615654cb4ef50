// Key repeat over scripted polls, the close-request entry, the mouse
// rectangle with its Scroll Lock release, the polling thread's sampling and
// the joystick wait of wait_key_or_button.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "gfx/backends/backend.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "platform/platform.h"
#include "tests/support/gfx/test_backend.h"

namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    input_reset_state();
    key_repeat_delay = 8;
    key_repeat_rate = 1;
    mouse_clip_active = mouse_clip_released = false;
  }
  void TearDown() override {
    input_reset_state();
    gfx_backend_name.clear();
  }
  TestGraphics graphics;
};

struct RepeatCase {
  const char* label;
  int key;
  std::vector<int> reported;  // what the backend reports at each poll
  int delay, rate;
  std::vector<int> expected;  // key_state at each poll
};

TEST_F(InputTest, KeyRepeat) {
  const RepeatCase cases[] = {
      {"held", 30, {7, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 0, {7, 1, 1, 1, 1, 1, 1, 3, 3, 3}},
      {"tapped between polls", 30, {6, 0}, 0, 0, {6, 0}},
      {"delay 1 rate 1", 72, {7, 1, 1}, 1, 1, {7, 3, 3}},
      {"rate 3", 30, {7, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 3, {7, 1, 1, 1, 1, 1, 1, 1, 3, 1, 1}},
      {"num lock", 69, {7, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 0, {7, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"caps lock", 58, {7, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 0, 0, {7, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {"pressed again while held", 30, {7, 1, 1, 1, 1, 1, 1, 1, 7, 1}, 0, 0, {7, 1, 1, 1, 1, 1, 1, 3, 7, 1}},
  };
  for (const RepeatCase& c : cases) {
    SCOPED_TRACE(c.label);
    input_reset_state();
    for (size_t i = 0; i < c.reported.size(); ++i) {
      test_backend.key_polls.push_back({{c.key, c.reported[i]}});
      poll_keys();
      EXPECT_EQ(key_state(c.key, c.delay, c.rate), c.expected[i]) << "poll " << i + 1;
    }
  }
}

TEST_F(InputTest, ArrowsPulseTogether) {
  // Up is pressed two polls before Right; both are held.
  test_backend.key_polls.push_back({{72, 7}});
  test_backend.key_polls.push_back({{72, 1}});
  for (int i = 0; i < 8; ++i) test_backend.key_polls.push_back({{72, 1}, {77, i == 0 ? 7 : 1}});
  for (int i = 0; i < 10; ++i) {
    poll_keys();
    int up = key_state(72), right = key_state(77);
    if (i >= 3) {
      EXPECT_EQ(up & 2, right & 2) << "poll " << i + 1;
    }
    if (i == 7) {
      EXPECT_EQ(up, 3);
    }  // Up's own 8th poll sets the pulse both share
  }
}

TEST_F(InputTest, KeyClearHoldsBackTheRepeat) {
  for (int i = 0; i < 9; ++i) test_backend.key_polls.push_back({{30, i == 0 ? 7 : 1}});
  for (int i = 0; i < 9; ++i) poll_keys();
  EXPECT_EQ(key_state(30), 3);
  key_clear(30);
  EXPECT_EQ(key_state(30), 0);
  std::vector<int> after;
  for (int i = 0; i < 7; ++i) {
    test_backend.key_polls.push_back({{30, 1}});
    poll_keys();
    after.push_back(key_state(30));
  }
  EXPECT_EQ(after, (std::vector<int>{1, 1, 1, 1, 1, 1, 3}));
}

TEST_F(InputTest, CloseEntryAndKeysOutsideTheTable) {
  EXPECT_EQ(key_state(KEY_CLOSE), 0);
  key_table[KEY_CLOSE] = 1;
  EXPECT_EQ(key_state(KEY_CLOSE), 1);
  key_table[KEY_CLOSE] = 0;
  for (int key : {-2, 128, 100000, -100000}) {
    key_table[key] = 5;  // writes go to a scratch entry, never outside the table
    EXPECT_EQ(key_state(key), 0) << key;
    key_clear(key);
  }
  for (int k = -1; k < 128; ++k) EXPECT_EQ(key_table[k], 0) << k;
}

// The end the game installs: here it gives back the pages and ends with the
// status poll_keys asked for.
void end_with_status(int status) {
  pages_release_all();
  std::exit(status);
}

TEST_F(InputTest, PageUpPageDownEscOrAStopSignalEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        set_stop_request_hook(end_with_status);
        test_backend.key_polls.push_back({{73, 1}, {81, 1}, {1, 7}});
        poll_keys();
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        set_stop_request_hook(end_with_status);
        plat_catch_stop_signals();
        raise(SIGTERM);
        poll_keys();
        std::exit(3);  // not reached: the signal only asked poll_keys to end the program
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(InputTest, WithoutTheCloseHookTheRequestStaysInTheKeyTable) {
  set_stop_request_hook(nullptr);
  test_backend.key_polls.push_back({{73, 1}, {81, 1}, {1, 7}});
  poll_keys();
  EXPECT_EQ(key_state(KEY_CLOSE), 1);
  key_table[KEY_CLOSE] = 0;
}

std::vector<std::string> rect_calls;
void record_mouserect(int a, int b, int c, int d) {
  rect_calls.push_back(std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c) + " " + std::to_string(d));
}
int next_clicks = 0;
void scripted_mousebits(int* x, int* y, int*, int* buttons, int* clicks) {
  *x = 1;
  *y = 2;
  *buttons = *clicks = next_clicks;
  next_clicks = 0;
}

TEST_F(InputTest, MouseClipAndScrollLock) {
  struct Case {
    const char* backend;
    bool clip_state_kept;
  } cases[] = {{"sdl", true}, {"px", true}, {"directx", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.backend);
    input_reset_state();
    mouse_clip_active = mouse_clip_released = false;
    rect_calls.clear();
    test_backend.titles.clear();
    io_mouserect = record_mouserect;
    io_mousebits = scripted_mousebits;
    gfx_backend_name = c.backend;
    window_title_set("Game");
    mouse_clip(10, 20, 30, 40);
    test_backend.key_polls.push_back({{70, 7}});  // Scroll Lock frees the mouse
    poll_keys();
    MouseInfo m;
    next_clicks = 1;  // a click puts the rectangle back
    mouse_read(m);
    EXPECT_EQ(m.clicks, 1);
    if (c.clip_state_kept) {
      EXPECT_EQ(rect_calls, (std::vector<std::string>{"10 20 30 40", "-1 -1 -1 -1", "10 20 30 40"}));
      EXPECT_EQ(test_backend.titles.back(), "Game (ScrlLock to free mouse)");
      mouse_clip(-1, -1, -1, -1);
      EXPECT_FALSE(mouse_clip_active);
      EXPECT_EQ(test_backend.titles.back(), "Game");
    } else {
      EXPECT_EQ(rect_calls, (std::vector<std::string>{"10 20 30 40"}));
      EXPECT_FALSE(mouse_clip_active);
    }
  }
}

// The polling thread's view of a backend: scripted key-down states and buttons.
std::deque<std::vector<int>> down_keys;
int held_buttons = 0;
void scripted_updatekeys(int* keys) {
  if (down_keys.empty()) return;
  for (int k : down_keys.front()) keys[k] |= 8;
  down_keys.pop_front();
}
void scripted_getmouse(int* x, int* y, int*, int* buttons) {
  *x = 3;
  *y = 4;
  *buttons = held_buttons;
}

TEST_F(InputTest, PollingCyclesCatchWhatHappensBetweenReads) {
  io_updatekeys = scripted_updatekeys;
  io_getmouse = scripted_getmouse;
  io_keybits = default_io_keybits;
  io_mousebits = default_io_mousebits;
  // Key 30 is tapped within two cycles; key 31 goes down and stays.
  down_keys = {{30}, {31}, {31}};
  held_buttons = 2;
  polling_cycle();
  held_buttons = 0;
  polling_cycle();
  poll_keys();
  EXPECT_EQ(key_state(30), 6);
  EXPECT_EQ(key_state(31), 7);
  MouseInfo m;
  mouse_read(m);
  EXPECT_EQ(m.x, 3);
  EXPECT_EQ(m.clicks, 2);   // the right button was clicked between reads
  EXPECT_EQ(m.buttons, 2);  // and counts as held
  polling_cycle();
  poll_keys();
  EXPECT_EQ(key_state(30), 0);
  EXPECT_EQ(key_state(31), 1);
  mouse_read(m);
  EXPECT_EQ(m.clicks, 0);
}

int joystick_asks = 0;
int joystick_button_two(int, int* buttons, int* x, int* y) {
  ++joystick_asks;
  *buttons = 2 | 8;
  *x = *y = 0;
  return 1;
}

TEST_F(InputTest, WaitKeyOrButtonAsksTheJoystickAfterThreeRounds) {
  joystick_asks = 0;
  io_readjoysane = joystick_button_two;
  EXPECT_EQ(wait_key_or_button(), 129);  // the lowest pressed button, 127 + 2
  EXPECT_EQ(joystick_asks, 1);
  EXPECT_EQ(test_backend.key_polls.size(), 0u);
  // A key pressed before the joystick is asked wins.
  joystick_asks = 0;
  test_backend.key_polls = {{}, {}, {{44, 7}}};
  EXPECT_EQ(wait_key_or_button(), 44);
  EXPECT_EQ(joystick_asks, 0);
}

}  // namespace
