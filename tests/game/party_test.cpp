// Finding heroes in the party slots.
#include "game/party.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace {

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

}  // namespace
