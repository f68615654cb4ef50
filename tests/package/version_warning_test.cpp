// The warning about a package of another format version: the texts for a too
// old and a too new package, at their places, and a key (Shift alone) goes on.
#include "package/version_warning.h"

#include <string>
#include <vector>

#include "data/bsave.h"
#include "data/uicolors.h"
#include "gfx/fonts.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/palette.h"
#include "tests/support/gfx/page_text.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

// Stands in for the fade's delay so that the tests don't wait in real time.
void no_sleep(int) {}

class VersionWarningTest : public TempDirTest {
 protected:
  VersionWarningTest() {
    int font[DEFAULT_FONT_WORDS];
    getdefaultfont(font);
    fonts_from_bitmap(font);
    // line() reads uicolors when a case is built, so the table has to be filled here, before the
    // test body runs.
    DefaultUIColors(uicolors);
    set_fade_sleep(no_sleep);
  }
  // The hook would outlive the fixture if it were not taken out, and so reach later tests.
  ~VersionWarningTest() override { set_fade_sleep(nullptr); }

  // The line in UI colour `colour`, edged or plain.
  static TextLine line(const std::string& text, int x, int y, bool edged, int colour) {
    return {text, x, y, uicolors[colour], edged};
  }
  TestGraphics graphics;
};

TEST_F(VersionWarningTest, OldAndNewPackagesAreWarnedAbout) {
  struct Case {
    int version;
    std::vector<TextLine> lines;
  } cases[] = {
      {3,
       {line("Obsolete RPG File", 52, 70, true, 3),
        line("this game was created with", 52, 82, false, 1),
        line("an obsolete version of the", 52, 90, false, 1),
        line("VELDARIS. It may not run", 52, 98, false, 1),
        line("as intended.", 52, 106, false, 1)}},
      {11,
       {line("Unsupported RPG File", 52, 70, true, 13),
        line("this game has features", 52, 82, false, 1),
        line("that are not supported in", 52, 90, false, 1),
        line("this version of the", 52, 98, false, 1),
        line("VELDARIS. Download the", 52, 106, false, 1),
        line("latest version at", 52, 114, false, 1),
        line("Press any key to continue,", 10, 160, false, 1),
        line("but be aware that some", 10, 170, false, 1),
        line("things might not work right...", 10, 180, false, 1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    // Pages from the case before must go, since the checks read the last page shown.
    test_backend.pages.clear();
    // Order matters: the empty poll is queued ahead of the press, so that the press is left for
    // the wait itself.
    test_backend_queue({});  // the poll that begins the wait
    test_backend_press(SC_LSHIFT);
    warn_package_version(c.version, c.version);
    ASSERT_FALSE(test_backend.pages.empty());
    const ShownPage& shown = test_backend.pages.back();
    for (const TextLine& l : c.lines) EXPECT_TRUE(shows_text(shown, l)) << l.text;
    // The loop above only proves that the expected lines are present. This also proves that the
    // page for version 11 doesn't carry the text for old packages.
    EXPECT_EQ(c.version == 3, shows_text(shown, line("this game was created with", 52, 82, false, 1)));
    EXPECT_TRUE(test_backend.key_polls.empty()) << "the Shift press was taken";
  }
  test_backend.pages.clear();
  // No key press is queued here: version 10 lies between the two warned cases and has to return
  // without showing a page.
  warn_package_version(10, 10);
  EXPECT_TRUE(test_backend.pages.empty()) << "the current version shows nothing";
}

}  // namespace
