// The upgrade's log band: the announcement before the first report, one line
// each after it, two lines of scroll when the band is full, a fresh band for
// the next upgrade; each report also a "rpgfix:" line of the debug log.
#include "package/upgrade_log.h"

#include <string>
#include <vector>

#include "data/bsave.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/page_text.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

constexpr int INK = 15;

class UpgradeLogTest : public TempDirTest {
 protected:
  UpgradeLogTest() {
    int font[DEFAULT_FONT_WORDS];
    getdefaultfont(font);
    fonts_from_bitmap(font);
    text_colour(INK, 0);
  }
  static bool at(const std::string& text, int y) { return page_shows_text(view_page, {text, 0, y, INK}); }
  TestGraphics graphics;
};

TEST_F(UpgradeLogTest, ReportsGoBelowTheAnnouncementAndScrollByTwoLines) {
  LogCapture log;
  rpgfix("r0");
  EXPECT_TRUE(at("Auto-Updating obsolete RPG file", 20));
  EXPECT_TRUE(at("r0", 28));
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"rpgfix:Auto-Updating obsolete RPG file", "rpgfix:r0"}));
  size_t shown = test_backend.pages.size();
  // Lines at y 20, 28 ... 188 fill the band (20 to 199); the next scrolls it by 16.
  for (int i = 1; i <= 20; ++i) rpgfix("r" + std::to_string(i));
  EXPECT_TRUE(at("r19", 180));
  EXPECT_TRUE(at("r20", 188));
  rpgfix("r21");
  EXPECT_TRUE(at("r21", 180)) << "the band moved up by two lines";
  EXPECT_TRUE(at("r20", 172));
  EXPECT_TRUE(at("r1", 20)) << "the announcement and r0 scrolled away";
  EXPECT_TRUE(at("        ", 188)) << "the last rows are blank";
  EXPECT_EQ(test_backend.pages.size(), shown + 21) << "each report is shown at once";

  upgrade_log_area.ready = 0;  // as the next upgrade begins
  rpgfix("again");
  EXPECT_TRUE(at("Auto-Updating obsolete RPG file", 20));
  EXPECT_TRUE(at("again", 28));
  EXPECT_TRUE(at("        ", 36)) << "a fresh band";
}

// The band scrolls in place as a copy of its rows blitted back would: through
// the clip rectangle of the page (set afresh when another frame's), with the
// rows left behind in the band's colour, and no further than the page goes.
TEST_F(UpgradeLogTest, ScrollingMovesTheRowsAsACopyBlittedBackWould) {
  struct Case {
    const char* what;
    int top, height;
    int clip[4];  // -1: another frame holds the clip rectangle
  };
  const Case cases[] = {
      {"whole page", 20, 180, {0, 0, 319, 199}},
      {"narrow clip", 20, 180, {10, 30, 200, 150}},
      {"clip of whole rows", 20, 180, {0, 30, 319, 100}},
      {"clip of the lower rows", 20, 180, {0, 50, 319, 199}},
      {"clip in another frame", 20, 180, {-1, 0, 0, 0}},
      {"band past the page", 150, 100, {0, 0, 319, 199}},
      {"clip below the rows moved", 20, 180, {0, 190, 319, 199}},
  };
  Frame* other = frame_create(8, 8, 1, true, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frame* page = page_frame(view_page, "test");
    ASSERT_NE(page, nullptr);
    auto paint = [&] {
      for (int y = 0; y < page->h; ++y)
        for (int x = 0; x < page->w; ++x) page->image[y * page->pitch + x] = static_cast<uint8_t>(x * 7 + y * 13);
      if (c.clip[0] < 0)
        clip_set_frame(0, 0, 9999, 9999, other);
      else
        clip_set_page(c.clip[0], c.clip[1], c.clip[2], c.clip[3], view_page);
    };
    const int colour = 3;
    paint();
    Frame* below = frame_make_view(page, 0, c.top + 16, page->w, c.height - 16);
    Frame* copy = frame_copy_new(below);
    frame_release(below);
    Frame* fill = frame_make_view(page, 0, c.top + 16, page->w, c.height - 16);
    frame_fill(fill, colour);
    frame_release(fill);
    frame_blit_page(copy, nullptr, 0, c.top, 1, false, view_page);
    frame_release(copy);
    Frame* expected = frame_copy_new(page);
    paint();
    upgrade_log_area = UpgradeLogArea{0, c.top + c.height - 8, c.top, c.height, colour, -1};
    upgrade_log_print("");
    EXPECT_EQ(clip_rect.frame, page);
    bool same = true;
    for (int y = 0; y < page->h; ++y)
      for (int x = 0; x < page->w; ++x)
        same = same && page->image[y * page->pitch + x] == expected->image[y * expected->pitch + x];
    EXPECT_TRUE(same);
    frame_release(expected);
  }
  frame_release(other);
}

}  // namespace
