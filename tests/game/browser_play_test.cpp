// In play: the program started with no package opens its browser in the
// current folder, lists the folder's two packages under their titles, and
// starts the one the player chooses.
#include <string>
#include <vector>

#include "data/bsave.h"
#include "data/uicolors.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "gfx/input.h"
#include "platform/platform.h"
#include "tests/game/browser_packages.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

constexpr uint32_t TITLE_SKY = 0x283C96;  // the demo's title backdrop at its top left

// The row of the list (0 to 16) that shows the text as a package caption (the
// built-in font in UI colour 1 at x 10), -1 when none does.
int row_showing(const ShownPage& page, const std::string& text) {
  TestGraphics graphics;
  int font[1024];
  getdefaultfont(font);
  fonts_from_bitmap(font);
  int ui[UI_COLOR_COUNT];
  DefaultUIColors(ui);
  page_clear(0, 0);
  text_colour(ui[UI_CAPTION], 0);
  text_draw(text, 10, 0, 0);
  const Frame* want = page_frame(0, "row_showing");
  int found = -1;
  for (int row = 0; row <= 16 && found < 0; ++row) {
    bool same = true;
    for (int y = 0; y < 8 && same; ++y)
      for (int x = 10; x < 10 + 8 * 38 && same; ++x)
        same = page.at(x, 20 + 9 * row + y) == want->image[static_cast<size_t>(y) * want->pitch + x];
    if (same) found = row;
  }
  return found;
}

TEST_F(TempDirTest, WithoutAPackageTheBrowserListsTheFolderAndStartsTheChoice) {
  plat_makedir(dir.file("games"));
  write_browser_packages(dir.file("games"));

  GameRunner run;
  run.start_in(dir.file("games"));
  run.press_at(5, SC_DOWN);
  run.press_at(7, SC_ENTER);
  run.run_frames(60);
  const ShownPage& browser = run.page(4);
  const int another = row_showing(browser, "Another Quest"), demo = row_showing(browser, "Demo Quest");
  ASSERT_GE(another, 0) << "the other package under its title";
  EXPECT_EQ(demo, another + 1) << "the demo under its title, after it";
  bool cursor = false;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) cursor = cursor || browser.at(x, 20 + 9 * another + y) != 0;
  EXPECT_TRUE(cursor) << "the cursor starts on the first package";
  bool title = false;
  for (int f = 8; f <= run.frames() && !title; ++f) title = run.colour(f, 2, 2) == TITLE_SKY;
  EXPECT_TRUE(title) << "Enter on the demo shows its title screen";
  EXPECT_EQ(run.titles().back(), "Demo Quest");
}

}  // namespace
