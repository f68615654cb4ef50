// readcontrols over keys and a scripted joystick, the calibration screen, and
// "joyset.ini" written and read back.
#include <gtest/gtest.h>

#include <climits>
#include <deque>
#include <map>
#include <string>

#include "data/general_data.h"
#include "gfx/backends/backend.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "platform/platform.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

struct Reading {
  int x = 0, y = 0, buttons = 0;
};
std::deque<Reading> readings;  // one per io_readjoysane call; the last one repeats
// A test that sets this with the queue empty holds the stick still for any number of passes;
// 400,400 is the centre.
Reading last_reading{400, 400, 0};
bool joystick_present = true;

// Ignores the joystick number, so readings go out in call order to whichever joystick is asked
// for. A return of 0 means no answer, and the outputs are then left alone.
int scripted_joystick(int, int* buttons, int* x, int* y) {
  if (!joystick_present) return 0;
  if (!readings.empty()) {
    last_reading = readings.front();
    readings.pop_front();
  }
  *x = last_reading.x;
  *y = last_reading.y;
  *buttons = last_reading.buttons;
  return 1;
}

// Every read of the clock moves it on, so that each dowait ends at once.
double fast_now = 0;
double fast_clock() { return fast_now += 0.02; }

class ControlsTest : public TempDirTest {
 protected:
  // The table tests also call this between their cases to get back to known values, so it must
  // stay repeatable.
  void SetUp() override {
    input_reset_state();
    controls_reset_button_states();
    default_controls();
    // Written after default_controls, which sets thresholds of its own. Even offsets get 150 and
    // odd ones 650, so the centre at 400 crosses neither, while the 100 and 700 used below do.
    for (int i = 0; i < 4; ++i) joystick_config[UPTHRESH + i] = i % 2 ? 650 : 150;
    joystick_config[USEBUTTON] = JOY_BUTTON1;
    joystick_config[MENUBUTTON] = JOY_BUTTON2;
    io_readjoysane = scripted_joystick;
    readings.clear();
    last_reading = {400, 400, 0};
    joystick_present = true;
    joystick_available[0] = joystick_available[1] = 0;
    gen[GEN_JOY_CALIBRATED] = 0;
    joyset_set_folder(dir.path());
    plat_set_monotonic_clock(fast_clock);
    timing_reset();
  }
  void TearDown() override {
    plat_set_monotonic_clock(nullptr);
    joyset_set_folder("");
    gen[GEN_JOY_CALIBRATED] = 0;
    input_reset_state();
    controls_reset_button_states();
    unload_box_borders();  // the calibration screen's boxes load the border table
  }
  // One loop pass with the keys the backend reports.
  void pass(std::map<int, int> keys = {}) {
    // The backend hands out one queued map per poll, so the map must be queued before poll_keys.
    // An empty map means that no key is down.
    test_backend.key_polls.push_back(keys);
    poll_keys();
    readcontrols();
  }
  TestGraphics graphics;
};

// Key 1 is in the table twice because it drives both cancel and menu. The reported value 7 must
// reach the control unchanged, and controls 0 to 8 are all checked so that a stray one shows.
TEST_F(ControlsTest, DefaultKeys) {
  struct Case {
    int key, control;
  } cases[] = {{57, CTL_USE}, {28, CTL_USE}, {29, CTL_USE}, {1, CTL_CANCEL}, {1, CTL_MENU}, {56, CTL_CANCEL},
               {15, CTL_MENU}, {72, CTL_UP}, {80, CTL_DOWN}, {75, CTL_LEFT}, {77, CTL_RIGHT}, {51, CTL_EXTRA}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    pass({{c.key, 7}});
    for (int i = 0; i <= 8; ++i) {
      bool pressed = i == c.control || (c.key == 1 && (i == CTL_CANCEL || i == CTL_MENU));
      EXPECT_EQ(control_state[i], pressed ? 7 : 0) << "control " << i;
    }
    pass();
  }
}

// A held direction starts at 3 and then alternates between 1 and 2. Up goes on with 2 and the
// other three with 1, so the sequences are not interchangeable.
TEST_F(ControlsTest, HeldStickSteps) {
  gen[GEN_JOY_CALIBRATED] = 1;
  joystick_available[0] = -1;
  struct Case {
    Reading stick;
    int control;
    std::vector<int> expected;
  } cases[] = {{{400, 100, 0}, CTL_UP, {3, 2, 1, 2, 1}},
               {{400, 700, 0}, CTL_DOWN, {3, 1, 2, 1, 2}},
               {{100, 400, 0}, CTL_LEFT, {3, 1, 2, 1, 2}},
               {{700, 400, 0}, CTL_RIGHT, {3, 1, 2, 1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    last_reading = c.stick;
    std::vector<int> got;
    for (int i = 0; i < 5; ++i) {
      pass();
      got.push_back(control_state[c.control]);
    }
    EXPECT_EQ(got, c.expected);
    // One centred pass clears the control, and the next direction then starts again at 3.
    last_reading = {400, 400, 0};
    pass();
    EXPECT_EQ(control_state[c.control], 0);
  }
}

TEST_F(ControlsTest, JoystickButtons) {
  gen[GEN_JOY_CALIBRATED] = 1;
  joystick_available[0] = -1;
  // Button 1 (use) held for six passes.
  std::vector<int> use;
  // The held use button shows 0 in the first pass and then repeats in a cycle of three: 2, 1, 0.
  last_reading = {400, 400, 1};
  for (int i = 0; i < 6; ++i) {
    pass();
    use.push_back(control_state[CTL_USE]);
  }
  EXPECT_EQ(use, (std::vector<int>{0, 2, 1, 0, 2, 1}));
  // Button 2 (menu) held three passes, then released: menu, then cancel twice.
  last_reading = {400, 400, 0};
  pass();
  pass();
  std::vector<int> menu, cancel;
  // The control runs one pass behind the button: pressed in passes 1 to 3, menu reads 2 in passes
  // 2 to 4. Cancel stays 0 during the hold and gives 2 and 1 in passes 5 and 6.
  for (int buttons : {2, 2, 2, 0, 0, 0, 0}) {
    last_reading = {400, 400, buttons};
    pass();
    menu.push_back(control_state[CTL_MENU]);
    cancel.push_back(control_state[CTL_CANCEL]);
  }
  EXPECT_EQ(menu, (std::vector<int>{0, 2, 2, 2, 0, 0, 0}));
  EXPECT_EQ(cancel, (std::vector<int>{0, 0, 0, 0, 2, 1, 0}));
}

// Reading needs both the calibrated flag and an answering joystick. The stick is pushed up all
// through, so a control that stays 0 shows that it was not read.
TEST_F(ControlsTest, UncalibratedOrUnansweringJoystickIsNotRead) {
  joystick_available[0] = -1;
  last_reading = {400, 100, 1};
  pass();
  EXPECT_EQ(control_state[CTL_UP], 0);  // not calibrated
  gen[GEN_JOY_CALIBRATED] = 1;
  joystick_present = false;
  pass();
  EXPECT_EQ(joystick_available[0], 0);  // stopped answering: no longer read
  // Answering again is not enough: the joystick stays unread until the joysticks are looked for
  // anew, as Ctrl+J does in the next test.
  joystick_present = true;
  pass();
  EXPECT_EQ(control_state[CTL_UP], 0);
}

// Ctrl is key 29 and J is key 36. Whether the calibration screen ran is judged by how many queued
// key maps were taken.
TEST_F(ControlsTest, CtrlJCalibratesOnlyWhenUncalibrated) {
  gen[GEN_JOY_CALIBRATED] = 1;
  pass({{29, 1}, {36, 7}});
  EXPECT_TRUE(test_backend.key_polls.empty());  // no calibration loop ran
  gen[GEN_JOY_CALIBRATED] = 0;
  // The calibration screen polls once more; Esc there leaves without saving.
  test_backend.key_polls.push_back({{29, 1}, {36, 7}});
  // Both maps are queued by hand, not through pass, because the calibration loop runs inside
  // readcontrols and needs the Esc waiting there.
  test_backend.key_polls.push_back({{1, 7}});
  poll_keys();
  readcontrols();
  EXPECT_TRUE(test_backend.key_polls.empty());
  EXPECT_EQ(gen[GEN_JOY_CALIBRATED], 0);
  EXPECT_FALSE(file_present(dir.file("joyset.ini")));
  EXPECT_EQ(joystick_available[0], -1);  // both joysticks were read again
}

// Pushes a click at a stick position: press, release, and one pass in which
// the click is taken back (a press there would not count).
void click(Reading at, int buttons = 1) {
  readings.push_back({at.x, at.y, buttons});
  readings.push_back({at.x, at.y, 0});
  readings.push_back({at.x, at.y, 0});
}

TEST_F(ControlsTest, CalibrationWritesJoysetAndItReadsBack) {
  // A button held from the start and clicks in the first ten passes do not set the centre.
  for (int i = 0; i < 3; ++i) readings.push_back({0, 0, 1});
  readings.push_back({0, 0, 0});
  readings.push_back({0, 0, 0});
  click({0, 0});  // a whole click in pass 7, while the countdown still runs
  for (int i = 0; i < 2; ++i) readings.push_back({0, 0, 0});
  // Three held, two idle, three for the early click and two more make ten readings, so the centre
  // click comes just after the countdown.
  click({400, 400});  // the centre
  click({400, 100});  // up
  click({400, 700});  // down
  click({100, 400});  // left
  click({700, 400});  // right
  click({400, 400}, 2);  // button 2 becomes the use button
  calibrate_joystick();
  EXPECT_EQ(gen[GEN_JOY_CALIBRATED], 1);
  // From the centre at 400 the stick went 300 steps out, to 100 and 700. The thresholds lie 201 of
  // those steps out, at 199 and 601. The file counts buttons from 0, so button 2 is written as 1,
  // and the menu gets the other button.
  EXPECT_EQ(read_text_file(dir.file("joyset.ini")),
            "#Joystick/gamepad configuration\r\nUPTHRESH=199\r\nDOWNTHRESH=601\r\nLEFTTHRESH=199\r\n"
            "RIGHTTHRESH=601\r\nUSEBUTTON=1\r\nMENUBUTTON=0\r\n");
  default_controls();
  joystick_config[USEBUTTON] = joystick_config[MENUBUTTON] = 0;
  gen[GEN_JOY_CALIBRATED] = 0;
  read_joyset();
  EXPECT_EQ(gen[GEN_JOY_CALIBRATED], 1);
  EXPECT_EQ(joystick_config[UPTHRESH], 199);
  EXPECT_EQ(joystick_config[DOWNTHRESH], 601);
  EXPECT_EQ(joystick_config[LEFTTHRESH], 199);
  EXPECT_EQ(joystick_config[RIGHTTHRESH], 601);
  EXPECT_EQ(joystick_config[USEBUTTON], JOY_BUTTON2);
  EXPECT_EQ(joystick_config[MENUBUTTON], JOY_BUTTON1);
}

// The file counts only as a whole: with a space before =, USEBUTTON is not found, and the
// threshold stays at 150 although UPTHRESH=1 is valid. Blanks around a value do not matter, and a
// button number outside 0 and 1 goes to the nearer of the two.
TEST_F(ControlsTest, ReadJoyset) {
  struct Case {
    const char* label;
    const char* text;  // nullptr: no file
    bool calibrated;
    int up, use;
  } cases[] = {
      {"complete", "#c\r\nUPTHRESH=1\r\nDOWNTHRESH=2\r\nLEFTTHRESH=3\r\nRIGHTTHRESH=4\r\nUSEBUTTON=0\r\nMENUBUTTON=1\r\n",
       true, 1, JOY_BUTTON1},
      {"lower-case key", "UPTHRESH=1\nDOWNTHRESH=2\nLEFTTHRESH=3\nRIGHTTHRESH=4\nusebutton=1\nMENUBUTTON=0\n", true, 1,
       JOY_BUTTON2},
      {"space before =", "UPTHRESH=1\nDOWNTHRESH=2\nLEFTTHRESH=3\nRIGHTTHRESH=4\nusebutton =1\nMENUBUTTON=0\n", false,
       150, JOY_BUTTON1},
      {"button clamped", "UPTHRESH= -7 \nDOWNTHRESH=2\nLEFTTHRESH=3\nRIGHTTHRESH=4\nUSEBUTTON=9\nMENUBUTTON=-4\n", true,
       -7, JOY_BUTTON2},
      {"bad number", "UPTHRESH=12x\nDOWNTHRESH=2\nLEFTTHRESH=3\nRIGHTTHRESH=4\nUSEBUTTON=0\nMENUBUTTON=1\n", false, 150,
       JOY_BUTTON1},
      {"partial", "UPTHRESH=1\nDOWNTHRESH=2\n", false, 150, JOY_BUTTON1},
      {"missing", nullptr, false, 150, JOY_BUTTON1},
      {"binary junk", "\xff\xfe\0\0UPTHRESH", false, 150, JOY_BUTTON1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    SetUp();
    // The folder is the same for every case, so the file of the case before must go, or the
    // missing case would read it.
    plat_remove_file(dir.file("joyset.ini"));
    if (c.text) write_text_file(dir.file("joyset.ini"), c.text);
    read_joyset();
    EXPECT_EQ(gen[GEN_JOY_CALIBRATED], c.calibrated ? 1 : 0);
    EXPECT_EQ(joystick_config[UPTHRESH], c.up);
    EXPECT_EQ(joystick_config[USEBUTTON], c.use);
  }
}

// Numbers past the int range are held at its ends before the button rule, not wrapped.
TEST_F(ControlsTest, ReadJoysetHoldsHugeNumbers) {
  // A button value of 0 or less is button 1, and one above 0 is button 2. The last case would show
  // a wrap: 4294967296 cut to 32 bits is 0, which gives button 1, but held at INT_MAX it gives
  // button 2.
  struct Case {
    const char *up, *use, *menu;
    int want_up, want_use, want_menu;
  } cases[] = {
      {"2147483647", "2147483647", "-2147483648", INT_MAX, JOY_BUTTON2, JOY_BUTTON1},
      {"-2147483648", "-2147483649", "2147483648", INT_MIN, JOY_BUTTON1, JOY_BUTTON2},
      {"2147483648", "1", "0", INT_MAX, JOY_BUTTON2, JOY_BUTTON1},
      {"4294967297", "2", "-1", INT_MAX, JOY_BUTTON2, JOY_BUTTON1},
      {"-99999999999999999999999999999999", "99999999999999999999999999999999", "4294967296", INT_MIN, JOY_BUTTON2,
       JOY_BUTTON2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.up) + " " + c.use + " " + c.menu);
    SetUp();
    write_text_file(dir.file("joyset.ini"), std::string("UPTHRESH=") + c.up + "\nDOWNTHRESH=2\nLEFTTHRESH=3\n" +
                                                "RIGHTTHRESH=4\nUSEBUTTON=" + c.use + "\nMENUBUTTON=" + c.menu + "\n");
    read_joyset();
    EXPECT_EQ(gen[GEN_JOY_CALIBRATED], 1);
    EXPECT_EQ(joystick_config[UPTHRESH], c.want_up);
    EXPECT_EQ(joystick_config[USEBUTTON], c.want_use);
    EXPECT_EQ(joystick_config[MENUBUTTON], c.want_menu);
  }
}

// A match returns -1 and gives the value trimmed, in capitals and cut to 32 characters. The key
// must be followed directly by =, so a longer name that starts with it returns 0.
TEST_F(ControlsTest, MatchKey) {
  std::string v;
  EXPECT_EQ(joyset_match_key("upthresh=  abc  ", "UPTHRESH", v), -1);
  EXPECT_EQ(v, "ABC");
  EXPECT_EQ(joyset_match_key("UPTHRESH=" + std::string(40, '7'), "UPTHRESH", v), -1);
  EXPECT_EQ(v, std::string(32, '7'));
  EXPECT_EQ(joyset_match_key("UPTHRESHOLD=1", "UPTHRESH", v), 0);
  EXPECT_EQ(joyset_match_key("UPTHRESH", "UPTHRESH", v), 0);
}

// The thresholds are half the full scale to each side of zero: 32768 gives -16384 and 16384. With
// a full scale of 0 there is nothing to halve, and 150 and 650 are used.
TEST_F(ControlsTest, DefaultThresholdsFollowTheBackendScale) {
  struct Case {
    const char* backend;
    int full_scale, up, down;
  } cases[] = {{"sdl", 32768, -16384, 16384}, {"px", 100, -50, 50}, {"directx", 0, 150, 650}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.backend);
    gfx_backend_name = c.backend;
    default_controls();
    EXPECT_EQ(joystick_axis_full_scale(), c.full_scale);
    EXPECT_EQ(joystick_config[UPTHRESH], c.up);
    EXPECT_EQ(joystick_config[DOWNTHRESH], c.down);
    EXPECT_EQ(joystick_config[LEFTTHRESH], c.up);
    EXPECT_EQ(joystick_config[RIGHTTHRESH], c.down);
  }
  // TearDown does not reset the name, so it is cleared here for the tests that follow.
  gfx_backend_name.clear();
}

}  // namespace
