// The demo's magician played through the game runner: his script waits until
// the use key has closed his box, fades the screen to dark red and waits for a
// key, fades back, plays a sound, gives 100 gold and a potion and, after a
// wait of ticks, opens the gift menu, whose captions show what the party now holds.
#include <algorithm>
#include <string>
#include <vector>

#include "game/hero_movement.h"
#include "game/world/inventory.h"
#include "game/world/textbox_state.h"
#include "gfx/audio/audio.h"
#include "menus/menu_services.h"
#include "script/script_variables.h"
#include "tests/game/demo_gift_plan.h"
#include "tests/support/disk_audio.h"
#include "tests/support/game_runner.h"
#include "tests/support/test_support.h"
#include "game/world/money.h"

namespace {

constexpr int POTION = 3;         // item id + 1
constexpr int MAGICIAN_BOX = 9;   // tools/demo/textboxes.txt
constexpr int GIFT_MENU = 1;      // menu record 1

struct State {
  int x = 0, y = 0, box = -1, gold = 0, potions = 0, menu = -1, sound = 0;
  std::string first_caption;
  std::vector<int> menu_box;
};

class DemoGift : public TempDirTest {
 protected:
  DemoGift() {
    write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
    run.package(dir.file("demo.rpg"));
  }
  DiskAudio disk{dir.file("sound.raw")};  // a mixer that plays, without a sound device
  GameRunner run;
};

TEST_F(DemoGift, TheMagiciansScriptFadesPlaysGivesAndOpensItsMenu) {
  const GiftPlan plan = plan_magician_gift(run);
  const int talk = plan.talk, close = plan.close, frame = plan.end;
  std::vector<State> timeline(static_cast<size_t>(frame) + 1);
  run.each_frame([&](int f) {
    if (f > frame) return;
    State& s = timeline[static_cast<size_t>(f)];
    s.x = caterpillar_x[0];
    s.y = caterpillar_y[0];
    s.box = textbox_state.shown ? textbox_state.box_id : -1;
    s.gold = gold;
    s.potions = count_item(POTION);
    s.sound = sfx_isplaying(0);
    if (topmenu >= 0) {
      const MenuDef& m = menu_stack[topmenu];
      s.menu = m.Record;
      s.menu_box = {m.BoxX, m.BoxY, m.BoxW, m.BoxH};
      if (!menu_stack[topmenu].Items.empty())
        s.first_caption = menu_item_caption(*menu_stack[topmenu].Items[0], menu_stack[topmenu]);
    }
  });
  LogCapture log;
  ASSERT_EQ(run.run_frames(frame), frame);
  for (const std::string& line : log.lines()) EXPECT_EQ(line.find("unsupported command"), std::string::npos) << line;

  ASSERT_EQ(timeline[talk].x, 20);
  ASSERT_EQ(timeline[talk].y, 60);
  EXPECT_EQ(timeline[close].box, MAGICIAN_BOX);
  // The screen is dark red from the tick after the box closed until the key
  // the script waits for, and the map is back on the next page.
  for (int f = close + 2; f <= plan.wake; ++f) EXPECT_EQ(run.colour(f, 2, 2), GIFT_DARK_RED) << "frame " << f;
  EXPECT_EQ(run.colour(plan.wake + 1, 2, 2), run.colour(talk, 2, 2)) << "the map came back";
  EXPECT_EQ(timeline[plan.wake].gold, 0) << "nothing is given before the key";
  EXPECT_EQ(timeline[plan.wake + 1].gold, 100);
  // The menu opens when the script's wait of ticks is over.
  int menu_open = 0;
  for (int f = frame; f > close && timeline[f].menu == GIFT_MENU; --f) menu_open = f;
  EXPECT_EQ(menu_open, plan.wake + 1 + GIFT_MENU_DELAY);
  EXPECT_TRUE(std::any_of(timeline.begin() + close, timeline.end(), [](const State& s) { return s.sound != 0; }))
      << "the sound did not play";
  const State& end = timeline[static_cast<size_t>(frame)];
  EXPECT_EQ(end.box, -1);
  EXPECT_EQ(end.gold, 100);
  EXPECT_EQ(end.potions, timeline[close].potions + 1);
  EXPECT_EQ(end.menu, GIFT_MENU);
  EXPECT_EQ(end.first_caption, "Gold: 100");
  EXPECT_EQ(end.menu_box, (std::vector<int>{GIFT_BOX_X, GIFT_BOX_Y, GIFT_BOX_W, GIFT_BOX_H}));
}

}  // namespace
