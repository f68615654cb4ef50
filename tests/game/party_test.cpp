// Finding heroes in the party slots; the party's start positions.
#include "game/party.h"

#include <gtest/gtest.h>

#include "data/general_data.h"
#include "game/hero_movement.h"
#include "menus/menu_services.h"
#include "tests/support/test_support.h"

namespace {

// A v of 0 finds an empty slot and -1 a taken one: from slot 1, -1 passes that empty slot and
// stops at 2. Slots outside 0 to 40 are stepped over, so going from -5 to 3 still finds the 5 in
// slot 2. A step of 0 finds nothing, though slot 0 holds the 1.
TEST(Party, FindPartySlotWalksEitherWayAndSkipsSlotsOutsideTheParty) {
  GameStateGuard game_state;
  party_slots[0] = 1;
  party_slots[2] = 5;
  party_slots[5] = 1;
  party_slots[40] = 3;
  struct Case {
    int v, first, last, step, want;
  } cases[] = {
      {1, 0, 40, 1, 0},    {1, 1, 40, 1, 5},    {1, 40, 0, -1, 5},  {-1, 1, 40, 1, 2},  {0, 0, 40, 1, 1},
      {3, 0, 39, 1, -1},   {3, 40, 40, 1, 40},  {1, 0, 40, 0, -1},  {5, -5, 3, 1, 2},   {3, 50, 30, -1, 40},
      {1, 50, 41, -1, -1}, {-1, 3, 4, 1, -1},   {2, 0, 40, 1, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(find_party_slot(c.v, c.first, c.last, c.step), c.want)
        << c.v << " from " << c.first << " to " << c.last << " by " << c.step;
}

// With slots 1 and 3 taken, rank 1 is slot 3; rank 2 is -1 although slot 4 is taken.
TEST(Party, RankCountsOnlyOccupiedActiveSlots) {
  GameStateGuard game_state;
  party_slots[1] = 2;
  party_slots[3] = 4;
  party_slots[4] = 7;  // reserve: never ranked
  EXPECT_EQ(rank_to_slot(0), 1);
  EXPECT_EQ(rank_to_slot(1), 3);
  EXPECT_EQ(rank_to_slot(2), -1);
  EXPECT_EQ(rank_to_slot(-1), -1);
  EXPECT_EQ(rank_to_slot(4), -1);
}

// A tile is 20 pixels, so 7, 3 becomes 140, 60. The old values at 9 and 15 show that the whole
// trail is overwritten.
TEST(Party, ResetPartyPositionsPutsTheTrailOnTheStartTile) {
  GameStateGuard game_state;
  gen[GEN_START_X] = 7;
  gen[GEN_START_Y] = 3;
  gen[GEN_START_MONEY] = 250;
  caterpillar_x[9] = 555;
  caterpillar_dir[15] = 1;
  reset_party_positions();
  for (int i = 0; i < 16; ++i) {
    EXPECT_EQ(caterpillar_x[i], 140) << i;
    EXPECT_EQ(caterpillar_y[i], 60) << i;
    EXPECT_EQ(caterpillar_dir[i], 2) << i;
  }
  for (int speed : hero_speed) EXPECT_EQ(speed, 4);
  EXPECT_EQ(gold, 250);
  gen[GEN_START_X] = gen[GEN_START_Y] = gen[GEN_START_MONEY] = 0;
  gold = 0;
}

}  // namespace
