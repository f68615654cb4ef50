// The demo's play time: plot string 0 shows hours and minutes from the start
// of a new game, written again each second by a script timer that runs out.
#include <string>
#include <vector>

#include "game/world/timers.h"
#include "gfx/input.h"
#include "script/script_services.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/test_support.h"

namespace {

TEST_F(TempDirTest, TheDemoShowsThePlayTime) {
  write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
  GameRunner run;
  run.package(dir.file("demo.rpg"));
  run.press_at(10, SC_ENTER);
  std::vector<std::string> texts;
  std::vector<int> timer_speeds;
  int colour = -1;
  run.each_frame([&](int) {
    texts.push_back((plotstrings[0].flags & 1) ? plotstrings[0].text : "");
    timer_speeds.push_back(script_timers[0].speed);
    colour = plotstrings[0].colour;
  });
  constexpr int FRAMES = 14 + 18 * 62;  // past a minute of play at 18 ticks a second
  ASSERT_EQ(run.run_frames(FRAMES), FRAMES);
  EXPECT_EQ(texts.at(20), "Played 0:00");
  EXPECT_EQ(texts.back(), "Played 0:01");
  // The timer ran out each second and its script set it going again.
  EXPECT_EQ(timer_speeds.back(), 18);
  int text_pixels = 0;
  for (int y = 188; y < 196; y++)
    for (int x = 4; x < 4 + 11 * 8; x++) text_pixels += run.page().at(x, y) == colour;
  EXPECT_GT(text_pixels, 40) << "drawn in the bottom left corner";
}

}  // namespace
