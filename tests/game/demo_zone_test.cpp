// The demo's random battles: the bottom right corner of the start map
// (tools/demo/map0.txt) is a battle zone whose set holds the Bat's formation.
// Walked into from the start, the Bat is met a few steps in, fled from with
// Esc, and the party is back on the tile where the battle found it.
#include <gtest/gtest.h>

#include "battle/battle.h"
#include "battle/battle_run.h"
#include "game/world/caterpillar.h"
#include "game/world/current_map.h"
#include "gfx/input.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/test_support.h"

namespace {

constexpr int NOT_FOUGHT = -7;  // a result no battle gives
constexpr int BAT_FORMATION = 1;

struct Seen {
  int start_frame = 0;  // the first frame of the battle
  int end_frame = 0;    // the first frame after it
  int formation = -1, result = NOT_FOUGHT, map = -1, x = -1, y = -1;
  int start_x = -1, start_y = -1;  // the leader when the battle started
};

// Along the top row, down to row 3, left to the edge, down the edge to the
// wall and right along row 10 into the corner. Each leg is held past its
// length: a wall or an NPC only stops the hero.
void walk_to_the_corner(GameRunner& run) {
  const struct {
    int key, frames;
  } legs[] = {{SC_RIGHT, 40}, {SC_DOWN, 30}, {SC_LEFT, 40}, {SC_DOWN, 50}, {SC_RIGHT, 120}};
  int frame = 14;
  for (const auto& leg : legs) {
    run.hold(frame, leg.key, leg.frames);
    frame += leg.frames;
  }
}

Seen play(GameRunner& run, int frames) {
  Seen seen;
  run.press_at(10, SC_ENTER);  // a new game
  run.at_frame(12, [] {
    current_map.last_battle_result = NOT_FOUGHT;
    last_formation = -1;
  });
  walk_to_the_corner(run);
  run.each_frame([&](int f) {
    if (f <= 12 || seen.end_frame) return;
    if (!seen.start_frame && battle_run.c[FIRST_ENEMY_SLOT].stat_max[STAT_HP] > 0) {
      seen.start_frame = f;
      seen.start_x = caterpillar_x[0];
      seen.start_y = caterpillar_y[0];
    }
    if (current_map.last_battle_result == NOT_FOUGHT) return;
    seen.end_frame = f;
    seen.formation = last_formation;
    seen.result = current_map.last_battle_result;
    seen.map = current_map.map;
    seen.x = caterpillar_x[0];
    seen.y = caterpillar_y[0];
  });
  run.run_frames(frames);
  return seen;
}

TEST_F(TempDirTest, DemoWalkIntoTheCornerMeetsTheBatAndEscRunsFromIt) {
  write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
  // The seeded run meets the Bat on the same frame each time: a first run finds it.
  int start = 0;
  {
    GameRunner run;
    run.package(dir.file("demo.rpg"));
    start = play(run, 400).start_frame;
  }
  ASSERT_GT(start, 0) << "a battle started in the corner";
  GameRunner run;
  run.package(dir.file("demo.rpg"));
  run.hold(start + 2, SC_ESC, 300);
  const Seen seen = play(run, start + 320);
  EXPECT_EQ(seen.start_frame, start);
  ASSERT_GT(seen.end_frame, 0) << "the party got away";
  EXPECT_EQ(seen.formation, BAT_FORMATION);
  EXPECT_EQ(seen.result, 0);
  EXPECT_EQ(seen.map, 0);
  EXPECT_GE(seen.start_x, 16 * 20) << "in the corner";
  EXPECT_EQ(seen.start_y, 10 * 20);
  EXPECT_EQ(seen.x, seen.start_x);
  EXPECT_EQ(seen.y, seen.start_y);
}

}  // namespace
