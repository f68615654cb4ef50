// A package of format version 0 in play: it is upgraded as it opens (its
// lumped file is never changed) and its map is shown, the old tile 158 now the
// animated tile that shows 158 and 159 by turns.
#include <set>
#include <string>
#include <vector>

#include "tests/support/data/log_capture.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/old_package.h"
#include "tests/support/test_support.h"

namespace {

TEST_F(TempDirTest, GameRunnerAVersionZeroPackagePlaysItsMapAfterTheUpgrade) {
  using namespace old_package;
  std::string path = dir.file("old.rpg");
  old_package_builder("old").write_rpg(path);
  const std::vector<uint8_t> before = read_file(path);
  GameRunner run;
  run.package(path);
  LogCapture log;
  constexpr int FRAMES = 100;  // the upgrade's lines are pages shown too, some 50 of them
  ASSERT_EQ(run.run_frames(FRAMES), FRAMES);
  EXPECT_TRUE(log.contains("rpgfix:Bumping RPG format version number from 6 to 10"));
  EXPECT_TRUE(log.contains("rpgfix:generate default archinym.lmp"));
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("fatal error"), std::string::npos) << line;
  EXPECT_EQ(read_file(path), before) << "the lumped package is never written";

  // The last frames show the map: still tiles as they were, the old tile 158 animated.
  std::set<int> animated;
  for (int f = FRAMES - 15; f <= FRAMES; ++f) {
    const ShownPage& p = run.page(f);
    for (int tx : {0, 1, 2, 7})
      EXPECT_EQ(p.at(20 * tx + 10, 30), tile_colour(map_tile(tx, 1))) << "frame " << f << " tile " << tx;
    animated.insert(p.at(20 * TILE_158_COLUMN + 10, 30));
  }
  EXPECT_EQ(animated, (std::set<int>{tile_colour(158), tile_colour(159)}));
}

}  // namespace
