// The upgrade's log band: the announcement before the first report, one line
// each after it, two lines of scroll when the band is full, a fresh band for
// the next upgrade; each report also a "rpgfix:" line of the debug log.
#include "package/upgrade_log.h"

#include <string>
#include <vector>

#include "data/bsave.h"
#include "gfx/fonts.h"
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

}  // namespace
