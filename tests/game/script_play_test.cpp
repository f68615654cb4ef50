// Scripts in the whole program: the demo package with other scripts in place
// of its own, played through the game runner.
#include <string>

#include "data/uicolors.h"
#include "gfx/input.h"
#include "platform/platform.h"
#include "script/script_services.h"
#include "tests/support/game_runner.h"
#include "tests/support/package_builder.h"
#include "tests/support/script_files.h"
#include "tests/support/test_support.h"

namespace {

constexpr uint32_t MAP_GRASS = 0x328C3C;  // the demo's start map, top left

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

// A new-game script that loops without waiting is stopped within its first
// tick; the error dialog shows it, and once it is dismissed the game goes on
// to its map.
TEST_F(TempDirTest, AScriptThatNeverWaitsDoesNotLockTheGame) {
  demo_with_scripts("(trigger 16384 newgame) (script 1 newgame (do (while 1 (do (inc g1 1)))))")
      .write_rpg(dir.file("demo.rpg"));
  GameRunner run;
  run.package(dir.file("demo.rpg"));
  run.press_at(10, SC_ENTER);
  run.press_at(15, SC_ESC);
  LogCapture log;
  EXPECT_EQ(run.run_frames(25), 25);
  EXPECT_NE(run.colour(13, 1, 1), MAP_GRASS) << "the dialog";
  EXPECT_EQ(run.colour(24, 1, 1), MAP_GRASS);
  EXPECT_TRUE(log.contains("steps in one tick without waiting")) << "stopped by the tick's bound";
}

// The dialog's choices, by the keys: "Don't display any more" silences every
// level, the impossible ones too; "Set error suppression level" silences that
// level and those below.
TEST_F(TempDirTest, TheErrorDialogsChoicesByTheKeys) {
  struct Case {
    int downs;
    int level_after;
  };
  for (Case c : {Case{1, 7}, Case{2, 6}}) {
    demo_with_scripts("(trigger 16384 newgame) (script 1 newgame (do (while 1 (do (inc g1 1)))))")
        .write_rpg(dir.file("demo.rpg"));
    GameRunner run;
    run.package(dir.file("demo.rpg"));
    run.press_at(10, SC_ENTER);
    for (int i = 0; i < c.downs; i++) run.press_at(14 + 2 * i, SC_DOWN);
    run.press_at(20, SC_ENTER);
    int level_seen = -1;
    run.at_frame(24, [&level_seen] { level_seen = error_suppression_level; });
    EXPECT_EQ(run.run_frames(25), 25);
    EXPECT_EQ(level_seen, c.level_after) << c.downs;
    EXPECT_EQ(run.colour(24, 1, 1), MAP_GRASS);
  }
}

// A new-game script opens a menu of its own: one item whose caption it sets
// from a plot string (filled from a special screen item's default caption).
// The box and the selected caption are on the page from the game's first frame.
TEST_F(TempDirTest, AScriptsOwnMenuIsOnThePage) {
  demo_with_scripts(R"((trigger 16384 newgame)
    (script 1 newgame (do
      (set l0 (cmd 279))       ; createmenu
      (set l1 (cmd 283 l0))    ; addmenuitem
      (cmd 278 l1 22 1)        ; a special screen item, shown as "Items"
      (cmd 285 l1 0)           ; plot string 0 := "Items"
      (cmd 278 l1 22 0)        ; a plain caption again: empty
      (cmd 286 l1 0)))         ; its own caption := plot string 0
  )")
      .write_rpg(dir.file("demo.rpg"));
  GameRunner run;
  run.package(dir.file("demo.rpg"));
  run.press_at(10, SC_ENTER);
  ASSERT_EQ(run.run_frames(20), 20);
  int ui[UI_COLOR_COUNT] = {};
  DefaultUIColors(ui);  // the demo has no colours of its own
  // Five characters and the 8-pixel pads: a 56 by 26 box in the page's middle.
  constexpr int BOX_X = 132, BOX_Y = 87, BOX_W = 56, BOX_H = 26;
  auto box_edge = [&](int frame) {
    for (int y = BOX_Y + 2; y < BOX_Y + BOX_H - 2; ++y)
      if (run.page(frame).at(BOX_X, y) != ui[UI_BOX_EDGE0]) return false;
    return true;
  };
  auto caption_pixels = [&](int frame) {
    int n = 0;
    for (int y = BOX_Y + 8; y < BOX_Y + 18; ++y)
      for (int x = BOX_X; x < BOX_X + BOX_W; ++x) {
        const int c = run.page(frame).at(x, y);
        n += c == ui[3] || c == ui[4];
      }
    return n;
  };
  EXPECT_FALSE(box_edge(5)) << "the title";
  EXPECT_EQ(run.colour(19, 1, 1), MAP_GRASS) << "the map under the menu";
  EXPECT_TRUE(box_edge(19));
  EXPECT_GT(caption_pixels(19), 0) << "the caption, selected";
  for (PlotString& s : plotstrings) s = PlotString{};  // the game's strings do not go with it
}

}  // namespace
