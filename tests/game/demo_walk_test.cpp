// The demo walked through the whole program: from the start tile round the
// NPCs below it, down the field's left edge until a wall stops the hero, along the bottom row, up into
// the hut's door (the second map), a step into the hut and back out through its
// door onto the field. Each leg holds its arrow until the leader stands on the
// leg's tile, so a wandering NPC in the way only delays it; the runner's seeded
// generator makes every run of the legs so far repeat the one before.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/world/current_map.h"
#include "game/hero_movement.h"
#include "game/world/walls.h"
#include "gfx/input.h"
#include "tests/support/game_runner.h"
#include "tests/support/test_support.h"

namespace {

// The demo's colours through its palette.
constexpr uint32_t HERO_TUNIC = 0xBE2828;    // at 12, 12 of every frame of the hero's walkabout
constexpr uint32_t MAP_GRASS = 0x328C3C;
constexpr uint32_t MAP_HUT_DOOR = 0x3C281E;  // the hut's door, on both maps
constexpr uint32_t HUT_WALL = 0x968C82;      // the top left of the wall tile
constexpr uint32_t HUT_FLOOR = 0xFADC5A;

// Where the leader is, and the camera, when a page is shown.
struct Spot {
  int map, x, y;  // the tile
  bool on_tile;   // not in the middle of a step
  int camera_x, camera_y;
};

class DemoWalk : public TempDirTest {
 protected:
  DemoWalk() { write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE)); }

  // Plays the legs so far and then `idle` frames without a key.
  void play(int idle) {
    run.emplace();
    run->package(dir.file("demo.rpg"));
    run->press_at(NEW_GAME, SC_ENTER);
    for (const GameRunner::KeyEvent& e : legs) run->hold(e.first, e.key, e.last - e.first + 1);
    spots.clear();
    run->each_frame([this](int) {
      spots.push_back({current_map.map, caterpillar_x[0] / 20, caterpillar_y[0] / 20,
                       hero_xgo[0] == 0 && hero_ygo[0] == 0, camera.x, camera.y});
    });
    run->run_frames(next + idle);
  }
  const Spot& spot(int frame) const { return spots.at(static_cast<size_t>(frame - 1)); }

  // Holds the arrow from `next` until the page on which the leader stands on
  // tile x, y of the map (the key read after that page is no longer the arrow);
  // the next leg starts there. False when the leader is not there within `patience` frames.
  bool walk_to(int key, int map, int x, int y, int patience = 150) {
    legs.push_back({key, next, next + patience - 1});
    play(patience);
    for (int f = next + 1; f <= static_cast<int>(spots.size()); ++f) {
      const Spot& s = spot(f);
      if (s.map != map || s.x != x || s.y != y || !s.on_tile) continue;
      legs.back().last = f - 1;
      next = f;
      return true;
    }
    return false;
  }
  // Holds the arrow for `frames` frames more.
  void push(int key, int frames) {
    legs.push_back({key, next, next + frames - 1});
    next += frames;
  }

  static constexpr int NEW_GAME = 10;  // the frame Enter is pressed on the title
  std::optional<GameRunner> run;
  std::vector<GameRunner::KeyEvent> legs;
  std::vector<Spot> spots;  // frame f at f - 1
  int next = NEW_GAME + 2;  // the start map has faded in
};

// Whether the hero's walkabout is drawn on tile x, y of the page.
bool hero_drawn_at(const GameRunner& run, int frame, const Spot& s) {
  return run.colour(frame, s.x * 20 - s.camera_x + 12, s.y * 20 - s.camera_y + 12) == HERO_TUNIC;
}

TEST_F(DemoWalk, GameRunnerDemoWalksIntoTheHutAndBack) {
  LogCapture log;
  const int start = next;
  // The gossip stands under the start tile and NPCs fill the row below: round them.
  ASSERT_TRUE(walk_to(SC_RIGHT, 0, 5, 0)) << "along the top row";
  ASSERT_TRUE(walk_to(SC_DOWN, 0, 5, 3)) << "down past the NPCs of row 1";
  ASSERT_TRUE(walk_to(SC_LEFT, 0, 0, 3)) << "back to the field's left edge";
  ASSERT_TRUE(walk_to(SC_DOWN, 0, 0, 10)) << "down the field's left edge";
  const int at_wall = next;
  push(SC_DOWN, 15);  // against the wall under tile 0, 10
  play(0);
  ASSERT_EQ(spot(next).y, 10) << "the wall under tile 0, 10 does not stop the hero";
  ASSERT_TRUE(walk_to(SC_RIGHT, 0, 7, 10)) << "along the bottom row, under the hut";
  ASSERT_TRUE(walk_to(SC_UP, 1, 7, 9)) << "up through the hut's door onto its own door in the hut";
  const int in_hut = next;
  ASSERT_TRUE(walk_to(SC_UP, 1, 7, 8)) << "a step into the hut";
  const int hut_step = next;
  ASSERT_TRUE(walk_to(SC_DOWN, 0, 7, 7)) << "back onto the hut's door, out to the field's door";
  const int back = next;
  play(30);
  const GameRunner& r = *run;

  // The start: the hero on tile 0, 0 and the camera at the map's corner.
  EXPECT_EQ(spot(start).x, 0);
  EXPECT_EQ(spot(start).y, 0);
  EXPECT_EQ(spot(start).camera_y, 0);
  EXPECT_TRUE(hero_drawn_at(r, start, spot(start)));
  EXPECT_EQ(r.colour(start, 150, 145), MAP_HUT_DOOR);

  // Down the left edge the camera follows as far as the map goes (its bottom,
  // 240 - 200), and the page shows the map 40 pixels higher: the hut (tiles 4
  // to 9 by 4 to 7, where no NPC can stand) is drawn where it was, moved up.
  EXPECT_EQ(spot(at_wall).camera_y, 40);
  EXPECT_TRUE(hero_drawn_at(r, at_wall, spot(at_wall)));
  int moved = 0;
  for (int y = 80; y < 160; ++y)
    for (int x = 80; x < 200; ++x) moved += r.page(at_wall).at(x, y - 40) != r.page(start).at(x, y);
  EXPECT_EQ(moved, 0) << "pixels of the hut not moved with the camera";
  EXPECT_EQ(r.colour(at_wall, 150, 105), MAP_HUT_DOOR);

  // The wall under tile 0, 10 keeps the hero (and the camera) there while the arrow is held.
  for (int f = at_wall; f < at_wall + 15; ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(spot(f).map, 0);
    EXPECT_EQ(spot(f).y, 10);
    EXPECT_TRUE(spot(f).on_tile);
    EXPECT_EQ(spot(f).camera_y, 40);
  }
  EXPECT_TRUE(hero_drawn_at(r, at_wall + 14, spot(at_wall + 14)));

  // In the hut (16 by 10 tiles, the whole screen), once it has faded in: its
  // walls and floor, the hero a step in from the door.
  EXPECT_EQ(spot(in_hut).camera_y, 0);
  EXPECT_EQ(r.colour(in_hut, 1, 1), 0u) << "the page of the door is shown faded out";
  EXPECT_EQ(r.colour(hut_step, 1, 1), HUT_WALL);
  EXPECT_EQ(r.colour(hut_step, 30, 30), HUT_FLOOR);
  EXPECT_TRUE(hero_drawn_at(r, hut_step, spot(hut_step)));

  // Back on the field, on its door tile: the camera at the bottom again, the
  // field faded in, and arriving on a door does not use it.
  EXPECT_EQ(spot(back).camera_y, 40);
  for (int f = back; f <= r.frames(); ++f) {
    SCOPED_TRACE(f);
    EXPECT_EQ(spot(f).map, 0);
    EXPECT_EQ(spot(f).x, 7);
    EXPECT_EQ(spot(f).y, 7);
  }
  const int last = r.frames();
  EXPECT_EQ(r.colour(last, 1, 1), MAP_GRASS);
  EXPECT_EQ(r.colour(last, 143, 102), MAP_HUT_DOOR) << "beside the hero's hair";
  EXPECT_TRUE(hero_drawn_at(r, last, spot(last)));
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("fatal error"), std::string::npos) << line;
}

}  // namespace
