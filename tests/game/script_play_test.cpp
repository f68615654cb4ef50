// Scripts in the whole program: the demo package with other scripts in place
// of its own, played through the game runner.
#include <algorithm>
#include <string>
#include <vector>

#include "data/names.h"
#include "data/npcs.h"
#include "game/hero_movement.h"
#include "data/uicolors.h"
#include "gfx/input.h"
#include "game/tick.h"
#include "platform/platform.h"
#include "script/commands/audio_palette_commands.h"
#include "script/script_runner.h"
#include "script/script_services.h"
#include "script/script_variables.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/package_builder.h"
#include "tests/support/script_files.h"
#include "tests/support/save_builder.h"
#include "tests/support/test_support.h"

namespace {

constexpr uint32_t MAP_GRASS = 0x328C3C;  // the demo's start map, top left

PackageBuilder demo_with_scripts(const std::string& source, bool lists_in_hsp = false) {
  PackageBuilder demo = PackageBuilder::from_archive(read_file(DEMO_PACKAGE));
  PackageBuilder b;
  for (const auto& [name, data] : demo.lumps()) {
    std::string n = plat_lower(name);
    if (n != "demo.hsp" && n != "plotscr.lst" && n != "lookup1.bin") b.add(name, data);
  }
  add_scripts(b, "demo", source, lists_in_hsp);
  return b;
}

// The trigger table and the script names are found both as lumps of the
// package and inside its script lump: the new-game trigger runs its script
// and the names read back.
TEST_F(TempDirTest, TriggerTableAndNamesAreFoundWhereThePackageHasThem) {
  for (bool lists_in_hsp : {false, true}) {
    demo_with_scripts("(trigger 16384 newgame) (script 1 newgame (do (set g2 7) (cmd 1 100)))", lists_in_hsp)
        .write_rpg(dir.file("demo.rpg"));
    GameRunner run;
    run.package(dir.file("demo.rpg"));
    run.press_at(10, SC_ENTER);
    int set = 0;
    std::string trigger_name, script_id_name;
    run.at_frame(14, [&] {
      set = script_globals[2];
      trigger_name = script_name(16384, 1);
      script_id_name = script_name(1, 0);
    });
    LogCapture log;
    ASSERT_EQ(run.run_frames(15), 15);
    EXPECT_EQ(set, 7) << lists_in_hsp;
    EXPECT_EQ(trigger_name, "newgame") << lists_in_hsp;
    EXPECT_EQ(script_id_name, "newgame") << lists_in_hsp;
    EXPECT_FALSE(log.contains("does not exist")) << lists_in_hsp;
  }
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
  EXPECT_TRUE(log.contains("in one tick without waiting")) << "stopped by the tick's bound";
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


// What the leader and the NPCs did between two frames of play.
struct Moved {
  bool leader = false, npcs = false;
};

// The suspend switches a new-game script sets change what the tick does: the
// right arrow walks the leader unless the player is suspended, and the demo's
// pacer walks on unless the NPCs are.
TEST_F(TempDirTest, SuspendSwitchesChangeWhatTheTickDoes) {
  struct Case {
    const char* body;
    bool leader_moves, npcs_move;
  };
  const Case cases[] = {
      {"(do)", true, true},
      {"(do (cmd 6))", false, true},  // suspendplayer
      {"(do (cmd 5))", true, false},  // suspendnpcs
      {"(do (cmd 6) (cmd 5) (cmd 8) (cmd 7))", true, true},  // both resumed
  };
  for (const Case& c : cases) {
    demo_with_scripts(std::string("(trigger 16384 newgame) (script 1 newgame ") + c.body + ")")
        .write_rpg(dir.file("demo.rpg"));
    GameRunner run;
    run.package(dir.file("demo.rpg"));
    run.press_at(10, SC_ENTER);
    run.press_at(14, SC_RIGHT);
    std::vector<int> at14, at24;
    auto positions = [] {
      std::vector<int> p = {caterpillar_x[0], caterpillar_y[0]};
      for (const NPCInstance& n : npc_instances) p.insert(p.end(), {n.x, n.y});
      return p;
    };
    run.at_frame(14, [&] { at14 = positions(); });
    run.at_frame(24, [&] { at24 = positions(); });
    ASSERT_EQ(run.run_frames(25), 25);
    ASSERT_EQ(at14.size(), at24.size());
    Moved moved;
    moved.leader = at14[0] != at24[0] || at14[1] != at24[1];
    moved.npcs = !std::equal(at14.begin() + 2, at14.end(), at24.begin() + 2);
    EXPECT_EQ(moved.leader, c.leader_moves) << c.body;
    EXPECT_EQ(moved.npcs, c.npcs_move) << c.body;
  }
}

// A waiting new-game script goes on at the right tick: five ticks after wait 5
// began, and in the frame of the key waitforkey waits for (its scancode the result).
TEST_F(TempDirTest, AWaitingScriptResumesOnItsTick) {
  struct Case {
    const char* wait;
    int after;   // frames from the script's start to the statement after the wait; -1 at the key
    int result;  // global 1 then
  };
  constexpr int KEY_FRAME = 30, SC_A = 30;
  for (Case c : {Case{"(cmd 1 5)", 5, 0}, Case{"(set g1 (cmd 9 99))", -1, SC_A}}) {
    demo_with_scripts(std::string("(trigger 16384 newgame) (script 1 newgame (do (set g2 1) ") + c.wait +
                      " (set g3 1)))")
        .write_rpg(dir.file("demo.rpg"));
    GameRunner run;
    run.package(dir.file("demo.rpg"));
    run.press_at(10, SC_ENTER);
    run.press_at(KEY_FRAME, SC_A);
    int started = 0, resumed = 0, result = -1;
    run.each_frame([&](int frame) {
      if (!started && script_globals[2] == 1) started = frame;
      if (!resumed && script_globals[3] == 1) {
        resumed = frame;
        result = script_globals[1];
      }
    });
    ASSERT_EQ(run.run_frames(40), 40);
    ASSERT_GT(started, 0) << c.wait;
    // The key is read in its frame's tick, after its page: the next page shows what followed.
    EXPECT_EQ(resumed, c.after >= 0 ? started + c.after : KEY_FRAME + 1) << c.wait;
    EXPECT_EQ(result, c.result) << c.wait;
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
    SaveBuilder().game(0).write(dir.file("demo.sav"));
    deferred_loadgame = 1;
  });
  run.at_frame(23, [&] { on_after_load = legacy_sound_mode; });
  EXPECT_EQ(run.run_frames(25), 25);
  EXPECT_EQ(first_game, 0);
  EXPECT_TRUE(on_in_first);
  EXPECT_EQ(next_game, 0) << "the last game's mode reached the new game's script";
  EXPECT_FALSE(on_after_load);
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
}

}  // namespace

// Keys held and pressed frame by frame reach the scripts: waitforscancode ends
// on the frame its key is newly pressed, keyispressed sees a key held down,
// and a wait for a scancode outside the key table goes on waiting.
TEST_F(TempDirTest, ScriptsReadTheKeysOfEachFrame) {
  demo_with_scripts(
      "(trigger 16384 newgame) (script 1 newgame (do (cmd 244 57) (set g2 (add 1 (cmd 235 30 0)))"
      " (cmd 244 300) (set g3 1)))")
      .write_rpg(dir.file("demo.rpg"));
  GameRunner run;
  run.package(dir.file("demo.rpg"));
  run.press_at(10, SC_ENTER);
  run.hold(16, 30, 6);
  run.press_at(19, SC_SPACE);
  std::vector<int> g2(30, -1);
  int g3 = -1;
  run.each_frame([&](int frame) {
    if (frame < 30) g2[static_cast<size_t>(frame)] = script_globals[2];
    g3 = script_globals[3];
  });
  LogCapture log;
  ASSERT_EQ(run.run_frames(28), 28);
  EXPECT_EQ(g2[18], 0) << "still waiting for the space bar";
  EXPECT_EQ(g2[21], 2) << "the held key seen";
  EXPECT_EQ(g3, 0) << "no key outside the table ends a wait";
  EXPECT_EQ(g2[27], 2);
}
