// The demo's fight in play: the NPC on tile 6, 2 (tools/demo/map0.txt) talks
// through a box that starts formation 0; the Slime is struck down and the
// party stands where it talked.
#include <gtest/gtest.h>

#include "battle/battle_run.h"
#include "game/world/caterpillar.h"
#include "game/world/current_map.h"
#include "game/world/money.h"
#include "game/world/party.h"
#include "gfx/input.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/test_support.h"

namespace {

constexpr int NOT_FOUGHT = -7;  // a result no battle gives

TEST(DemoFight, TheBoxStartsTheSlimesBattleWonByStrikes) {
  TempDir dir;
  write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
  GameRunner run;
  run.package(dir.file("demo.rpg"));
  run.press_at(10, SC_ENTER);  // a new game
  int gold_before = 0, exp_before = 0, x_before = 0, y_before = 0;
  run.at_frame(12, [&] {
    gold_before = gold;
    exp_before = hero_exp[0][0];
    current_map.last_battle_result = NOT_FOUGHT;
  });
  // Along the top row and down the fifth column to its left.
  int frame = 14;
  for (int i = 0; i < 5; ++i, frame += 7) run.press_at(frame, SC_RIGHT);
  for (int i = 0; i < 2; ++i, frame += 7) run.press_at(frame, SC_DOWN);
  run.press_at(frame, SC_RIGHT);  // the NPC stands in the way: the hero only turns
  run.at_frame(frame + 5, [&] {
    x_before = caterpillar_x[0];
    y_before = caterpillar_y[0];
  });
  // Space talks, closes the box, strikes the Slime and closes the victory messages.
  for (int f = frame + 6; f < frame + 700; f += 3) run.press_at(f, SC_SPACE);
  bool victory_shown = false;
  int end_frame = 0, result = 0, gold_after = 0, exp_after = 0, x = 0, y = 0;
  run.each_frame([&](int f) {
    if (f <= 12 || end_frame) return;
    if (battle_run.victory.state > 0) victory_shown = true;
    if (current_map.last_battle_result == NOT_FOUGHT) return;
    end_frame = f;
    result = current_map.last_battle_result;
    gold_after = gold;
    exp_after = hero_exp[0][0];
    x = caterpillar_x[0];
    y = caterpillar_y[0];
  });
  run.run_frames(frame + 760);
  ASSERT_GT(end_frame, 0) << "the battle ended";
  EXPECT_TRUE(victory_shown);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(gold_after, gold_before + 5);
  EXPECT_GT(exp_after, exp_before);
  EXPECT_EQ(x, x_before);
  EXPECT_EQ(y, y_before);
}

}  // namespace
