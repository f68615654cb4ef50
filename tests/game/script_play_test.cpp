// Scripts in the whole program: the demo package with other scripts in place
// of its own, played through the game runner.
#include <algorithm>
#include <string>
#include <vector>
#include <cstdio>

#include "data/general_data.h"
#include "data/names.h"
#include "data/npcs.h"
#include "game/hero_movement.h"
#include "game/world/walls.h"
#include "game/world/caterpillar.h"
#include "data/uicolors.h"
#include "gfx/input.h"
#include "game/tick.h"
#include "game/world/current_map.h"
#include "game/world/game_flags.h"
#include "game/world/map_properties.h"
#include "game/world/textbox_state.h"
#include "platform/platform.h"
#include "script/commands/audio_palette_commands.h"
#include "script/script_runner.h"
#include "script/script_services.h"
#include "script/script_variables.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/game/demo_scripts.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/package_builder.h"
#include "tests/support/script_files.h"
#include "tests/support/save_builder.h"
#include "tests/support/test_support.h"

namespace {

constexpr uint32_t MAP_GRASS = 0x328C3C;  // the demo's start map, top left

PackageBuilder demo_with_scripts(const std::string& source, bool lists_in_hsp = false) {
  return demo_package_with_scripts(DEMO_PACKAGE, source, lists_in_hsp);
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

// A new-game script walks the leader two tiles right, then opens the order
// screen, which the player closes: the leader ends two tiles further on and
// the map is shown again.
TEST_F(TempDirTest, HeroWalkAndOrderScreenFromAScript) {
  demo_with_scripts(
      "(trigger 16384 newgame) (script 1 newgame (do (set g3 (cmd 43 0)) (cmd 10 0 1 2) (cmd 1 30) (cmd 157)))")
      .write_rpg(dir.file("demo.rpg"));
  GameRunner run;
  run.package(dir.file("demo.rpg"));
  run.press_at(10, SC_ENTER);
  run.press_at(50, SC_ESC);
  int start = -1, walked = -1;
  bool walking = false;
  run.at_frame(14, [&] { walking = hero_xgo[0] != 0 && caterpillar_dir[0] == 1; });
  run.at_frame(40, [&] {
    start = script_globals[3];
    walked = caterpillar_x[0];
  });
  ASSERT_EQ(run.run_frames(60), 60);
  EXPECT_TRUE(walking) << "facing right, with a step pending";
  EXPECT_EQ(walked, (start + 2) * 20);
  int ui[UI_COLOR_COUNT] = {};
  DefaultUIColors(ui);  // the demo has no colours of its own
  auto box_edges = [&](int frame) {
    const std::vector<uint8_t>& p = run.page(frame).pixels;
    return std::count(p.begin(), p.end(), ui[UI_BOX_EDGE0]);
  };
  EXPECT_GT(box_edges(46), 0) << "the order screen's boxes";
  EXPECT_EQ(box_edges(59), 0) << "the key closed the screen (it did not open the main menu)";
  EXPECT_EQ(run.colour(59, 1, 1), MAP_GRASS);
}

}  // namespace

// In play, a new-game script creates an NPC and walks it two tiles to the
// right, waiting for it, then pans the camera by the general data and waits
// for the camera: each wait ends only once the walk or pan is done.
TEST_F(TempDirTest, AScriptCreatesAndWalksAnNpcThenPansTheCamera) {
  demo_with_scripts(
      "(trigger 16384 newgame) (script 1 newgame (do"
      " (set g3 (cmd 125 0 3 3 2)) (cmd 52 g3 1 2) (cmd 4 g3) (set g4 (cmd 140 g3))"
      " (set g5 (cmd 142)) (cmd 148 45 2) (cmd 148 46 1) (cmd 148 47 5) (cmd 148 48 4)"
      " (cmd 42) (set g6 (cmd 142))))")
      .write_rpg(dir.file("demo.rpg"));
  GameRunner run;
  run.package(dir.file("demo.rpg"));
  run.press_at(10, SC_ENTER);
  std::vector<int> npc_x, camera_x;
  int made = 0, walked_to = 0, camera_before = 0, camera_after = 0;
  run.each_frame([&](int) {
    if (script_globals[3] >= 0) return;
    made = script_globals[3];
    walked_to = script_globals[4];
    camera_before = script_globals[5];
    camera_after = script_globals[6];
    npc_x.push_back(npc_instances[-made - 1].x);
    camera_x.push_back(camera.x);
  });
  LogCapture log;
  ASSERT_EQ(run.run_frames(100), 100);
  ASSERT_EQ(made, -300) << "the last free instance";
  ASSERT_FALSE(npc_x.empty());
  EXPECT_EQ(walked_to, 100) << "waitfornpc ended once the walk was done";
  EXPECT_GT(std::count_if(npc_x.begin(), npc_x.end(), [](int x) { return x > 60 && x < 100; }), 0)
      << "walked, not put";
  EXPECT_EQ(camera_after, camera_before + 20) << "waitforcamera ended after 5 steps of 4 pixels";
  EXPECT_EQ(camera_x.back(), camera_after);
  EXPECT_GT(std::count_if(camera_x.begin(), camera_x.end(), [&](int x) { return x > camera_before && x < camera_after; }),
            0)
      << "panned, not put";
  EXPECT_FALSE(log.contains("unsupported command"));
}

// writegeneral reaches any word 0..360: with every word at an extreme the game
// plays on (the map drawn, the menu opened) without indexing past a container.
TEST_F(TempDirTest, TheGamePlaysOnWithEveryGeneralWordAtAnExtreme) {
  for (const char* value : {"2147483647", "-2147483648", "-1"}) {
    demo_with_scripts(std::string("(trigger 16384 newgame) (script 1 newgame (do (set g1 0)"
                                  " (while (le g1 360) (do (cmd 148 g1 ") +
                      value + ") (inc g1 1)))))")
        .write_rpg(dir.file("demo.rpg"));
    GameRunner run;
    run.package(dir.file("demo.rpg"));
    run.press_at(10, SC_ENTER);
    run.press_at(16, SC_RIGHT);
    run.press_at(20, SC_ESC);
    run.press_at(24, SC_ENTER);
    int last_word = 0;
    run.at_frame(14, [&] { last_word = gen[GEN_LAST]; });
    LogCapture log;
    EXPECT_EQ(run.run_frames(40), 40) << value;
    EXPECT_EQ(std::to_string(last_word), value) << "the script wrote every word";
  }
}

// One new-game script drives the game through its flow commands: a box it
// waits for, the door to the hut, a teleport back to a spot past the map's
// edge (kept on the map), the items screen and a shop (each closed by the
// cancel key), a save into slot 2 that a load brings back (global 6 is 42 in
// the save, 7 after it), then gameover from another script.
TEST_F(TempDirTest, FlowCommandsDriveTheGame) {
  GameRunner run;
  new_game_with_scripts(run, dir,
                        "(trigger 16384 newgame) (script 1 newgame (do"
                        " (cmd 11 2) (cmd 59) (set g1 1)"
                        " (cmd 15 0) (set g2 (cmd 80))"
                        " (cmd 61 0 -5 99999) (set g3 1)"
                        " (cmd 153) (set g4 1) (cmd 37 0) (set g5 1)"
                        " (set g6 42) (cmd 166 2) (set g6 7) (cmd 174 2) (set g7 1)))"
                        "(script 2 ends (do (cmd 73) (set g8 1)))");
  constexpr int CLOSE_BOX = 20, CLOSE_ITEMS = 34, CLOSE_SHOP = 38, GAME_OVER = 45;
  run.press_at(CLOSE_BOX, SC_SPACE);
  run.press_at(CLOSE_ITEMS, SC_ESC);
  run.press_at(CLOSE_SHOP, SC_ESC);
  run.at_frame(GAME_OVER, [] { start_script(2, current_script_index + 1, true, "test", 0); });
  struct Seen {
    int globals[9];
    int map, box_shown, quit;
    int trail_x[4], trail_y[4];
    int map_w, map_h;
  };
  std::vector<Seen> seen(1);
  run.each_frame([&](int) {
    Seen s{};
    std::copy(script_globals, script_globals + 9, s.globals);
    s.map = current_map.map;
    s.box_shown = textbox_state.shown;
    s.quit = quit_flag;
    std::copy(caterpillar_x, caterpillar_x + 4, s.trail_x);
    std::copy(caterpillar_y, caterpillar_y + 4, s.trail_y);
    s.map_w = map_width;
    s.map_h = map_height;
    seen.push_back(s);
  });
  auto first_frame = [&](int global) {
    for (size_t f = 1; f < seen.size(); ++f)
      if (seen[f].globals[global] != 0) return static_cast<int>(f);
    return -1;
  };
  LogCapture log;
  run.run_frames(70);
  ASSERT_GT(run.frames(), GAME_OVER + 2);

  EXPECT_EQ(seen[CLOSE_BOX].box_shown, -1) << "the box waits for the use key";
  EXPECT_EQ(seen[CLOSE_BOX - 5].globals[1], 0);
  EXPECT_GT(first_frame(1), CLOSE_BOX);
  const Seen& hut = seen[first_frame(1)];
  EXPECT_EQ(hut.map, 1) << "the door was used";
  EXPECT_EQ(seen[first_frame(2)].globals[2], 1) << "currentmap after the door";

  const Seen& back = seen[first_frame(3)];
  EXPECT_EQ(back.map, 0);
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(back.trail_x[n], 0) << n;
    EXPECT_EQ(back.trail_y[n], (back.map_h - 1) * 20) << n;
  }
  EXPECT_FALSE(log.contains("illegal readblock")) << "no map read off the map";

  EXPECT_EQ(first_frame(4), CLOSE_ITEMS + 1) << "the items screen ran until its cancel key";
  const std::vector<uint8_t>& map_page = run.page(first_frame(3) - 1).pixels;
  EXPECT_NE(run.page(CLOSE_ITEMS - 2).pixels, map_page) << "and was on the page";
  EXPECT_EQ(first_frame(5), CLOSE_SHOP + 1) << "then the shop until its own";
  EXPECT_NE(run.page(CLOSE_SHOP - 2).pixels, map_page);
  EXPECT_NE(run.page(CLOSE_SHOP - 2).pixels, run.page(CLOSE_ITEMS - 2).pixels) << "the shop is not the items screen";

  const Seen& loaded = seen[first_frame(5)];
  EXPECT_EQ(loaded.globals[6], 42) << "the load brought back the saved global";
  EXPECT_EQ(seen[GAME_OVER].globals[7], 0) << "the loading script never resumes";

  EXPECT_EQ(seen[GAME_OVER + 2].globals[6], 0) << "gameover left the game";
  EXPECT_EQ(seen[GAME_OVER + 2].globals[8], 0) << "the ending script never resumes";
  EXPECT_NE(run.colour(GAME_OVER + 2, 1, 1), MAP_GRASS);
}

// The save-slot picker from a script: the result is the chosen slot + 1;
// savemenu 0 only asks, savemenu 1 and command 155 also save there.
TEST_F(TempDirTest, SaveMenuCommandsSaveOnlyWhenAsked) {
  struct Case {
    const char* command;
    bool saves;
  };
  for (const Case& c : {Case{"(cmd 170 0)", false}, Case{"(cmd 170 1)", true}, Case{"(cmd 155)", true}}) {
    GameRunner run;
    new_game_with_scripts(run, dir,
                          std::string("(trigger 16384 newgame) (script 1 newgame (do (set g1 ") + c.command + ")))");
    std::remove(dir.file("demo.sav").c_str());
    run.press_at(16, SC_DOWN);  // from the cancel row to the first slot
    run.press_at(18, SC_ENTER);
    int result = -1;
    run.at_frame(22, [&result] { result = script_globals[1]; });
    run.run_frames(24);
    EXPECT_EQ(result, 1) << c.command;
    EXPECT_EQ(file_present(dir.file("demo.sav")), c.saves) << c.command;
    std::remove(dir.file("demo.sav").c_str());
  }
}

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
