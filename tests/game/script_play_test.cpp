// Scripts in the whole program: the demo package with other scripts in place
// of its own, played through the game runner.
#include <string>

#include "gfx/input.h"
#include "game/tick.h"
#include "platform/platform.h"
#include "script/audio_palette_commands.h"
#include "script/script_runner.h"
#include "script/script_services.h"
#include "script/script_variables.h"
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

// The runner plays the demo with these scripts from a new game (Enter on the title at frame 10).
void new_game_with_scripts(GameRunner& run, const TempDir& dir, const std::string& source) {
  demo_with_scripts(source).write_rpg(dir.file("demo.rpg"));
  run.package(dir.file("demo.rpg"));
  run.press_at(10, SC_ENTER);
}

// Scripts started in play fade the screen to red and, later, back: the pages
// show it.
TEST_F(TempDirTest, ScriptsFadeTheScreenToAColourAndBack) {
  GameRunner run;
  new_game_with_scripts(run, dir,
                        "(trigger 16384 newgame) (script 1 newgame (do)) (script 2 fadeout (do (cmd 75 63 0 0)))"
                        "(script 3 fadein (do (cmd 76)))");
  run.at_frame(14, [] { start_script(2, current_script_index + 1, true, "test", 0); });
  run.at_frame(20, [] { start_script(3, current_script_index + 1, true, "test", 0); });
  EXPECT_EQ(run.run_frames(25), 25);
  for (int frame = 12; frame <= 25; ++frame) {
    const bool red = frame >= 15 && frame <= 20;
    EXPECT_EQ(run.colour(frame, 1, 1), red ? 0xFF0000u : MAP_GRASS) << frame;
  }
}

// The legacy sound slots a game's script filled are gone when the next game
// starts: by a reset to a new game, and by a load in play.
TEST_F(TempDirTest, TheLegacySoundModeEndsWithItsGame) {
  GameRunner run;
  new_game_with_scripts(run, dir, "(trigger 16384 newgame) (script 1 newgame (do (set g5 (cmd 237)) (cmd 195 0 4)))");
  int first_game = -1, next_game = -1;
  bool on_in_first = false, on_after_load = true;
  run.at_frame(14, [&] {
    first_game = script_globals[5];
    on_in_first = legacy_sound_mode;
    reset_flag = 1;
  });
  run.at_frame(20, [&] {
    next_game = script_globals[5];
    deferred_loadgame = 1;
  });
  run.at_frame(23, [&] { on_after_load = legacy_sound_mode; });
  EXPECT_EQ(run.run_frames(25), 25);
  EXPECT_EQ(first_game, 0);
  EXPECT_TRUE(on_in_first);
  EXPECT_EQ(next_game, 0) << "the last game's mode reached the new game's script";
  EXPECT_FALSE(on_after_load);
}

}  // namespace
