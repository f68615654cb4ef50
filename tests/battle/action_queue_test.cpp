// The action queue: entries taken from the front, growth 16 at a time, and
// the bound a long battle cannot pass.
#include "battle/action_queue.h"

#include <vector>

#include <gtest/gtest.h>

#include "data/general_data.h"
#include "game/world/combatant.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/data/package_folder_test.h"
#include "tests/support/test_support.h"

namespace {

// Gives each test the same target list. The queue itself is global, so the tests read action_queue
// and its length directly after each call.
class ActionQueue : public ::testing::Test {
 protected:
  GameStateGuard guard;
  // Written out in full because ints left out of the list would become 0, which is a real slot,
  // and not the -1 that ends a target list.
  int targets[QUEUE_TARGETS] = {5, 6, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
};

TEST_F(ActionQueue, EntriesFillFromTheFrontAndAFreedOneIsReused) {
  queue_add(3, 4, targets, -1);
  queue_add(7, 0, targets, -1);
  EXPECT_EQ(action_queue[0].used, -1);
  EXPECT_EQ(action_queue[0].attack, 3);
  EXPECT_EQ(action_queue[0].attacker, 4);
  EXPECT_EQ(action_queue[0].targets[1], 6);
  EXPECT_EQ(action_queue[1].attack, 7);
  queue_clear_entry(0);
  EXPECT_EQ(action_queue[0].used, 0);
  EXPECT_EQ(action_queue[0].attack, -1);
  EXPECT_EQ(action_queue[0].targets[0], -1);
  // Entry 0 is free again while entry 1 is still in use. The search starts at the front, so the
  // new action lands in the gap and the queue does not grow.
  queue_add(9, 2, targets, -1);
  EXPECT_EQ(action_queue[0].attack, 9);
  EXPECT_EQ(action_queue_length, ACTION_QUEUE_START);
}

TEST_F(ActionQueue, GrowsSixteenAtATimeUpToItsLimit) {
  // The first 16 actions fill the starting length; the 17th finds no free entry, so the queue
  // grows to 32 and the action goes to index 16.
  for (int i = 0; i < 17; ++i) queue_add(i, 1, targets, -1);
  EXPECT_EQ(action_queue_length, 32);
  EXPECT_EQ(action_queue[16].attack, 16);
  EXPECT_EQ(action_queue[17].used, 0) << "the entries after the new one start cleared";
  LogCapture log;
  // Tries 40 more than the limit of 1024. The surplus must be dropped without touching the last
  // entry, which keeps attack 1023.
  for (int i = 17; i < ACTION_QUEUE_LIMIT + 40; ++i) queue_add(i, 1, targets, -1);
  EXPECT_EQ(action_queue_length, ACTION_QUEUE_LIMIT);
  EXPECT_EQ(action_queue[ACTION_QUEUE_LIMIT - 1].attack, ACTION_QUEUE_LIMIT - 1);
  EXPECT_EQ(log.lines().size(), 1u) << "a full queue is logged once";
  action_queue_reset();
  EXPECT_EQ(action_queue_length, ACTION_QUEUE_START);
  EXPECT_EQ(action_queue[0].used, 0);
}

TEST_F(ActionQueue, AnIndexOutsideTheQueueChangesNothing) {
  LogCapture log;
  // Index 16 is the first one past the starting length. Filling it must be refused and not make
  // the queue grow, which only queue_add() is seen to do.
  queue_fill(ACTION_QUEUE_START, 1, 1, targets, -1);
  queue_fill(-1, 1, 1, targets, -1);
  queue_clear_entry(ACTION_QUEUE_LIMIT);
  EXPECT_EQ(action_queue[ACTION_QUEUE_START].used, 0);
  EXPECT_TRUE(log.contains("queue_fill: bad queue entry 16"));
  EXPECT_TRUE(log.contains("queue_clear_entry: bad queue entry 1024"));
}

using ActionQueueListing = PackageFolderTest;

TEST_F(ActionQueueListing, ALineNamesTheAttackerAndTheAttack) {
  // Two attack records of 40 words. In attack 1's record, word 24 holds the length of the name and
  // its letters start at word 26.
  std::vector<int> dt6(2 * 40, 0);
  dt6[40 + 24] = 4;  // attack 1's name
  for (int i = 0; i < 4; ++i) dt6[40 + 26 + i] = "Fire"[i];
  write_words_file(game_prefix + ".dt6", dt6);
  gen[GEN_LAST_ATTACK] = 1;
  Combatant c[COMBATANT_SLOTS];
  c[4].name = "Imp";
  int targets[QUEUE_TARGETS] = {0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  queue_add(1, 4, targets, -1);
  queue_add(-1, 30, targets, 0);
  // The last argument of queue_add() shows as the closing letter: -1 gives B and 0 gives Q. A
  // missing name leaves just the number in brackets, and an unused entry shows only its index.
  EXPECT_EQ(action_queue_line(0, c), "0 Imp(4) Fire(1) B");
  EXPECT_EQ(action_queue_line(1, c), "1 (30) (-1) Q") << "no such slot, no attack";
  EXPECT_EQ(action_queue_line(2, c), "2");
}

}  // namespace
