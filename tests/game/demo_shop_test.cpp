// The demo's market played through the game runner: the shopkeeper's box
// opens the shop; the party buys a potion, sells it back, rests at the inn
// and leaves, and walks on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/world/caterpillar.h"
#include "game/world/inventory.h"
#include "game/world/money.h"
#include "game/world/party.h"
#include "gfx/input.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/test_support.h"

namespace {

constexpr int POTION = 3;  // item id + 1 (tools/demo/items.txt)

struct State {
  int x = 0, y = 0, gold = 0, potions = 0, hp = 0, mp = 0, hp_max = 0, mp_max = 0;
};

// The shopkeeper stands on tile 6, 3 (tools/demo/map0.txt): the way there is
// the magician's along the top row and down the fifth column.
TEST(DemoShop, BuySellRestAndLeave) {
  TempDir dir;
  write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
  GameRunner run;
  run.package(dir.file("demo.rpg"));
  run.press_at(10, SC_ENTER);
  int frame = 14;
  auto key = [&](int scancode, int wait) {
    run.press_at(frame, scancode);
    frame += wait;
  };
  run.at_frame(frame, [] {
    gold = 100;
    hero_stats[0][STAT_CUR][STAT_HP] = 1;
    hero_stats[0][STAT_CUR][STAT_MP] = 0;
  });
  for (int i = 0; i < 5; ++i) key(SC_RIGHT, 7);
  for (int i = 0; i < 3; ++i) key(SC_DOWN, 7);
  key(SC_RIGHT, 4);  // the shopkeeper stands in the way: the hero only turns
  key(SC_SPACE, 12);
  key(SC_SPACE, 6);  // the box closes and the market's menu opens
  key(SC_SPACE, 6);  // Buy
  key(SC_SPACE, 6);  // the potion
  const int bought = frame;
  key(SC_ESC, 6);
  key(SC_DOWN, 4);
  key(SC_SPACE, 6);  // Sell
  key(SC_SPACE, 6);  // the potion in the first slot
  const int sold = frame;
  key(SC_ESC, 6);
  key(SC_DOWN, 4);
  key(SC_SPACE, 6);  // Inn
  key(SC_SPACE, 40);  // Pay: the screen fades out and back in
  const int rested = frame;
  key(SC_DOWN, 4);
  key(SC_SPACE, 10);  // Exit
  key(SC_LEFT, 10);
  const int end = frame;
  std::vector<State> timeline(static_cast<size_t>(end) + 1);
  run.each_frame([&](int f) {
    if (f <= end)
      timeline[static_cast<size_t>(f)] = {caterpillar_x[0], caterpillar_y[0], gold, count_item(POTION),
                                          hero_stats[0][STAT_CUR][STAT_HP], hero_stats[0][STAT_CUR][STAT_MP],
                                          hero_stats[0][STAT_MAX][STAT_HP], hero_stats[0][STAT_MAX][STAT_MP]};
  });
  LogCapture log;
  ASSERT_EQ(run.run_frames(end), end);
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("fatal error"), std::string::npos) << line;

  const State& b = timeline[static_cast<size_t>(bought)];
  EXPECT_EQ(b.x, 100);
  EXPECT_EQ(b.y, 60);
  EXPECT_EQ(b.gold, 90);
  EXPECT_EQ(b.potions, 1);
  const State& s = timeline[static_cast<size_t>(sold)];
  EXPECT_EQ(s.gold, 95);
  EXPECT_EQ(s.potions, 0);
  const State& r = timeline[static_cast<size_t>(rested)];
  EXPECT_EQ(r.gold, 75);
  EXPECT_EQ(r.hp, r.hp_max);
  EXPECT_EQ(r.mp, r.mp_max);
  EXPECT_GT(r.mp, 0);
  const State& e = timeline[static_cast<size_t>(end)];
  EXPECT_EQ(e.x, 80) << "back on the map, the hero walks on";
  EXPECT_EQ(e.gold, 75);
}

}  // namespace
