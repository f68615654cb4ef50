// The real program started with no package in a folder of two: its browser
// shows in the window, and the package chosen there is played. Runs only on
// the virtual X server that ctest starts for the window tests.
#include <sys/types.h>

#include <string>
#include <vector>

#include "data/uicolors.h"
#include "gfx/palette.h"
#include "platform/platform.h"
#include "tests/game/browser_packages.h"
#include "tests/support/run_program.h"
#include "tests/support/test_support.h"
#include "tests/support/virtual_display.h"
#include "tests/support/x_program.h"

namespace {

constexpr long TITLE_SKY = 0x283C96;  // the demo's title backdrop at its top left
constexpr int ZOOM = 2;               // window pixels per page pixel

long palette_colour(int index) {
  RGBcolor palette[256];
  load_default_master_palette(palette);
  return long{palette[index].r} << 16 | long{palette[index].g} << 8 | palette[index].b;
}

TEST_F(TempDirTest, E2eBrowserShowsInTheWindowAndPlaysTheChosenPackage) {
  REQUIRE_OWN_VIRTUAL_DISPLAY();
  write_browser_packages(dir.path());
  plat_makedir(dir.file("tmp"));
  std::vector<std::string> env = window_program_env(plat_getenv("DISPLAY"), dir.file("tmp"), dir.path());
  pid_t pid = spawn_program(GAME_BINARY, {}, env, dir.file("out.txt"));  // in the test's folder
  ASSERT_GT(pid, 0);
  struct EndedWithTheTest {
    pid_t& pid;
    ~EndedWithTheTest() {
      if (pid > 0) wait_exit(pid, 0);
    }
  } ended{pid};
  const std::string window = find_window("V.E.L.DAR.I.S");
  ASSERT_FALSE(window.empty()) << "no window before a package is chosen";
  // The version line's bar at the bottom of the browser, once it has faded in.
  int ui[UI_COLOR_COUNT];
  DefaultUIColors(ui);
  EXPECT_TRUE(pixel_becomes(window, ZOOM * 310, ZOOM * 195, palette_colour(ui[UI_DISABLED]))) << "no browser";
  xdotool("mousemove --window " + window + " 20 20");
  plat_sleep_ms(500);  // keys pressed while the first frame fades in are the fade's
  // The cursor starts on "Another Quest"; the demo is the row below it.
  xdotool("keydown Down sleep 0.1 keyup Down sleep 0.2 keydown Return sleep 0.1 keyup Return");
  EXPECT_FALSE(find_window("Demo Quest").empty()) << "the window takes the chosen package's title";
  EXPECT_TRUE(pixel_becomes(window, 2, 2, TITLE_SKY)) << "the demo's title screen";
  xdotool("keydown alt keydown F4 sleep 0.2 keyup F4 keyup alt");
  EXPECT_EQ(wait_exit(pid, 10000), 0) << read_text_file(dir.file("out.txt"));
  pid = 0;
  EXPECT_EQ(names_in_folder(dir.file("tmp")), std::vector<std::string>{});
}

}  // namespace
