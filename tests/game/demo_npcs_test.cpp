// The demo's NPCs and balloon played through the game runner: the use key
// shows and closes their boxes, and what they do is seen in the game's state.
#include <algorithm>
#include <string>
#include <vector>

#include "data/npcs.h"
#include "data/tags.h"
#include "game/hero_movement.h"
#include "game/world/inventory.h"
#include "game/world/party.h"
#include "game/world/textbox_state.h"
#include "game/vehicles.h"
#include "gfx/input.h"
#include "tests/support/game_runner.h"
#include "tests/support/test_support.h"

namespace {

// The demo's start map (tools/demo/map0.txt): the leader starts on tile 0, 0
// facing down at the gossip; the sage, Bo and the potion giver stand on tiles
// 2, 3 and 4 of the row below, the balloon on tile 6 of the top row; water
// covers column 11 from row 1 to row 3.
constexpr int BO = 5, BALLOON = 7;  // their NPC instances
constexpr int SAGE_TAG = 11, RIDING_TAG = 40, POTION = 3;

// What the game holds after a frame's tick.
struct State {
  int x = 0, y = 0, z = 0, riding = 0, box = -1, heroes = 0, potions = 0, sage_tag = 0, riding_tag = 0;
  int bo_id = 0, balloon_x = 0, balloon_y = 0;
};

class DemoNpcs : public TempDirTest {
 protected:
  DemoNpcs() {
    write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
    run.package(dir.file("demo.rpg"));
    run.press_at(10, SC_ENTER);  // a new game on the title
  }
  // Presses the key at the plan's frame and gives the game `wait` frames.
  void key(int scancode, int wait) {
    run.press_at(frame, scancode);
    frame += wait;
  }
  // One tile's walk on foot: 5 ticks, then a pause.
  void walk(int scancode, int tiles = 1) {
    for (int i = 0; i < tiles; ++i) key(scancode, 7);
  }
  // Runs the plan, keeping the state after every frame.
  void play() {
    int frames = frame + 5;
    timeline.assign(static_cast<size_t>(frames) + 1, State{});
    for (int f = 1; f <= frames; ++f)
      run.at_frame(f, [this, f] {
        State& s = timeline[static_cast<size_t>(f)];
        s = {caterpillar_x[0], caterpillar_y[0], caterpillar_z[0], vehicle_state.active,
             textbox_state.shown ? textbox_state.box_id : -1, party_size(40), count_item(POTION),
             tag_is_set(SAGE_TAG), tag_is_set(RIDING_TAG), npc_instances[BO].id, npc_instances[BALLOON].x,
             npc_instances[BALLOON].y};
      });
    LogCapture log;
    ASSERT_EQ(run.run_frames(frames), frames);
    for (const std::string& line : log.lines())
      for (const char* problem : {"fatal error", "out of range", "illegal", "invalid"})
        EXPECT_EQ(line.find(problem), std::string::npos) << line;
  }
  // The boxes shown, in order, each once however long it stayed.
  std::vector<int> boxes_shown() const {
    std::vector<int> boxes;
    for (const State& s : timeline)
      if (s.box >= 0 && (boxes.empty() || boxes.back() != s.box)) boxes.push_back(s.box);
    return boxes;
  }
  GameRunner run;
  int frame = 14;  // the start map is on the screen by then
  std::vector<State> timeline;
};

TEST_F(DemoNpcs, SpaceFacingTheGossipShowsItsBoxAndSpaceAgainClosesIt) {
  key(SC_SPACE, 12);
  key(SC_SPACE, 4);
  const int shown = 14 + 11, closed = frame;
  play();
  EXPECT_EQ(timeline[14].box, -1);
  EXPECT_EQ(timeline[15].box, 5) << "the sage has said nothing yet";
  EXPECT_EQ(timeline[shown].box, 5);
  EXPECT_EQ(timeline[closed].box, -1);

  // The box covers the top of the map between the leader and the balloon, and is gone again.
  const ShownPage &before = run.page(14), &with_box = run.page(shown), &after = run.page(closed);
  int changed = 0, back = 0, area = 0;
  for (int y = 6; y < 16; ++y)
    for (int x = 30; x < 110; ++x, ++area) {
      changed += with_box.at(x, y) != before.at(x, y);
      back += after.at(x, y) == before.at(x, y);
    }
  EXPECT_GT(changed, area / 2);
  EXPECT_EQ(back, area);
}

// Once Bo has joined, the party walks as a caterpillar: a tile's walk on, Bo
// stands where the leader stood (tile 3, 0, plain grass at the start).
TEST_F(DemoNpcs, BoFollowsTheLeaderOnceJoined) {
  walk(SC_RIGHT, 3);
  key(SC_DOWN, 3);
  key(SC_SPACE, 10);
  key(SC_SPACE, 10);
  walk(SC_RIGHT);
  const int walked = frame;
  play();
  ASSERT_EQ(timeline[walked].heroes, 2);
  ASSERT_EQ(timeline[walked].x, 80);
  int changed = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 60; x < 80; ++x) changed += run.page(walked).at(x, y) != run.page(14).at(x, y);
  EXPECT_GT(changed, 100) << "Bo's walkabout on the tile";
}

TEST_F(DemoNpcs, TalkingToEachNpcAndRidingTheBalloonOverTheWater) {
  // The sage: "I do" sets tag 11; the chain goes on to box 4.
  walk(SC_RIGHT, 2);
  key(SC_DOWN, 3);
  key(SC_SPACE, 10);
  key(SC_SPACE, 10);
  const int sage_done = frame;
  key(SC_SPACE, 10);
  // The gossip, with tag 11 set, says box 6 instead of box 5.
  walk(SC_LEFT, 2);
  key(SC_DOWN, 3);
  key(SC_SPACE, 10);
  key(SC_SPACE, 10);
  // Bo joins and leaves the map; the giver gives a potion.
  walk(SC_RIGHT, 3);
  key(SC_DOWN, 3);
  key(SC_SPACE, 10);
  key(SC_SPACE, 10);
  const int bo_done = frame;
  walk(SC_RIGHT);
  key(SC_DOWN, 3);
  key(SC_SPACE, 10);
  key(SC_SPACE, 10);
  // The balloon: boarded from tile 5, 0, flown to tile 11, 0 and down over the
  // water, where it may not land, to the shore at tile 11, 4.
  walk(SC_RIGHT);
  key(SC_RIGHT, 3);
  key(SC_SPACE, 25);
  const int aloft = frame;
  for (int i = 0; i < 5; ++i) key(SC_RIGHT, 6);
  key(SC_DOWN, 6);
  const int over_water = frame;
  key(SC_SPACE, 20);
  for (int i = 0; i < 3; ++i) key(SC_DOWN, 6);
  key(SC_SPACE, 15);
  play();

  EXPECT_EQ(boxes_shown(), (std::vector<int>{3, 4, 6, 7, 8}));
  EXPECT_EQ(timeline[sage_done].sage_tag, 1);
  EXPECT_EQ(timeline[sage_done].box, 4);
  EXPECT_EQ(timeline[bo_done].heroes, 2);
  EXPECT_LT(timeline[bo_done].bo_id, 0) << "Bo is used once and no longer on the map";
  EXPECT_EQ(timeline.back().potions, 1);

  const State& up = timeline[static_cast<size_t>(aloft)];
  EXPECT_EQ(up.riding, -1);
  EXPECT_EQ(up.z, 8) << "risen to its elevation";
  EXPECT_EQ(up.riding_tag, 1);
  EXPECT_EQ(up.x, 120);
  const State& water = timeline[static_cast<size_t>(over_water)];
  EXPECT_EQ(water.x, 220);
  EXPECT_EQ(water.y, 20);
  EXPECT_EQ(water.balloon_x, 220) << "the balloon carries the party";
  // The landing on the water is refused: down to the ground, then up again.
  auto landed_on_water = std::find_if(timeline.begin() + over_water, timeline.end(), [](const State& s) {
    return s.riding && s.z <= 0;
  });
  ASSERT_NE(landed_on_water, timeline.end());
  EXPECT_EQ(landed_on_water->y, 20);
  EXPECT_EQ((landed_on_water + 5)->z, 8);
  EXPECT_EQ((landed_on_water + 5)->riding, -1);

  const State& end = timeline.back();
  EXPECT_EQ(end.riding, 0) << "left on the shore";
  EXPECT_EQ(end.x, 220);
  EXPECT_EQ(end.y, 80);
  EXPECT_EQ(end.z, 0);
  EXPECT_EQ(end.riding_tag, 0);
  EXPECT_EQ(end.balloon_x, 220);
  EXPECT_EQ(end.balloon_y, 80);
}

}  // namespace
