#include "data/bitset.h"

#include <gtest/gtest.h>

#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

TEST(BitSet, BitsCrossElementBoundaries) {
  int a[6] = {};
  setbit(a, 3, 15, 1);
  setbit(a, 3, 16, 1);
  EXPECT_EQ(a[3], 0x8000);
  EXPECT_EQ(a[4], 1);
  EXPECT_EQ(readbit(a, 3, 16), 1);  // 1, not -1
  EXPECT_EQ(readbit(a, 3, 17), 0);
  setbit(a, 3, 15, 0);
  EXPECT_EQ(a[3], 0);
  EXPECT_EQ(a[4], 1);  // the neighbour keeps its bit
  a[5] = 0x7FFE;
  setbit(a, 5, 0, 7);  // any non-zero value sets
  EXPECT_EQ(a[5], 0x7FFF);
}

TEST(BitSet, OutsideTheArrayIsLoggedAndIgnored) {
  int a[4] = {0, 0, 0, 0};
  LogCapture log;
  setbit(a, 3, 15, 1);  // element 3 is the upper bound: fine
  EXPECT_EQ(readbit(a, 3, 15), 1);
  EXPECT_TRUE(log.lines().empty());

  setbit(a, 3, 16, 1);
  EXPECT_TRUE(log.contains("setbit overflow: ub 3, w 3, b 16, v 1"));
  EXPECT_EQ(readbit(a, 0, 64), 0);
  EXPECT_TRUE(log.contains("readbit overflow: ub 3, w 0, b 64"));

  setbit(a, 2, -1, 1);  // a negative bit never reaches memory
  setbit(a, -1, 0, 1);
  EXPECT_EQ(readbit(a, -1, 16), 0);
  EXPECT_EQ(a[0], 0);
  EXPECT_EQ(a[1], 0);
  EXPECT_EQ(a[2], 0);
  EXPECT_EQ(a[3], 0x8000);
}
