/*
 * Checks the quit prompt's answer at its limits: an offset of 50 still waits but 55 answers by
 * itself, while with use 20 still waits and 25 answers.
 */
#include "game/quit_prompt.h"

#include <gtest/gtest.h>

TEST(QuitPrompt, YesLeftNoRightAndUseOnlyAwayFromTheMiddle) {
  struct Case {
    int offset;
    bool cancel, use;
    int want;  // 1 yes, 0 no, -1 stay
  } cases[] = {
      {0, false, true, -1},  {20, false, true, -1}, {-20, false, true, -1}, {25, false, true, 0},
      {-25, false, true, 1}, {55, false, false, 0}, {-55, false, false, 1}, {50, false, false, -1},
      {-55, true, false, 0},  // cancel wins
  };
  for (const Case& c : cases)
    EXPECT_EQ(quit_prompt_choice(c.offset, c.cancel, c.use), c.want) << c.offset << " " << c.cancel << c.use;
}
