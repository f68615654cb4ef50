// The warning about a package of another format version: the texts for a too
// old and a too new package, at their places, and a key (Shift alone) goes on.
#include "package/version_warning.h"

#include <string>
#include <vector>

#include "data/bsave.h"
#include "data/uicolors.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/palette.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

void no_sleep(int) {}

struct Line {
  std::string text;
  int x, y;
  bool edged;
  int colour;  // UI colour
};

class VersionWarningTest : public TempDirTest {
 protected:
  VersionWarningTest() {
    int font[DEFAULT_FONT_WORDS];
    getdefaultfont(font);
    fonts_from_bitmap(font);
    DefaultUIColors(uicolors);
    set_fade_sleep(no_sleep);
  }
  ~VersionWarningTest() override { set_fade_sleep(nullptr); }

  // Whether the shown page has the line's text pixels, and only them, in the
  // line's colour within the line's cells.
  static bool shows(const ShownPage& page, const Line& l) {
    int ref = page_new(320, 200);
    page_clear(ref, 0);
    if (l.edged) {
      text_draw_edged(l.text, l.x, l.y, uicolors[l.colour], ref);
    } else {
      text_colour(uicolors[l.colour], 0);
      text_draw(l.text, l.x, l.y, ref);
    }
    Frame* f = page_frame(ref, "test");
    bool same = true;
    for (int y = l.y; y < l.y + 8; ++y)
      for (int x = l.x; x < l.x + 8 * static_cast<int>(l.text.size()) && x < 320; ++x) {
        bool want = f->image[y * f->pitch + x] == uicolors[l.colour];
        bool got = page.at(x, y) == uicolors[l.colour];
        same = same && want == got;
      }
    page_free(ref);
    return same;
  }
  TestGraphics graphics;
};

TEST_F(VersionWarningTest, OldAndNewPackagesAreWarnedAbout) {
  struct Case {
    int version;
    std::vector<Line> lines;
  } cases[] = {
      {3,
       {{"Obsolete RPG File", 52, 70, true, 3},
        {"this game was created with", 52, 82, false, 1},
        {"an obsolete version of the", 52, 90, false, 1},
        {"VELDARIS. It may not run", 52, 98, false, 1},
        {"as intended.", 52, 106, false, 1}}},
      {11,
       {{"Unsupported RPG File", 52, 70, true, 13},
        {"this game has features", 52, 82, false, 1},
        {"that are not supported in", 52, 90, false, 1},
        {"this version of the", 52, 98, false, 1},
        {"VELDARIS. Download the", 52, 106, false, 1},
        {"latest version at", 52, 114, false, 1},
        {"Press any key to continue,", 10, 160, false, 1},
        {"but be aware that some", 10, 170, false, 1},
        {"things might not work right...", 10, 180, false, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    test_backend.pages.clear();
    test_backend_queue({});  // the poll that begins the wait
    test_backend_press(SC_LSHIFT);
    warn_package_version(c.version, c.version);
    ASSERT_FALSE(test_backend.pages.empty());
    const ShownPage& shown = test_backend.pages.back();
    for (const Line& l : c.lines) EXPECT_TRUE(shows(shown, l)) << l.text;
    EXPECT_EQ(c.version == 3, shows(shown, {"this game was created with", 52, 82, false, 1}));
    EXPECT_TRUE(test_backend.key_polls.empty()) << "the Shift press was taken";
  }
  test_backend.pages.clear();
  warn_package_version(10, 10);
  EXPECT_TRUE(test_backend.pages.empty()) << "the current version shows nothing";
}

}  // namespace
