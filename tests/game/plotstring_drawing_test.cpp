// Plot strings a new-game script shows, as they are drawn over the map of the
// demo package.
#include <gtest/gtest.h>

#include <string>

#include "data/uicolors.h"
#include "gfx/input.h"
#include "platform/platform.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/package_builder.h"
#include "tests/support/script_files.h"
#include "tests/support/test_support.h"

namespace {

constexpr int TEXT = 200, BACK = 201;  // colours the demo's start map does not use

int count_colour(const ShownPage& page, int colour, int x0, int y0, int w, int h) {
  int n = 0;
  for (int y = y0; y < y0 + h; y++)
    for (int x = x0; x < x0 + w; x++) n += page.at(x, y) == colour;
  return n;
}

// A string at 30,20 with its flags set by the script: hidden, outlined, or
// plain text on its background colour.
TEST_F(TempDirTest, PlotStringsAreDrawnAtTheirPlaceInTheirColours) {
  struct Case {
    int flags;
    bool text_seen, back_seen;
  };
  for (Case c : {Case{0, false, false}, Case{1, true, false}, Case{3, true, true}, Case{2, false, false}}) {
    PackageBuilder demo = PackageBuilder::from_archive(read_file(DEMO_PACKAGE));
    PackageBuilder b;
    for (const auto& [name, data] : demo.lumps()) {
      std::string n = plat_lower(name);
      if (n != "demo.hsp" && n != "plotscr.lst" && n != "lookup1.bin") b.add(name, data);
    }
    const std::string bits = "(cmd 221 0 0 " + std::to_string(c.flags & 1) + ") (cmd 221 0 1 " +
                             std::to_string(c.flags >> 1) + ")";
    add_scripts(b, "demo",
                "(trigger 16384 newgame) (script 1 newgame (do (cmd 251 0 \"HHHH\") (cmd 220 0 30 20)"
                " (cmd 223 0 " + std::to_string(TEXT) + " " + std::to_string(BACK) + ") " + bits + "))");
    b.write_rpg(dir.file("demo.rpg"));
    GameRunner run;
    run.package(dir.file("demo.rpg"));
    run.press_at(10, SC_ENTER);
    ASSERT_EQ(run.run_frames(15), 15);
    const ShownPage& page = run.page(14);
    EXPECT_EQ(count_colour(page, TEXT, 30, 20, 32, 8) > 0, c.text_seen) << c.flags;
    EXPECT_EQ(count_colour(page, BACK, 30, 20, 32, 8) > 0, c.back_seen) << c.flags;
    // Nothing of it left or above its corner.
    EXPECT_EQ(count_colour(page, TEXT, 0, 0, 29, 40) + count_colour(page, TEXT, 0, 0, 80, 19), 0) << c.flags;
    if (c.flags == 1) {
      EXPECT_GT(count_colour(page, uicolors[UI_OUTLINE], 29, 19, 34, 10), 0) << "outlined";
    }
  }
}

}  // namespace
