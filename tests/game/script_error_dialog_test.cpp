// The script error dialog as the player sees it on the shown pages.
#include "game/script_error_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <vector>

#include "data/bsave.h"
#include "data/uicolors.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "platform/platform.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

double fake_now = 0;
double fast_clock() { return fake_now += 1.0; }

class ScriptErrorDialog : public ::testing::Test {
 protected:
  ScriptErrorDialog() {
    input_reset_state();
    plat_set_monotonic_clock(fast_clock);
    timing_reset();
    std::vector<int> font(1024, 0);
    getdefaultfont(font);
    fonts_from_bitmap(font.data());
    std::copy(std::begin(uicolors), std::end(uicolors), saved_ui);
    for (int i = 0; i < UI_COLOR_COUNT; ++i) uicolors[i] = 100 + i;
  }
  ~ScriptErrorDialog() override {
    std::copy(std::begin(saved_ui), std::end(saved_ui), uicolors);
    plat_set_monotonic_clock(nullptr);
    input_reset_state();
  }
  GameStateGuard state;
  TestGraphics graphics;
  int saved_ui[UI_COLOR_COUNT] = {};
};

// The colours of the text pixels of one message line, 8 pixels high at (8, y).
std::map<int, int> line_colours(const ShownPage& page, int y, int chars) {
  std::map<int, int> n;
  for (int row = y; row < y + 8; ++row)
    for (int x = 8; x < 8 + 8 * chars; ++x)
      if (page.at(x, row) != 100) ++n[page.at(x, row)];
  return n;
}

// The message keeps the dialog's text colour from frame to frame, whatever
// colour was set before it and whatever the flashing menu sets.
TEST_F(ScriptErrorDialog, MessageLinesKeepTheDialogsColour) {
  ScripterrDialog d;
  d.title = "Script Error!";
  d.lines = {"MMMMMMMM", "WWWW"};
  d.items = {"Ignore", "Exit game (without saving)"};
  text_colour(250, 0);  // left by an earlier screen
  for (int i = 0; i < 4; ++i) test_backend_queue({});
  test_backend_queue({SC_ESC});
  EXPECT_EQ(script_error_dialog(d), -1);
  ASSERT_EQ(test_backend.pages.size(), 3u);
  for (const ShownPage& page : test_backend.pages) {
    for (int line = 0; line < 2; ++line) {
      SCOPED_TRACE(line);
      const std::map<int, int> colours = line_colours(page, 25 + 10 * line, static_cast<int>(d.lines[line].size()));
      ASSERT_EQ(colours.size(), 1u);
      EXPECT_EQ(colours.begin()->first, uicolors[UI_TEXT]);
    }
  }
}

}  // namespace
