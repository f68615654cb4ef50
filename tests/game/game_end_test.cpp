// A game played in the game runner: a map left and entered again keeps its
// moved NPC, and every way a game ends (game over, reset, back to the title,
// the package left for the browser) forgets the remembered maps and, when the
// program ends, leaves no file behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/npcs.h"
#include "data/temp_folder.h"
#include "game/world/current_map.h"
#include "game/map_entry.h"
#include "game/world/map_properties.h"
#include "game/map_states.h"
#include "game/package_loop.h"
#include "game/script_timers.h"
#include "game/tick.h"
#include "gfx/input.h"
#include "platform/platform.h"
#include "script/script_services.h"
#include "tests/support/world/map_fixture.h"
#include "tests/game/play_fixture.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/package_builder.h"
#include "tests/support/save_builder.h"
#include "tests/support/gfx/current_format.h"

namespace {

constexpr int MAP_W = 16, MAP_H = 10;

// Two 16 by 10 maps; map 0 remembers its NPCs (word 17 = 1) and has NPC 0 at
// tile 3, 4; map 1 has its NPC 0 at tile 8, 2.
PackageBuilder two_maps(int option_bits) {
  PackageBuilder b;
  b.add_text("archinym.lmp", "quest\r\n");
  b.add_bsave_words("quest.fnt", std::vector<int>(1024, 0));
  std::vector<int> g(361, 0);
  g[GEN_OPTION_BITS] = option_bits;
  g[GEN_FORMAT_VERSION] = 10;
  b.add_gen("quest", g);
  b.add_bsave_words("quest.mas", std::vector<int>(768, 0));
  b.add("quest.til", std::vector<uint8_t>(64000, 0));
  std::vector<int> remembering(20, 0), plain(20, 0);
  remembering[GMAP_NPC_STATE] = STATE_REMEMBER;
  b.add_records("quest.map", {remembering, plain}, 20);
  b.add("quest.mn", std::vector<uint8_t>(160, 0));
  const std::vector<uint8_t> cells(MAP_W * MAP_H, 0);
  for (const char* n : {"00", "01"}) {
    for (const char* letter : {"t", "p", "e"})
      b.add(std::string("quest.") + letter + n, tilemap_file(MAP_W, MAP_H, {cells}));
  }
  b.add("quest.l00", npc_location_file({{3, 4, 1}}));
  b.add("quest.l01", npc_location_file({{8, 2, 1}}));
  return current_format(b);
}

constexpr int SKIP_TITLE_AND_LOAD = 1 << OPT_SKIP_TITLE | 1 << OPT_SKIP_LOAD_MENU;

// The remembered NPCs of map 0 in the running game's temporary folder.
bool map0_remembered() { return plat_is_file(map_state_filename(0, "map") + "_l.tmp"); }

void go_to(int map) {
  current_map.map = map;
  enter_map(0, 0);
}

class GameEnd : public TempDirTest {
 protected:
  void play(int option_bits) {
    two_maps(option_bits).write_rpg(dir.file("quest.rpg"));
    run.package(dir.file("quest.rpg"));
  }
  std::vector<std::string> left_behind() const { return names_in_folder(run.folder() + "/tmp"); }
  GameRunner run;
};

// Moved by hand where walking would move it, taken through map entry to the
// other map and back as a door would take the party.
TEST_F(GameEnd, AnNpcMovedOnAMapIsWhereItWasLeftAfterGoingAwayAndBack) {
  play(SKIP_TITLE_AND_LOAD);
  NPCInstance on_return, elsewhere;
  bool remembered = false;
  run.at_frame(3, [] {
    ASSERT_EQ(npc_instances[0].x, 60);
    npc_instances[0].x = 140;
    npc_instances[0].y = 20;
    npc_instances[0].dir = 3;
    go_to(1);
  });
  run.at_frame(6, [&] {
    elsewhere = npc_instances[0];
    remembered = map0_remembered();
    go_to(0);
  });
  run.at_frame(9, [&] { on_return = npc_instances[0]; });
  EXPECT_EQ(run.run_frames(12), 12);
  EXPECT_TRUE(remembered);
  EXPECT_EQ(elsewhere.x, 160) << "map 1's own NPC";
  EXPECT_EQ(on_return.x, 140);
  EXPECT_EQ(on_return.y, 20);
  EXPECT_EQ(on_return.dir, 3);
  EXPECT_EQ(left_behind(), std::vector<std::string>{}) << "closing the window removes the state files";
}

// A timer that runs out with the game-over trigger ends the game; with the
// title and the load menu skipped the package is left, which ends the program.
TEST_F(GameEnd, GameOverWithTheTitleSkippedEndsTheProgramLeavingNoFile) {
  play(SKIP_TITLE_AND_LOAD);
  bool remembered = false;
  run.at_frame(3, [] { go_to(1); });
  run.at_frame(4, [&] {
    remembered = map0_remembered();
    script_timers[0].speed = 2;
    script_timers[0].trigger = TIMER_TRIGGER_GAME_OVER;
  });
  EXPECT_LT(run.run_frames(30), 30);
  EXPECT_TRUE(remembered);
  EXPECT_TRUE(run.ended_by_itself());
  EXPECT_EQ(run.status(), 0);
  EXPECT_EQ(left_behind(), std::vector<std::string>{});
}

// A game that ends while the title is shown goes back to the title, and a
// reset back to a new game: the next game remembers nothing of the last.
TEST_F(TempDirTest, AGameEndedForTheTitleForgetsItsRememberedMaps) {
  struct Case {
    const char* how;
    int option_bits;
    void (*end)();
  } cases[] = {
      {"game over", 0, [] { quit_flag = 1; }},
      {"reset", SKIP_TITLE_AND_LOAD, [] { reset_flag = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const bool title = c.option_bits == 0;
    two_maps(c.option_bits).write_rpg(dir.file("quest.rpg"));
    GameRunner run;
    run.package(dir.file("quest.rpg"));
    if (title) run.press_at(3, SC_ENTER);  // the title, then a new game
    const int start = title ? 5 : 3;
    bool in_game = false, remembered = true, at_title = false;
    NPCInstance in_next_game;
    run.at_frame(start, [&] {
      in_game = current_map.previous_map == 0;
      npc_instances[0].x = 140;
      go_to(1);
      go_to(0);
      npc_instances[0].x = 200;
      go_to(1);
    });
    run.at_frame(start + 1, c.end);
    run.at_frame(start + 3, [&] {
      remembered = map0_remembered();
      at_title = current_map.previous_map == -1;
    });
    if (title) run.press_at(start + 5, SC_ENTER);
    run.at_frame(start + 9, [&] { in_next_game = npc_instances[0]; });
    EXPECT_EQ(run.run_frames(start + 12), start + 12);
    EXPECT_TRUE(in_game);
    EXPECT_FALSE(remembered);
    EXPECT_EQ(at_title, title) << "the title waits for its key";
    EXPECT_EQ(in_next_game.x, 60) << "the package's place, not the last game's";
    EXPECT_EQ(names_in_folder(run.folder() + "/tmp"), std::vector<std::string>{});
  }
}

// Loading a game in play forgets the maps of the game it replaces.
TEST_F(GameEnd, ALoadInPlayForgetsTheRememberedMaps) {
  play(SKIP_TITLE_AND_LOAD);
  SaveBuilder().game(0).write(dir.file("quest.sav"));
  bool remembered_before = false, remembered_after = true;
  int back_on_map0 = 0;
  run.at_frame(3, [&] {
    npc_instances[0].x = 140;
    go_to(1);
    remembered_before = map0_remembered();
    deferred_loadgame = 1;  // slot 0, as a script's load command asks
  });
  run.at_frame(5, [&] {
    remembered_after = map0_remembered();
    go_to(0);
    back_on_map0 = npc_instances[0].x;
  });
  EXPECT_EQ(run.run_frames(7), 7);
  EXPECT_TRUE(remembered_before);
  EXPECT_FALSE(remembered_after);
  EXPECT_EQ(back_on_map0, 60);
}

// A package chosen in the browser leads back to the browser: the working
// files and the remembered maps go, the program goes on.
TEST_F(PackageOpenTest, LeavingAPackageForTheBrowserRemovesItsFiles) {
  two_maps(0).write_rpg(dir.file("quest.rpg"));
  open(dir.file("quest.rpg"));
  package_given = false;  // as the browser's choice leaves it
  const std::string temp = temp_folder;
  write_file(temp + "map0_l.tmp", std::vector<uint8_t>(12040, 0));
  write_file(temp + "dt1.tmp", std::vector<uint8_t>(4, 0));
  leave_package();
  EXPECT_EQ(names_in_folder(temp), std::vector<std::string>{"playing.tmp"});
  EXPECT_EQ(names_in_folder(temp + "playing.tmp"), std::vector<std::string>{});
  EXPECT_EQ(game_path, "");
  EXPECT_EQ(working_folder, "");
}

}  // namespace
