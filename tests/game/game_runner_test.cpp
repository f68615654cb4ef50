// The whole program run in the test process by the game runner: the demo's
// title and new game as a player sees them, a hand-made package's map checked
// pixel by pixel, and the ways a run ends (the runner's frame limit, the game's
// own end, the fatal-error screen).
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "data/general_data.h"
#include "data/map_lumps.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/sprite_cache.h"
#include "platform/platform.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/world/map_fixture.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/package_builder.h"
#include "tests/support/test_support.h"
#include "tests/support/gfx/current_format.h"

namespace {

// The demo's colours, as the end-to-end test sees them in its window.
constexpr uint32_t TITLE_SKY = 0x283C96;  // the backdrop's top left
constexpr uint32_t MAP_GRASS = 0x328C3C;  // the start map's top left
constexpr uint32_t MAP_HUT_DOOR = 0x3C281E;
constexpr uint32_t HERO_TUNIC = 0xBE2828;  // the hero's walkabout in palette 0
constexpr uint32_t SPINNER_ROBE = 0x7896DC;  // the NPC that turns on the spot, palette 3

// Nothing the program made outlives the run: no file in the runner's temporary
// folder, no page, no cached sprite.
void expect_nothing_left(const GameRunner& run) {
  std::vector<PlatDirEntry> left;
  plat_list_dir(run.folder() + "/tmp", left);
  for (const PlatDirEntry& e : left) ADD_FAILURE() << "left behind in the temporary folder: " << e.name;
  for (const Frame* page : video_pages) EXPECT_EQ(page, nullptr);
  EXPECT_EQ(sprcache.count, 0);
  EXPECT_EQ(sprcacheB_used, 0);
}

class GameRunnerDemo : public TempDirTest {
 protected:
  GameRunnerDemo() {
    write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
    run.package(dir.file("demo.rpg"));
  }
  GameRunner run;
};

// Frame 1 is the loading notice; the title fades in and a key on it starts a
// new game whose start map fades in.
TEST_F(GameRunnerDemo, TitleThenEnterShowsTheStartMap) {
  run.press_at(10, SC_ENTER);
  LogCapture log;
  auto started = std::chrono::steady_clock::now();
  EXPECT_EQ(run.run_frames(100), 100);
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  EXPECT_LT(seconds, 2.0) << "100 ticks take 5.5 s when the waits are real";

  EXPECT_FALSE(run.ended_by_itself());
  EXPECT_EQ(run.status(), 0);
  EXPECT_EQ(run.colour(9, 1, 1), TITLE_SKY);
  EXPECT_EQ(run.colour(10, 1, 1), TITLE_SKY) << "the key is read in its frame, after the page";
  EXPECT_EQ(run.colour(11, 1, 1), 0u) << "faded out for the new game";
  for (int frame : {12, 100}) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(run.colour(frame, 1, 1), MAP_GRASS);
    EXPECT_EQ(run.colour(frame, 150, 145), MAP_HUT_DOOR);
  }
  ASSERT_FALSE(run.titles().empty());
  EXPECT_EQ(run.titles().back(), "Demo Quest");
  for (const std::string& line : log.lines()) {
    EXPECT_EQ(line.find("fatal error"), std::string::npos) << line;
    EXPECT_EQ(line.find("Scripterr"), std::string::npos) << "the new-game script runs: " << line;
  }
  expect_nothing_left(run);
  EXPECT_EQ(plat_current_folder(), dir.path()) << "the game's current folder is not left behind";
}

// The new game's hero stands on the start tile, (0, 0), with the map under
// the see-through parts of its walkabout; the start map's NPCs stand with it.
TEST_F(GameRunnerDemo, TheHeroIsDrawnAtTheStartTile) {
  run.press_at(10, SC_ENTER);
  LogCapture log;
  ASSERT_EQ(run.run_frames(30), 30);
  for (int frame : {12, 30}) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(run.colour(frame, 12, 12), HERO_TUNIC);
    EXPECT_EQ(run.colour(frame, 7, 10), HERO_TUNIC);
    EXPECT_EQ(run.colour(frame, 1, 1), MAP_GRASS);
    EXPECT_EQ(run.colour(frame, 32, 12), MAP_GRASS) << "one tile on, no hero";
    EXPECT_EQ(run.colour(frame, 110, 195), SPINNER_ROBE);
  }
  for (const std::string& line : log.lines())
    for (const char* problem : {"cathero", "sprite", "palette", "fatal error"})
      EXPECT_EQ(line.find(problem), std::string::npos) << line;
}

// Without a key the title stays; Esc on it leaves the package, which ends the
// program by itself with status 0.
TEST_F(GameRunnerDemo, TitleStaysUntilAKeyAndEscEndsTheProgram) {
  run.run_frames(30);
  EXPECT_EQ(run.frames(), 30);
  EXPECT_EQ(run.colour(30, 1, 1), TITLE_SKY);

  run.press_at(5, SC_ESC);
  EXPECT_EQ(run.run_frames(30), 5) << "no page after the one the key was pressed on";
  EXPECT_TRUE(run.ended_by_itself());
  EXPECT_EQ(run.status(), 0);
  expect_nothing_left(run);
}

// A run leaves nothing that changes the next: the same keys give the same pages.
TEST_F(GameRunnerDemo, RunsAreRepeatable) {
  run.press_at(6, SC_SPACE);
  run.run_frames(20);
  std::vector<ShownPage> first;
  for (int f = 1; f <= run.frames(); ++f) first.push_back(run.page(f));
  run.run_frames(20);
  ASSERT_EQ(run.frames(), static_cast<int>(first.size()));
  for (int f = 1; f <= run.frames(); ++f) EXPECT_EQ(run.page(f).pixels, first[f - 1].pixels) << "frame " << f;
}

// A 16 by 10 map (the whole screen) from hand-written lumps: tile 0 all
// colour 1, tile 1 all colour 2, tile 2 colour 3 on its left half and 1 on its
// right; the title and the load menu are skipped. Lump names are lower case, as
// unpacking makes them.
constexpr int MAP_W = 16, MAP_H = 10;

int map_tile(int tx, int ty) {
  if (tx == 3 && ty == 2) return 2;
  return (tx + ty) % 2;
}

int tile_pixel(int tile, int x) {
  if (tile == 2) return x < 10 ? 3 : 1;
  return tile + 1;
}

// A tileset page: 320 by 200, four planes of 80-byte rows (plane k holds x = 4i + k).
std::vector<uint8_t> tileset_page() {
  std::vector<uint8_t> page(64000, 0);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      int tile = y / 20 * 16 + x / 20;
      if (tile <= 2) page[(x % 4) * 16000 + y * 80 + x / 4] = static_cast<uint8_t>(tile_pixel(tile, x % 20));
    }
  return page;
}

// The 6-bit master palette: 1 red, 2 blue, 3 green, the rest black.
std::vector<int> palette_words() {
  std::vector<int> w(768, 0);
  w[3 * 1 + 0] = 63;
  w[3 * 2 + 2] = 63;
  w[3 * 3 + 1] = 63;
  return w;
}

PackageBuilder tiles_package(bool with_foemap) {
  PackageBuilder b;
  b.add_text("archinym.lmp", "quest\r\n");
  b.add_bsave_words("quest.fnt", std::vector<int>(1024, 0));
  std::vector<int> g(361, 0);
  g[GEN_OPTION_BITS] = 1 << OPT_SKIP_TITLE | 1 << OPT_SKIP_LOAD_MENU;
  g[GEN_FORMAT_VERSION] = 10;
  b.add_gen("quest", g);
  b.add_bsave_words("quest.mas", palette_words());
  b.add("quest.til", tileset_page());
  std::vector<int> props(20, 0);  // tileset 0, silence, no name shown, crop edges
  b.add_records("quest.map", {props}, 20);
  b.add("quest.mn", std::vector<uint8_t>(80, 0));  // no map name
  std::vector<uint8_t> cells;
  for (int ty = 0; ty < MAP_H; ++ty)
    for (int tx = 0; tx < MAP_W; ++tx) cells.push_back(static_cast<uint8_t>(map_tile(tx, ty)));
  b.add("quest.t00", tilemap_file(MAP_W, MAP_H, {cells}));
  b.add("quest.p00", tilemap_file(MAP_W, MAP_H, {std::vector<uint8_t>(cells.size(), 0)}));
  if (with_foemap) b.add("quest.e00", tilemap_file(MAP_W, MAP_H, {std::vector<uint8_t>(cells.size(), 0)}));
  return current_format(b);
}

TEST_F(TempDirTest, GameRunnerShowsAHandMadeMapPixelByPixel) {
  for (const char* name : {"quest.rpg", "quest.rpgdir"}) {
    SCOPED_TRACE(name);
    std::string path = dir.file(name);
    if (plat_lower(path).ends_with(".rpg"))
      tiles_package(true).write_rpg(path);
    else
      tiles_package(true).write_rpgdir(path);
    GameRunner run;
    run.package(path);
    LogCapture log;
    ASSERT_EQ(run.run_frames(5), 5);
    const ShownPage& p = run.page();
    ASSERT_EQ(p.w, 320);
    ASSERT_EQ(p.h, 200);
    int wrong = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) {
        int want = tile_pixel(map_tile(x / 20, y / 20), x % 20);
        if (p.at(x, y) != want && wrong++ < 5) ADD_FAILURE() << "pixel " << x << "," << y << ": " << int(p.at(x, y));
      }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(run.colour(5, 0, 0), 0xFF0000u) << "tile 0 through the package's palette";
    EXPECT_EQ(run.colour(5, 20, 0), 0x0000FFu);
    EXPECT_EQ(run.colour(5, 60, 40), 0x00FF00u);
    for (const std::string& line : log.lines()) EXPECT_EQ(line.find("fatal error"), std::string::npos) << line;
    expect_nothing_left(run);
  }
}

// A map without its foemap: the fatal-error screen waits for a key; Esc ends
// the program with status 1 and removes the working files.
TEST_F(TempDirTest, GameRunnerFatalErrorScreenEndsWithStatusOne) {
  tiles_package(false).write_rpg(dir.file("quest.rpg"));
  GameRunner run;
  run.package(dir.file("quest.rpg"));
  LogCapture log;
  run.run_frames(20);
  EXPECT_TRUE(run.waited_for_key()) << "no key was given on the fatal-error screen";
  EXPECT_FALSE(run.ended_by_itself());
  EXPECT_TRUE(log.contains("foemap is missing"));
  int screen = run.frames();

  testing::internal::CaptureStdout();
  run.press_at(screen, SC_ESC);
  run.run_frames(20);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(run.ended_by_itself());
  EXPECT_FALSE(run.waited_for_key());
  EXPECT_EQ(run.status(), 1);
  EXPECT_EQ(run.frames(), screen);
  EXPECT_NE(out.find("foemap is missing"), std::string::npos) << out;
  expect_nothing_left(run);
}

}  // namespace
