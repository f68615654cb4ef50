// The items and spells screens opened from the demo's main menu: the potion
// used on the hurt leader, and the leader's cure cast on herself.
#include <string>

#include "data/uicolors.h"
#include "game/world/inventory.h"
#include "game/world/party.h"
#include "gfx/input.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/test_support.h"

namespace {

constexpr int POTION = 3;  // item id + 1
constexpr int HURT_HP = 5;

class DemoPartyScreens : public TempDirTest {
 protected:
  DemoPartyScreens() {
    write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
    run.package(dir.file("demo.rpg"));
    DefaultUIColors(ui);  // the demo has no colours of its own
    run.press_at(10, SC_ENTER);  // the title: a new game
    // As a fight and a gift would leave her: hurt, with a potion.
    run.at_frame(20, [] {
      hero_stats[0][STAT_CUR][STAT_HP] = HURT_HP;
      add_items(POTION, 1);
    });
    run.press_at(30, SC_ESC);  // the main menu
    run.each_frame([this](int frame) {
      potions[frame] = count_item(POTION);
      hp[frame] = hero_stats[0][STAT_CUR][STAT_HP];
      mp[frame] = hero_stats[0][STAT_CUR][STAT_MP];
    });
  }
  // A box's left edge: a column of its style's edge colour (box style 0 for
  // edge boxes, centred box style n is edge style n - 1).
  bool edge_at(int frame, int x, int y0, int y1, int edge_style) const {
    for (int y = y0; y < y1; ++y)
      if (run.page(frame).at(x, y) != ui[UI_BOX_EDGE0 + 2 * edge_style]) return false;
    return true;
  }
  bool items_grid_shown(int frame) const { return edge_at(frame, 8, 8, 180, 0); }
  bool target_picker_shown(int frame, int x_offset) const { return edge_at(frame, x_offset + 80, 6, 88, 1); }

  // Items, then the potion: down onto slot 0, picked up, used, the leader chosen, then out.
  void use_the_potion() {
    run.press_at(33, SC_ENTER);  // Items
    run.press_at(36, SC_DOWN);
    run.press_at(38, SC_ENTER);
    run.press_at(40, SC_ENTER);
    run.press_at(43, SC_ENTER);
    run.press_at(46, SC_ESC);
  }
  // Spells (the only hero's at once), the first list, right onto Cure, cast on the leader, then out.
  void cast_cure() {
    run.press_at(33, SC_DOWN);
    run.press_at(35, SC_ENTER);  // Spells
    run.press_at(38, SC_ENTER);  // Skills
    run.press_at(40, SC_RIGHT);
    run.press_at(42, SC_ENTER);
    run.press_at(45, SC_ENTER);  // on the leader
    run.press_at(48, SC_ESC);    // the picker again: cancelled
    run.press_at(50, SC_ESC);
    run.press_at(52, SC_ESC);
  }

  GameRunner run;
  int ui[UI_COLOR_COUNT] = {};
  int potions[100] = {}, hp[100] = {}, mp[100] = {};
};

TEST_F(DemoPartyScreens, ThePotionIsUsedUpOnTheChosenHero) {
  use_the_potion();
  ASSERT_EQ(run.run_frames(50), 50);
  EXPECT_FALSE(items_grid_shown(33));
  EXPECT_TRUE(items_grid_shown(34)) << "the items screen over the map";
  EXPECT_TRUE(target_picker_shown(42, 0)) << "the picker for the potion";
  EXPECT_EQ(potions[42], 1);
  EXPECT_EQ(potions[44], 0) << "used up on the leader";
  EXPECT_TRUE(items_grid_shown(45)) << "back on the grid: the slot is empty, so no second use";
  EXPECT_FALSE(items_grid_shown(48)) << "Esc left the screen";
}

TEST_F(DemoPartyScreens, ThePotionHealsTheHurtLeader) {
  use_the_potion();
  ASSERT_EQ(run.run_frames(50), 50);
  EXPECT_EQ(hp[42], HURT_HP);
  EXPECT_GT(hp[44], HURT_HP);
}

// Spells picks the only hero at once.
TEST_F(DemoPartyScreens, TheLeaderPaysForCure) {
  cast_cure();
  ASSERT_EQ(run.run_frames(55), 55);
  EXPECT_TRUE(target_picker_shown(44, 36)) << "the picker beside the spells";
  EXPECT_EQ(mp[47], mp[44] - 3) << "Cure costs 3 MP";
}

TEST_F(DemoPartyScreens, TheLeaderCastsCureOnHerself) {
  cast_cure();
  ASSERT_EQ(run.run_frames(55), 55);
  EXPECT_EQ(hp[44], HURT_HP);
  EXPECT_GT(hp[47], HURT_HP);
}

}  // namespace
