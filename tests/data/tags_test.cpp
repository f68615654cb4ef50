/*
 * Tests how a signed tag number is read as a condition and as an effect: the sign picks on or off,
 * the magnitude picks the tag. The table pairs each condition with the state of its tag, and the
 * effect tests look at the stored bits. Each test starts with tags_reset() because the tags are
 * shared global state.
 */
#include <climits>

#include <gtest/gtest.h>

#include "data/tags.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

struct TagCase {
  int condition;
  int default_result;
  bool tag_set;  // state of the tag |condition| before the test
  int expected;
};

class CheckTagTable : public ::testing::TestWithParam<TagCase> {};

TEST_P(CheckTagTable, GivesConditionResult) {
  tags_reset();
  const TagCase& c = GetParam();
  // Widened before negating, since -INT_MIN does not fit in an int.
  long long tag = c.condition < 0 ? -static_cast<long long>(c.condition) : c.condition;
  // Tags 0 and 1 and those from TAG_COUNT up are not set here, so their rows show check_tag's
  // built-in answers.
  if (c.tag_set && tag > 1 && tag < TAG_COUNT) set_tag(tag, true);
  EXPECT_EQ(check_tag(c.condition, c.default_result), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Conditions, CheckTagTable,
    ::testing::Values(TagCase{0, -1, false, -1}, TagCase{0, 0, false, 0}, TagCase{0, 7, false, 7},
                      TagCase{1, -1, false, 0}, TagCase{-1, 0, false, -1},
                      TagCase{5, 0, false, 0}, TagCase{5, 0, true, -1},
                      TagCase{-5, 0, false, -1}, TagCase{-5, 0, true, 0},
                      TagCase{2047, 0, true, -1}, TagCase{-2047, 0, true, 0},
                      TagCase{2048, 9, false, 9}, TagCase{-2048, 9, false, 9},
                      TagCase{INT_MIN, 3, false, 3}, TagCase{INT_MAX, 3, false, 3}));

TEST(TagEffects, SetAndClearByTheSignAndSkipReservedTags) {
  tags_reset();
  apply_tag_effect(20);
  EXPECT_EQ(tag_is_set(20), 1);
  EXPECT_EQ(tag_bits[1], 1 << 4);  // tag 20 is bit 4 of element 1
  apply_tag_effect(-20);
  EXPECT_EQ(tag_is_set(20), 0);
  apply_tag_effect(1);
  apply_tag_effect(-1);
  apply_tag_effect(0);
  EXPECT_EQ(tag_bits[0], 0);
}

TEST(TagEffects, TagsPastTheSetAreLoggedAndChangeNothing) {
  tags_reset();
  LogCapture log;
  apply_tag_effect(2048);
  apply_tag_effect(INT_MIN);
  EXPECT_TRUE(log.contains("setbit overflow"));
  for (int e : tag_bits) EXPECT_EQ(e, 0);
}

}  // namespace
