// A script's own screen of slices in the whole program: the demo package with
// a new-game script that builds a container holding a rectangle, a text and
// the hero's walkabout, sorts and moves them, hit-tests the mouse, flips the
// sprite and frees it all, the pages checked pixel by pixel.
#include <string>

#include "gfx/input.h"
#include "platform/platform.h"
#include "script/script_services.h"
#include "script/script_variables.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/package_builder.h"
#include "tests/support/script_files.h"
#include "tests/support/test_support.h"

namespace {

constexpr int BOX_X = 200, BOX_Y = 20;  // the container on the screen
constexpr int RECT_COLOUR = 4;
constexpr int TEXT_COLOUR = 15;

// The NPCs stand still (suspendnpcs), so that the map under the box stays the
// same. g9 set by the test starts the script, with plot string 0 and the mouse
// position in g10, g11 (as the string and mouse commands would give them);
// g12 counts the steps shown: 1 built, 2 flipped, 3 freed.
const char* SLICE_SCREEN = R"(
(trigger 16384 newgame)
(script 1 newgame
  (do
    (cmd 5)
    (while (eq g9 0) (do (cmd 1 1)))
    (set g1 (cmd 364 100 60)) (cmd 350 g1 200) (cmd 351 g1 20)
    (set g2 (cmd 370 100 20 -1)) (cmd 379 g2 4) (cmd 381 g2 -2) (cmd 365 g2 g1) (cmd 351 g2 40)
    (set g3 (cmd 421)) (cmd 422 g3 0) (cmd 424 g3 15) (cmd 365 g3 g1) (cmd 351 g3 2)
    (set g4 (cmd 329 0 -1)) (cmd 365 g4 g1) (cmd 351 g4 16)
    (cmd 405 g1)
    (set g5 (cmd 448 g1 0)) (set g6 (cmd 448 g1 2))
    (cmd 354 g3 1) (cmd 356 g3 1)
    (set g7 (cmd 433 g1 g10 g11 0 0))
    (set g12 1) (cmd 1 3)
    (cmd 388 g4 1)
    (set g12 2) (cmd 1 3)
    (cmd 361 g1)
    (set g8 (cmd 439 g4))
    (set g12 3) (cmd 1 100)))
)";

PackageBuilder demo_with_scripts(const std::string& source) {
  PackageBuilder demo = PackageBuilder::from_archive(read_file(DEMO_PACKAGE));
  PackageBuilder b;
  for (const auto& [name, data] : demo.lumps()) {
    std::string n = plat_lower(name);
    if (n != "demo.hsp" && n != "plotscr.lst" && n != "lookup1.bin") b.add(name, data);
  }
  add_scripts(b, "demo", source);
  return b;
}

TEST_F(TempDirTest, AScriptBuildsSortsHitTestsFlipsAndFreesItsSlices) {
  demo_with_scripts(SLICE_SCREEN).write_rpg(dir.file("demo.rpg"));
  GameRunner run;
  run.package(dir.file("demo.rpg"));
  run.press_at(10, SC_ENTER);
  int first_of[4] = {0, 0, 0, 0};
  int sorted_first = 0, sorted_last = 0, at_mouse = 0, rect = 0, text = 0, sprite_left = -1;
  run.at_frame(40, [] {
    plotstrings[0].text = "HI";
    script_globals[10] = BOX_X + 10;  // over the rectangle
    script_globals[11] = BOX_Y + 45;
    script_globals[9] = 1;
  });
  run.each_frame([&](int frame) {
    const int step = script_globals[12];
    if (step >= 1 && step <= 3 && !first_of[step]) first_of[step] = frame;
    sorted_first = script_globals[5];
    sorted_last = script_globals[6];
    at_mouse = script_globals[7];
    rect = script_globals[2];
    text = script_globals[3];
    sprite_left = script_globals[8];
  });
  ASSERT_EQ(run.run_frames(60), 60);
  ASSERT_GT(first_of[1], 0);
  ASSERT_GT(first_of[2], first_of[1]);
  ASSERT_GT(first_of[3], first_of[2]);
  EXPECT_EQ(sorted_first, text) << "the text (y 2) sorted first";
  EXPECT_EQ(sorted_last, rect) << "the rectangle (y 40) sorted last";
  EXPECT_EQ(at_mouse, rect) << "the rectangle under the mouse";
  EXPECT_EQ(sprite_left, 0) << "freed with its container";

  const ShownPage& before = run.page(first_of[1] - 1);
  const ShownPage& built = run.page(first_of[1] + 1);
  const ShownPage& flipped = run.page(first_of[2] + 1);
  const ShownPage& freed = run.page(first_of[3] + 1);
  // The rectangle: 100 x 20 at 0, 40 in the container, all of it in its colour.
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 100; ++x) ASSERT_EQ(built.at(BOX_X + x, BOX_Y + 40 + y), RECT_COLOUR) << x << "," << y;
  // The text, centred: "HI" is 16 pixels wide, at 42..57 across and 2..9 down.
  int text_pixels = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 100; ++x) {
      const bool is_text = built.at(BOX_X + x, BOX_Y + y) == TEXT_COLOUR;
      text_pixels += is_text;
      if (is_text) {
        EXPECT_TRUE(x >= 42 && x < 58 && y >= 2 && y < 10) << x << "," << y;
      }
    }
  EXPECT_GT(text_pixels, 10);
  // The walkabout at 0, 16: flipped, each of its pixels is read backwards along its row.
  int sprite_pixels = 0;
  for (int y = BOX_Y + 16; y < BOX_Y + 36; ++y)
    for (int x = 0; x < 20; ++x) {
      if (built.at(BOX_X + x, y) == before.at(BOX_X + x, y)) continue;  // the map through a clear pixel
      ++sprite_pixels;
      ASSERT_EQ(flipped.at(BOX_X + 19 - x, y), built.at(BOX_X + x, y)) << x << "," << y;
    }
  EXPECT_GT(sprite_pixels, 50);
  // Freed: the box's place shows the map again, as in one of the frames
  // before the box (the water's tiles are animated).
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 100; ++x) {
      bool seen = false;
      for (int f = first_of[1] - 8; f < first_of[1]; ++f)
        seen |= run.page(f).at(BOX_X + x, BOX_Y + y) == freed.at(BOX_X + x, BOX_Y + y);
      ASSERT_TRUE(seen) << x << "," << y;
    }
}

}  // namespace
