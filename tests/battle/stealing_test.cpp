// Stealing from an enemy.
#include "battle/stealing.h"

#include <gtest/gtest.h>

#include "data/attacks.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/data/scripted_draws.h"
#include "tests/support/world/inventory_fixture.h"

namespace {

// Enemy slot 6 (entry 2) holds the herb (50%) and, rarely, the ring (10%).
class Stealing : public Inventory {
 protected:
  BattleState state;
  AttackData steals;
  EnemyWordTable words = {};
  void SetUp() override {
    Inventory::SetUp();
    steals.Flags[4] = -1;
    // Items are stored as their number less one, followed by the chance in percent. Word 17 is
    // left at 0, which allows a single theft.
    int* w = words[2];
    w[18] = HERB - 1, w[19] = 50, w[20] = RING - 1, w[21] = 10;
  }
};

TEST_F(Stealing, OnceThenNothingLeft) {
  {
    // 0.2 is 20 of 100, below the herb's 50, so the ring is not rolled for. Success turns word 17
    // to -1, and the next try stops there before drawing.
    ScriptedDraws draws{0.2};
    EXPECT_TRUE(try_steal(state, 1, 6, steals, words));
  }
  EXPECT_EQ(state.caption, "Stole Herb");
  EXPECT_EQ(state.caption_ticks, 40);
  EXPECT_EQ(count_item(HERB), 1);
  EXPECT_EQ(words[2][17], -1);
  EXPECT_FALSE(try_steal(state, 1, 6, steals, words));  // no draw
  EXPECT_EQ(state.caption, "Has Nothing");
}

TEST_F(Stealing, TheRareItemAFailureAndWhoMaySteal) {
  words[2][17] = 3;  // any number of times
  {
    // The chance must be strictly above the draw: 50 misses the herb's 50, then 5 is under the
    // ring's 10. In the next block 10 misses that 10. A positive word 17 is not used up.
    ScriptedDraws draws{0.5, 0.05};
    EXPECT_TRUE(try_steal(state, 0, 6, steals, words));
  }
  EXPECT_EQ(state.caption, "Stole Ring");
  EXPECT_EQ(words[2][17], 3);
  {
    ScriptedDraws draws{0.5, 0.1};
    EXPECT_FALSE(try_steal(state, 0, 6, steals, words));
  }
  EXPECT_EQ(state.caption, "Cannot Steal ");
  // Emptied so that the last check shows the refused tries below return without writing a caption.
  state.caption.clear();
  EXPECT_FALSE(try_steal(state, 6, 6, steals, words)) << "an enemy does not steal";
  EXPECT_FALSE(try_steal(state, 0, 2, steals, words)) << "nor from a hero";
  steals.Flags[4] = 0;
  EXPECT_FALSE(try_steal(state, 0, 6, steals, words));
  EXPECT_EQ(state.caption, "");
}

TEST_F(Stealing, AnItemPastTheLastIsNotGiven) {
  LogCapture log;
  // A draw of 0 against a chance of 100 succeeds, so it is the item's range check that refuses it
  // and returns 0.
  ScriptedDraws draws{0.0};
  EXPECT_EQ(steal_roll(gen[GEN_LAST_ITEM] + 1, 100, 0, 0), 0);
  EXPECT_TRUE(log.contains("steal_roll: no item 3"));
  EXPECT_EQ(count_item(HERB) + count_item(SWORD) + count_item(RING), 0);
}

}  // namespace
