#include "data/wordstack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

class WordStackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    wordstack_free();
    wordstack_init();
  }
  void TearDown() override { wordstack_free(); }
};

TEST_F(WordStackTest, SixteenBitValuesComeBackSignExtendedInReverse) {
  wordstack_push16(70000);
  wordstack_push16(-1);
  wordstack_push16(0x8000);
  EXPECT_EQ(wordstack_used(), 6);
  EXPECT_EQ(wordstack_pop16(), -32768);
  EXPECT_EQ(wordstack_pop16(), -1);
  EXPECT_EQ(wordstack_pop16(), 4464);
  EXPECT_EQ(wordstack_used(), 0);
}

TEST_F(WordStackTest, GrowsByOneStepWhenTheFirstBlockIsFull) {
  for (int i = 0; i < 16384; ++i) wordstack_push16(i);
  EXPECT_EQ(word_stack.capacity, 32768);
  wordstack_push16(-5);
  EXPECT_EQ(word_stack.capacity, 65536);
  EXPECT_EQ(wordstack_used(), 32768 + 2);
  EXPECT_EQ(wordstack_pop16(), -5);
  EXPECT_EQ(wordstack_pop16(), 16383);  // contents kept across the growth
}

TEST_F(WordStackTest, UnderflowLeavesTheStackAlone) {
  LogCapture log;
  EXPECT_EQ(wordstack_pop16(), 0);
  EXPECT_TRUE(log.contains("underflow"));
  EXPECT_EQ(wordstack_used(), 0);

  wordstack_push16(9);
  log.clear();
  EXPECT_EQ(wordstack_pop32(), 0);
  EXPECT_TRUE(log.contains("underflow"));
  EXPECT_EQ(wordstack_used(), 2);
  EXPECT_EQ(wordstack_pop16(), 9);
}

// Dropping as many pops at once: what lies below stays; past the bottom it stops
// where single pops would, on a last odd byte too.
TEST_F(WordStackTest, DroppingWordsLeavesWhatSingleCallsToPopWould) {
  LogCapture log;
  wordstack_push32(77);
  for (int i = 0; i < 20000; ++i) wordstack_push16(i);
  wordstack_drop16(20000);
  EXPECT_EQ(wordstack_used(), 4);
  EXPECT_FALSE(log.contains("underflow"));
  wordstack_drop16(0);
  wordstack_drop16(-3);
  EXPECT_EQ(wordstack_pop32(), 77);

  word_stack.top = 5;  // a last odd byte
  wordstack_drop16(4);
  EXPECT_EQ(wordstack_used(), 1);
  EXPECT_TRUE(log.contains("underflow"));
}

// Runs and copies of runs leave the bytes, the top and the block's size that
// single pushes of the same words would, across several growth steps too (a
// stack not yet allocated among them).
TEST_F(WordStackTest, RunsAndCopiesLeaveWhatSingleCallsToPushWould) {
  const std::vector<int> run = {70000, -1, 0x8000, 5, -32768, 12};
  for (int copies : {0, 1, 3, 20000}) {
    for (bool allocated : {true, false}) {
      wordstack_free();
      if (allocated) wordstack_init();
      wordstack_push16(9);
      for (int n = 0; n <= copies; ++n)
        for (int v : run) wordstack_push16(v);
      const WordStack single = word_stack;

      wordstack_free();
      if (allocated) wordstack_init();
      wordstack_push16(9);
      wordstack_push16_each(run);
      wordstack_push_copies(2 * static_cast<int>(run.size()), copies);
      EXPECT_EQ(word_stack.top, single.top) << copies;
      EXPECT_EQ(word_stack.capacity, single.capacity) << copies;
      EXPECT_EQ(word_stack.block, single.block) << copies;
    }
  }
  wordstack_push_copies(word_stack.top + 2, 1);  // more than the stack holds
  wordstack_push_copies(2, -1);
  EXPECT_EQ(word_stack.top, 2 + 2 * 6 * 20001);
}

// Turning the words round from a place: every length across the steps of four
// words, from an odd place, with a last odd byte, and below the bottom.
TEST_F(WordStackTest, ReversingTurnsRoundTheWordsFromThePlace) {
  for (int from : {-6, 0, 2, 3})
    for (int words = 0; words <= 21; ++words)
      for (bool odd_byte : {false, true}) {
        wordstack_free();
        wordstack_init();
        wordstack_push16(-7);
        std::vector<uint8_t> expected;
        for (int i = 0; i < words; ++i) wordstack_push16(1000 * i + 0x0102);
        if (odd_byte) word_stack.block[word_stack.top++] = 0xAB;
        expected.assign(word_stack.block.begin(), word_stack.block.begin() + word_stack.top);
        const int start = std::max(from + 2, 0);
        const int whole = (word_stack.top - start) & ~1;
        if (whole >= 4)
          for (int i = 0; i < whole / 2; ++i) {
            expected[start + 2 * i] = word_stack.block[start + whole - 2 - 2 * i];
            expected[start + 2 * i + 1] = word_stack.block[start + whole - 1 - 2 * i];
          }
        wordstack_reverse16(from < 0 ? from : from + 2);
        EXPECT_EQ(std::vector<uint8_t>(word_stack.block.begin(), word_stack.block.begin() + word_stack.top), expected)
            << from << " " << words << " " << odd_byte;
      }
}

TEST_F(WordStackTest, ThirtyTwoBitFormsAndPeek) {
  wordstack_push32(-100000);
  wordstack_push32(123456789);
  EXPECT_EQ(wordstack_peek32(-1), 123456789);
  EXPECT_EQ(wordstack_peek32(-2), -100000);
  EXPECT_EQ(wordstack_peek32(-3), 0);  // below the block's start
  EXPECT_EQ(wordstack_pop32(), 123456789);
  EXPECT_EQ(wordstack_pop32(), -100000);
}

TEST_F(WordStackTest, FreeingTwiceOnlyMarksItUnallocated) {
  wordstack_free();
  EXPECT_EQ(word_stack.capacity, -1);
  wordstack_free();
  EXPECT_EQ(word_stack.capacity, -1);
  EXPECT_EQ(wordstack_used(), 0);
}
