// The real program on the demo package in a virtual X server: the title screen
// is shown, a key starts a new game, Esc opens and closes the main menu, Alt+F4
// ends the program cleanly and the temporary folder is gone. Runs only on the
// virtual X server that ctest starts for it (E2eDemoTests).
#include <sys/types.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/uicolors.h"
#include "gfx/palette.h"
#include "platform/platform.h"
#include "tests/support/run_program.h"
#include "tests/support/test_support.h"
#include "tests/support/x_program.h"
#include "tests/support/virtual_display.h"

namespace {

// The colour 0xRRGGBB of one pixel of a window, through xwd and convert; -1 when unreadable.
long window_pixel(const std::string& window, int x, int y) {
  std::string txt = shell_output("xwd -silent -id " + window + " | convert xwd:- -crop 1x1+" + std::to_string(x) + "+" +
                        std::to_string(y) + " -depth 8 txt:- 2>/dev/null");
  // After the header line: "0,0: (r,g,b)  #RRGGBB  ..."
  size_t hash = txt.find('#', txt.find('\n'));
  if (hash == std::string::npos || txt.size() < hash + 7) return -1;
  std::string hex = txt.substr(hash + 1, 6);
  for (char c : hex)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return -1;
  return std::strtol(hex.c_str(), nullptr, 16);
}

// Waits until the pixel shows the colour; false after about five seconds.
bool pixel_becomes(const std::string& window, int x, int y, long colour) {
  for (int tries = 0; tries < 50; ++tries) {
    if (window_pixel(window, x, y) == colour) return true;
    plat_sleep_ms(100);
  }
  return false;
}

constexpr long TITLE_SKY = 0x283C96;  // the backdrop's top-left colour in the demo's palette
constexpr long MAP_GRASS = 0x328C3C;     // the start map's grass, and the door of its hut
constexpr long MAP_HUT_DOOR = 0x3C281E;

TEST_F(TempDirTest, E2eDemoTitleNewGameAndCleanExit) {
  REQUIRE_OWN_VIRTUAL_DISPLAY();
  write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
  plat_makedir(dir.file("tmp"));
  std::vector<std::string> env = window_program_env(plat_getenv("DISPLAY"), dir.file("tmp"), dir.path());
  pid_t pid = spawn_program(GAME_BINARY, {dir.file("demo.rpg")}, env, dir.file("out.txt"));
  ASSERT_GT(pid, 0);
  // Whatever fails below, the program does not outlive the test.
  struct Reaper {
    pid_t& pid;
    ~Reaper() {
      if (pid > 0) wait_exit(pid, 0);
    }
  } reaper{pid};

  std::string window = find_window("Demo Quest");
  ASSERT_FALSE(window.empty()) << "no window titled after the package";
  EXPECT_TRUE(pixel_becomes(window, 2, 2, TITLE_SKY)) << "the title backdrop is not shown";

  xdotool("mousemove --window " + window + " 20 20");
  xdotool("key --window " + window + " space");
  xdotool("keydown space sleep 0.2 keyup space");
  EXPECT_TRUE(pixel_becomes(window, 2, 2, 0x000000)) << "no new game after the key";
  // Then the start map fades in: its grass at the top left, the hut's door (window pixels, zoom 2).
  EXPECT_TRUE(pixel_becomes(window, 2, 2, MAP_GRASS)) << "the start map is not drawn after the new game";
  EXPECT_EQ(window_pixel(window, 300, 290), MAP_HUT_DOOR);

  // The menu key opens the main menu over the map: its box's left edge at x 96
  // (window pixel 192); Esc closes it again.
  int ui[UI_COLOR_COUNT];
  DefaultUIColors(ui);
  RGBcolor palette[256];
  load_default_master_palette(palette);
  const RGBcolor edge = palette[ui[UI_BOX_EDGE0]];
  const long box_edge = long{edge.r} << 16 | long{edge.g} << 8 | edge.b;
  const long under_menu = window_pixel(window, 192, 200);
  ASSERT_NE(under_menu, box_edge);
  plat_sleep_ms(1000);  // keys pressed while the new game fades in are the fade's: let it end
  xdotool("key --window " + window + " Escape");
  EXPECT_TRUE(pixel_becomes(window, 192, 200, box_edge)) << "the main menu did not open";
  xdotool("key --window " + window + " Escape");
  EXPECT_TRUE(pixel_becomes(window, 192, 200, under_menu)) << "Esc did not close the main menu";

  xdotool("keydown alt keydown F4 sleep 0.2 keyup F4 keyup alt");
  EXPECT_EQ(wait_exit(pid, 10000), 0);
  pid = 0;
  // The log stays only when something went wrong; nothing may have been fatal.
  std::string log = file_present(dir.file("g_debug.txt")) ? read_text_file(dir.file("g_debug.txt")) : "";
  EXPECT_EQ(log.find("fatal error"), std::string::npos) << log;
  std::vector<PlatDirEntry> left;
  plat_list_dir(dir.file("tmp"), left);
  for (const PlatDirEntry& e : left) ADD_FAILURE() << "left behind in the temporary folder: " << e.name;
}

}  // namespace
