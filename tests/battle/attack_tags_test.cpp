// The tags an attack sets at the moments of its use.
#include "battle/attack_tags.h"

#include <gtest/gtest.h>

#include "data/attacks.h"
#include "data/tags.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

TEST(AttackTags, MomentConditionAndTag) {
  GameStateGuard guard;
  struct Case { AttackTagSet rec; int moment; bool tag7_set, want; } cases[] = {
      {{9, 2, 0}, 2, false, true},    // no condition
      {{9, 2, 0}, 3, false, false},   // another moment
      {{9, 2, 7}, 2, false, false},   // tag 7 must be set
      {{9, 2, 7}, 2, true, true},
      {{9, 2, -7}, 2, true, false},   // tag 7 must be clear
      {{9, 2, -7}, 2, false, true},
  };
  for (const Case& c : cases) {
    tags_reset();
    if (c.tag7_set) set_tag(7, true);
    apply_attack_tag(c.rec, c.moment);
    EXPECT_EQ(tag_is_set(9) != 0, c.want) << c.rec.Tag << " " << c.rec.When << " " << c.rec.IfTag << " " << c.moment;
  }
  set_tag(9, true);
  apply_attack_tag({-9, 4, 0}, 4);
  EXPECT_EQ(tag_is_set(9), 0) << "a negative tag clears";
  LogCapture log;
  apply_attack_tag({5000, 1, 0}, 1);
  apply_attack_tag({9, 1, INT32_MIN}, 1);
  EXPECT_TRUE(log.contains("setbit overflow"));
  EXPECT_TRUE(log.contains("readbit overflow"));
}

}  // namespace
