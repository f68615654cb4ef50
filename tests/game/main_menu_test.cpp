// The demo's main menu in play, as the player sees it on the presented pages:
// the menu key opens it over the map, the arrows move its highlight, Esc
// closes it again.
#include <string>

#include "data/uicolors.h"
#include "game/world/current_map.h"
#include "game/menu_world.h"
#include "game/world/party.h"
#include "game/tick.h"
#include "gfx/input.h"
#include "menus/menu_defs.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/game/demo_menu_rows.h"
#include "tests/support/test_support.h"

namespace {

// The demo's main menu: nine rows of 10 pixels in a 128 by 106 box at (96, 47).
constexpr int BOX_X = 96, BOX_Y = 47, BOX_W = 128, BOX_H = 106, FIRST_ROW_Y = BOX_Y + 8;

class DemoMainMenu : public TempDirTest {
 protected:
  DemoMainMenu() {
    write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
    run.package(dir.file("demo.rpg"));
    DefaultUIColors(ui);  // the demo has no colours of its own
  }
  // Pixels of the flashing selection colours in one row of the menu.
  int highlight_in_row(int frame, int row) const {
    const ShownPage& p = run.page(frame);
    int n = 0;
    for (int y = FIRST_ROW_Y + 10 * row; y < FIRST_ROW_Y + 10 * row + 10; ++y)
      for (int x = BOX_X; x < BOX_X + BOX_W; ++x) n += p.at(x, y) == ui[3] || p.at(x, y) == ui[4];
    return n;
  }
  // The box's left edge: a column of its style's edge colour.
  bool box_shown(int frame) const {
    const ShownPage& p = run.page(frame);
    for (int y = BOX_Y + 2; y < BOX_Y + BOX_H - 2; ++y)
      if (p.at(BOX_X, y) != ui[UI_BOX_EDGE0]) return false;
    return true;
  }
  int highlighted_row(int frame) const {
    int found = -1;
    for (int row = 0; row < 9; ++row)
      if (highlight_in_row(frame, row) > 0) {
        if (found >= 0) return -2;  // more than one
        found = row;
      }
    return found;
  }
  GameRunner run;
  int ui[UI_COLOR_COUNT] = {};
};

TEST_F(DemoMainMenu, MenuKeyOpensArrowsMoveEscCloses) {
  run.press_at(10, SC_ENTER);  // the title: a new game
  run.press_at(30, SC_ESC);    // the menu key
  run.press_at(33, SC_DOWN);
  run.press_at(35, SC_UP);
  run.press_at(37, SC_UP);
  run.press_at(39, SC_ESC);
  ASSERT_EQ(run.run_frames(42), 42);
  EXPECT_FALSE(box_shown(30));
  EXPECT_EQ(highlighted_row(30), -1);
  for (int frame : {31, 32, 33}) {
    SCOPED_TRACE(frame);
    EXPECT_TRUE(box_shown(frame));
    EXPECT_EQ(highlighted_row(frame), 0) << "the cursor on the first item";
  }
  EXPECT_EQ(highlighted_row(34), 1) << "down";
  EXPECT_EQ(highlighted_row(36), 0) << "up";
  EXPECT_EQ(highlighted_row(38), 8) << "up from the first wraps to the last";
  EXPECT_TRUE(box_shown(39));
  EXPECT_FALSE(box_shown(40)) << "Esc closed it";
  EXPECT_EQ(highlighted_row(40), -1);
}

// Quit chosen in the menu: the leader walks left to "Yes", the title shows,
// and the next new game begins with no menu open.
TEST_F(DemoMainMenu, QuittingFromTheMenuLeavesNoMenuOpenForTheNextGame) {
  run.press_at(10, SC_ENTER);  // the title: a new game
  run.press_at(30, SC_ESC);    // the menu key
  run.press_at(33, SC_UP);
  run.press_at(35, SC_UP);     // up from the first wraps to the last, volume; then quit
  run.press_at(37, SC_ENTER);  // the quit prompt
  run.hold(39, SC_LEFT, 11);   // 55 pixels to the left: yes
  run.press_at(60, SC_ENTER);  // the title again: a new game
  int title_frames = 0;
  run.each_frame([&](int frame) { title_frames += frame > 50 && frame <= 60 && current_map.previous_map == -1; });
  ASSERT_EQ(run.run_frames(66), 66);
  EXPECT_TRUE(box_shown(37));
  EXPECT_EQ(highlighted_row(37), 7) << "the cursor on quit";
  EXPECT_EQ(title_frames, 10) << "the title until its key";
  for (int frame : {62, 63, 66}) {
    SCOPED_TRACE(frame);
    EXPECT_FALSE(box_shown(frame));
    EXPECT_EQ(highlighted_row(frame), -1);
  }
}

// The key that walked the leader to "Yes" is still held when the title shows:
// the title waits for a key pressed after it.
TEST_F(DemoMainMenu, AKeyHeldThroughTheQuitPromptDoesNotSkipTheTitle) {
  run.press_at(10, SC_ENTER);
  run.press_at(30, SC_ESC);
  run.press_at(33, SC_UP);
  run.press_at(35, SC_UP);
  run.press_at(37, SC_ENTER);
  run.hold(39, SC_LEFT, 40);   // past the prompt and deep into the title
  run.press_at(90, SC_ENTER);  // the title's answer
  int title_frames = 0;
  run.each_frame([&](int frame) { title_frames += frame > 50 && current_map.previous_map == -1; });
  ASSERT_EQ(run.run_frames(95), 95);
  EXPECT_EQ(title_frames, 40) << "frames 51 to 90";
}

// The item's own menu closes first and the menu it opens comes after: the main
// menu is open again, fresh, on its first row.
TEST_F(DemoMainMenu, AnItemThatClosesItsMenuOpensItsSubMenuAfter) {
  // The last row (Volume) opens the main menu again and closes its own when chosen.
  write_demo_changing_volume_row(DEMO_PACKAGE, dir.file("reopen.rpg"), [](uint8_t* item) {
    item[44] = MI_SUBMENU;
    item[46] = 0;   // the main menu itself
    item[56] |= 2;  // close when selected
  });
  run.package(dir.file("reopen.rpg"));
  run.press_at(10, SC_ENTER);  // the title: a new game
  run.press_at(30, SC_ESC);    // the menu key
  run.press_at(33, SC_UP);     // up from the first wraps to the last: the changed item
  run.press_at(35, SC_ENTER);
  ASSERT_EQ(run.run_frames(40), 40);
  EXPECT_EQ(highlighted_row(34), 8);
  for (int frame : {36, 38, 40}) {
    SCOPED_TRACE(frame);
    EXPECT_TRUE(box_shown(frame)) << "the menu it opens stays open";
    EXPECT_EQ(highlighted_row(frame), 0) << "a fresh menu, on its first row";
  }
}

}  // namespace
