// Walking as the player sees it, through the whole program: the arrow keys move
// the leader a tile, the camera follows (the page shifts by a tile), a wall
// keeps the leader (and the page) where it was, and the map's each-step script
// runs on each tile the leader arrives at.
#include <cstdint>
#include <string>
#include <vector>

#include "data/general_data.h"
#include "data/tilemap.h"
#include "gfx/input.h"
#include "tests/support/world/map_fixture.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/package_builder.h"
#include "tests/support/script_files.h"
#include "tests/support/test_support.h"
#include "tests/support/gfx/current_format.h"

namespace {

// A 40 by 20 map; the leader starts on tile 10, 6, so the camera (following it,
// 150 and 90 pixels up and left of it) is well inside the map on both axes.
constexpr int MAP_W = 40, MAP_H = 20, START_X = 10, START_Y = 6;

// Tile t of the tileset: colour t + 1, its left column 10 + t, so each column of tiles differs.
int tile_at(int tx, int ty) { return (tx * 3 + ty) % 7; }

std::vector<uint8_t> tileset() {
  std::vector<uint8_t> page(64000, 0);  // four planes of 80-byte rows: plane k holds x = 4i + k
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 7 * 20; ++x) {
      int t = x / 20;
      page[(x % 4) * 16000 + y * 80 + x / 4] = static_cast<uint8_t>(x % 20 == 0 ? 10 + t : 1 + t);
    }
  return page;
}

// With an each-step source, the map's each-step script is its script 1.
std::string walking_package(const TempDir& dir, const std::string& eachstep = "") {
  PackageBuilder b;
  b.add_text("archinym.lmp", "walk\r\n");
  b.add_bsave_words("walk.fnt", std::vector<int>(1024, 0));
  std::vector<int> g(361, 0);
  g[GEN_OPTION_BITS] = 1 << OPT_SKIP_TITLE | 1 << OPT_SKIP_LOAD_MENU;
  g[GEN_FORMAT_VERSION] = 10;
  g[GEN_START_X] = START_X;
  g[GEN_START_Y] = START_Y;
  b.add_gen("walk", g);
  b.add_bsave_words("walk.mas", std::vector<int>(768, 20));
  b.add("walk.til", tileset());
  std::vector<int> map(20, 0);  // tileset 0, crop edges
  if (!eachstep.empty()) {
    map[14] = 1;
    add_scripts(b, "walk", eachstep);
  }
  b.add_records("walk.map", {map}, 20);
  b.add("walk.mn", std::vector<uint8_t>(80, 0));
  std::vector<uint8_t> cells, pass(MAP_W * MAP_H, 0);
  for (int ty = 0; ty < MAP_H; ++ty)
    for (int tx = 0; tx < MAP_W; ++tx) cells.push_back(static_cast<uint8_t>(tile_at(tx, ty)));
  pass[START_Y * MAP_W + START_X] = PASS_WALL_LEFT;  // the start tile's left side is walled
  b.add("walk.t00", tilemap_file(MAP_W, MAP_H, {cells}));
  b.add("walk.p00", tilemap_file(MAP_W, MAP_H, {pass}));
  b.add("walk.e00", tilemap_file(MAP_W, MAP_H, {std::vector<uint8_t>(cells.size(), 0)}));
  std::string path = dir.file("walk.rpg");
  current_format(b).write_rpg(path);
  return path;
}

// Whether frame b shows frame a's map moved left by dx pixels, in the rows above
// and below the middle of the screen, where the heroes are drawn.
bool shifted_by(const ShownPage& a, const ShownPage& b, int dx) {
  for (int y = 0; y < 200; ++y) {
    if (y >= 60 && y < 130) continue;
    for (int x = 0; x + dx < 320; ++x)
      if (b.at(x, y) != a.at(x + dx, y)) return false;
  }
  return true;
}

constexpr int BEFORE = 10;  // a frame after the map has faded in
constexpr int AFTER = 20;   // five ticks of walking later, and some

TEST_F(TempDirTest, GameRunnerWalkingOneTileRightShiftsThePageByATile) {
  GameRunner run;
  run.package(walking_package(dir));
  run.press_at(BEFORE, SC_RIGHT);
  ASSERT_EQ(run.run_frames(AFTER), AFTER);
  const ShownPage &before = run.page(BEFORE), &after = run.page(AFTER);
  EXPECT_EQ(before.at(0, 0), tile_at(2, 1) + 1) << "the camera at 50, 30: tile 2, 1 at the top left";
  EXPECT_TRUE(shifted_by(before, after, 20));
  EXPECT_FALSE(shifted_by(before, after, 0));
  EXPECT_TRUE(shifted_by(run.page(AFTER - 1), after, 0)) << "one tile only";
}

TEST_F(TempDirTest, GameRunnerWalkingIntoAWallStays) {
  GameRunner run;
  run.package(walking_package(dir));
  run.hold(BEFORE, SC_LEFT, AFTER - BEFORE);
  ASSERT_EQ(run.run_frames(AFTER), AFTER);
  EXPECT_TRUE(shifted_by(run.page(BEFORE), run.page(AFTER), 0));
}

// The script is given the leader's tile and facing, and fades the screen to
// red on one tile reached with one facing: the start tile (facing down, when
// the game begins) or the tile right of it (facing right, after the walk).
TEST_F(TempDirTest, GameRunnerTheEachStepScriptRunsOnTheTileReached) {
  struct Case {
    int x, dir;
    bool red_before;
  } cases[] = {{START_X, 2, true}, {START_X + 1, 1, false}};
  for (const Case& c : cases) {
    const std::string test = "(land (land (eq l0 " + std::to_string(c.x) + ") (eq l1 " + std::to_string(START_Y) +
                             ")) (eq l2 " + std::to_string(c.dir) + "))";
    GameRunner run;
    // wait 1, fadescreenout: the fade comes a tick later, past the map's fade-in.
    run.package(walking_package(dir, "(script 1 eachstep :args 3 (do (if " + test + " (do (cmd 1 1) (cmd 75 63 0 0)))))"));
    run.press_at(BEFORE, SC_RIGHT);
    ASSERT_EQ(run.run_frames(AFTER), AFTER);
    EXPECT_EQ(run.colour(BEFORE, 0, 0) == 0xFF0000u, c.red_before) << c.x;
    EXPECT_EQ(run.colour(AFTER, 0, 0), 0xFF0000u) << c.x;
  }
}

}  // namespace
