// The list cursor and integer entry as key tables: each case is the keys of one
// poll after another and the values they leave.
#include "gfx/list_keys.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "gfx/input.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

constexpr int UP = 72, DOWN = 80, PGUP = 73, PGDN = 81, HOME = 71, END = 79, BKSP = 14, MINUS = 12, EQUALS = 13,
              KP_MINUS = 74, CTRL = 29, SHIFT = 42, INS = 82, C = 46, V = 47, LEFT = 75, RIGHT = 77;
// The digit keys run 1 to 9 and then 0, so digit(1) is 2, digit(9) is 10 and digit(0) is 11.
constexpr int digit(int d) { return d == 0 ? 11 : 1 + d; }

using Poll = std::map<int, int>;  // key -> backend bits (3 newly pressed, 1 held)

// Key state is reset on both sides of a test, so a key left held by one cannot show up in the
// next.
class ListKeysTest : public ::testing::Test {
 protected:
  void SetUp() override { input_reset_state(); }
  void TearDown() override { input_reset_state(); }
  // One poll in which these keys are newly pressed and these are held.
  static void poll(std::vector<int> pressed, std::vector<int> held = {}) {
    Poll p;
    for (int k : held) p[k] = 1;
    // Pressed keys are written after the held ones, so a key in both lists counts as newly
    // pressed.
    for (int k : pressed) p[k] = 3;
    test_backend.key_polls.push_back(p);
    poll_keys();
  }
  GameStateGuard state;
  TestGraphics graphics;
};

TEST_F(ListKeysTest, CursorKeys) {
  struct Case {
    const char* label;
    // The window shows rows top to top + page inclusive: with page 10 and the cursor on 20, top is
    // 10. In the longest case PGDN gives 10, five DOWNs give 15, and top follows to 15 - 10 = 5.
    int cursor, top, first, last, page;
    std::vector<int> keys;  // one key per poll
    int want_cursor, want_top, want_changed;
  } cases[] = {
      {"up on the first wraps to the last", 0, 0, 0, 20, 10, {UP}, 20, 10, 1},
      {"down on the last wraps to the first", 20, 10, 0, 20, 10, {DOWN}, 0, 0, 1},
      {"page up near the top stops at the first", 3, 0, 0, 20, 10, {PGUP}, 0, 0, 1},
      {"page down near the end stops at the last", 18, 10, 0, 20, 10, {PGDN}, 20, 10, 1},
      {"moved to 15 with page 10: top 5", 0, 0, 0, 30, 10, {PGDN, DOWN, DOWN, DOWN, DOWN, DOWN}, 15, 5, 1},
      {"home and end", 7, 2, 2, 9, 3, {END}, 9, 6, 1},
      {"home", 7, 5, 2, 9, 3, {HOME}, 2, 2, 1},
      {"no key", 4, 2, 0, 9, 3, {0}, 4, 2, 0},
      {"a huge page size does not wrap", 5, 0, 0, 9, 2147483647, {PGUP}, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    int cursor = c.cursor, top = c.top, changed = 0;
    for (int key : c.keys) {
      poll({key});
      // Results are ORed over the polls, so want_changed 1 says that at least one poll reported a
      // change, not that each did.
      changed |= menu_cursor_keys(cursor, top, c.first, c.last, c.page);
    }
    EXPECT_EQ(cursor, c.want_cursor);
    EXPECT_EQ(top, c.want_top);
    EXPECT_EQ(changed, c.want_changed);
  }
}

TEST_F(ListKeysTest, IntegerEntry) {
  struct Case {
    const char* label;
    int value, min, max;
    // Keys in one inner list arrive in the same poll. That matters for RIGHT with digit 1: the
    // step wins and 5 becomes 6, with no digit appended.
    std::vector<std::vector<int>> polls;  // keys newly pressed per poll
    // A digit gives value * 10 + digit, then the clamp: 1 and 5 make 15, held at 10. Ten nines
    // already exceed an int, so the value must stop at the maximum and stay there for the
    // eleventh. A minus on 0 is not remembered, so the 4 after it is positive.
    int want;
  } cases[] = {
      {"typing 1, 2", 0, 0, 100, {{digit(1)}, {digit(2)}}, 12},
      {"backspace", 12, 0, 100, {{BKSP}}, 1},
      {"0 multiplies", 3, 0, 100, {{digit(0)}}, 30},
      {"clamped to max", 1, 0, 10, {{digit(5)}}, 10},
      {"min -5 max 0 types negative", 0, -5, 0, {{digit(3)}}, -3},
      {"minus flips", 7, -100, 100, {{MINUS}}, -7},
      {"plus makes positive", -7, -100, 100, {{EQUALS}}, 7},
      {"keypad minus", 7, -100, 100, {{KP_MINUS}}, -7},
      {"minus on 0 stays, then 4", 0, -100, 100, {{MINUS}, {digit(4)}}, 4},
      {"no sign keys without a negative range", 7, 0, 100, {{MINUS}}, 7},
      {"more key wraps", 10, 0, 10, {{RIGHT}}, 0},
      {"less key wraps", 0, 0, 10, {{LEFT}}, 10},
      {"more key alone: digits ignored", 5, 0, 100, {{RIGHT, digit(1)}}, 6},
      {"many digits do not overflow", 0, -2147483647 - 1, 2147483647, {{digit(9)}, {digit(9)}, {digit(9)}, {digit(9)},
                                                                         {digit(9)}, {digit(9)}, {digit(9)}, {digit(9)},
                                                                         {digit(9)}, {digit(9)}, {digit(9)}},
       2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    int value = c.value;
    for (const std::vector<int>& keys : c.polls) {
      poll(keys);
      int_entry_keys(value, c.min, c.max, LEFT, RIGHT);
    }
    EXPECT_EQ(value, c.want);
  }
}

TEST_F(ListKeysTest, CopyAndPasteBetweenFields) {
  int first = 42, second = 0;
  poll({C}, {CTRL});
  // Copying leaves the field as it was, so the call reports 0; the paste below changes its field
  // and reports 1.
  EXPECT_EQ(int_entry_keys(first, 0, 100), 0);
  EXPECT_EQ(int_clipboard, 42);
  poll({INS}, {SHIFT});
  EXPECT_EQ(int_entry_keys(second, 0, 30), 1);
  EXPECT_EQ(second, 30) << "pasted, clamped to the field's range";
  // The clamp to 30 touched the second field only: the clipboard still holds 42, which fits the
  // wider range here.
  poll({V}, {CTRL});
  int third = 0;
  int_entry_keys(third, 0, 100);
  EXPECT_EQ(third, 42);
}

TEST_F(ListKeysTest, ConfirmOnEveryRepeatPulse) {
  // Counting the press as poll 1, polls 2 and 3 are quiet and poll 4 brings the first pulse; the
  // interval of 1 then gives one on each poll.
  set_key_repeat(4, 1);
  poll({28});
  EXPECT_EQ(confirm_key_pressed(), -1);
  std::vector<int> seen;
  for (int i = 0; i < 5; ++i) {
    // The key is only held here, so a -1 can come from the repeat alone and not from a new press.
    poll({}, {28});
    seen.push_back(confirm_key_pressed());
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 0, -1, -1, -1})) << "quiet until the repeat delay, then every pulse";
  poll({57});
  EXPECT_EQ(confirm_key_pressed(), -1);
  poll({});
  EXPECT_EQ(confirm_key_pressed(), 0);
}

}  // namespace
