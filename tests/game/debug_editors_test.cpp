// The word editor and the tag overlay driven by keys through the test backend.
#include "game/debug_editors.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "data/bitset.h"
#include "data/tags.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "gfx/timing.h"
#include "platform/platform.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

constexpr int ESC = 1, UP = 72, DOWN = 80, LEFT = 75, RIGHT = 77, MINUS = 12, EQUALS = 13, KP_PLUS = 78, CTRL = 29,
              KEY_F = 33, KEY_1 = 2, KEY_4 = 5;

double fake_now = 0;
// Each reading moves the clock on by 1.0, so code that waits for time to pass gets through without
// a real delay.
double fast_clock() { return fake_now += 1.0; }

class DebugEditors : public ::testing::Test {
 protected:
  // The fake clock goes in before timing_reset, so that the timing starts from its readings and
  // not from the real clock's.
  void SetUp() override {
    input_reset_state();
    plat_set_monotonic_clock(fast_clock);
    timing_reset();
  }
  void TearDown() override {
    plat_set_monotonic_clock(nullptr);
    input_reset_state();
  }
  // Each call supplies the keys for one poll, so the number and order of the calls must match the
  // polls the tested code makes.
  static void queue(std::vector<int> pressed, std::vector<int> held = {}) { test_backend_queue(pressed, held); }
  GameStateGuard state;
  TestGraphics graphics;
};

// Plays a whole session in one call: the editor polls once before its first frame and once per
// frame until Esc.
TEST_F(DebugEditors, WordEditorEditsIndexValueAndBits) {
  std::array<int, 8> words{};
  queue({});       // the poll before the first frame
  queue({LEFT});   // index 0 wraps to the upper bound, 7
  queue({DOWN});   // row 1: the value
  queue({KEY_4});  // 4
  queue({MINUS});  // -4
  queue({UP});     // row 0
  queue({RIGHT});  // index 7 wraps to 0
  queue({DOWN});
  queue({DOWN});   // row 2: the bits
  queue({KEY_F});  // bit 15 of 0: 32768, outside the range row 1 keeps
  queue({KEY_1});  // bit 1
  queue({DOWN});   // row stays 2
  queue({KEY_1});  // bit 1 again
  queue({KEY_1});
  queue({ESC});
  const size_t shown_before = test_backend.pages.size();
  debug_word_editor(words, "gen");
  EXPECT_EQ(words[7], -4);
  // Bit 15 gives 32768. Bit 1 is switched three times, on, off and on again, which adds 2.
  EXPECT_EQ(words[0], 32770);
  // 15 polls are queued; the first comes before any frame and the Esc frame shows no page, which
  // leaves 13.
  EXPECT_EQ(test_backend.pages.size() - shown_before, 13u) << "one page per frame before the Esc frame";
  EXPECT_TRUE(test_backend.key_polls.empty());
}

TEST_F(DebugEditors, WordEditorValueStaysInWordRange) {
  std::array<int, 2> words{};
  queue({});
  queue({DOWN});
  // The fifth 4 would make 44444, above the largest signed word, so the value is held at 32767 and
  // the sixth cannot raise it.
  for (int i = 0; i < 6; ++i) queue({KEY_4});  // 444444 typed
  queue({ESC});
  debug_word_editor(words, "gmap");
  EXPECT_EQ(words[0], 32767);
}

// The top row follows the cursor so that it stays among five rows: with the cursor at 6 the top is
// at least 6 - 4 = 2, and at 1999 it is 1995. Going up, the top is never below the cursor.
TEST_F(DebugEditors, TagOverlayKeys) {
  struct Case {
    const char* label;
    int cursor, top;
    std::vector<int> pressed, held;
    int want_cursor, want_top;
  } cases[] = {
      {"plus moves down", 0, 0, {EQUALS}, {}, 1, 0},
      {"keypad plus", 5, 1, {KP_PLUS}, {}, 6, 2},
      {"stops at 1999", 1999, 1995, {EQUALS}, {}, 1999, 1995},
      {"minus stops at 0", 0, 0, {MINUS}, {}, 0, 0},
      {"a negative cursor is raised", -7, 0, {}, {}, 0, 0},
      {"top follows up", 10, 10, {MINUS}, {}, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    tag_debugger_cursor = c.cursor;
    tag_debugger_top = c.top;
    queue(c.pressed, c.held);
    // The overlay reads the keys of the latest poll, so the poll has to come first.
    poll_keys();
    tag_debugger(draw_page);
    EXPECT_EQ(tag_debugger_cursor, c.want_cursor);
    EXPECT_EQ(tag_debugger_top, c.want_top);
  }
}

// With Ctrl, plus sets the tag under the cursor and minus clears it. check_tag gives -1 for a true
// condition and 0 for a false one.
TEST_F(DebugEditors, TagOverlaySetsAndClearsWithCtrl) {
  tag_debugger_cursor = 5;
  queue({EQUALS}, {CTRL});
  poll_keys();
  tag_debugger(draw_page);
  EXPECT_EQ(tag_debugger_cursor, 5) << "Ctrl keeps the cursor";
  EXPECT_EQ(check_tag(5, 0), -1);
  queue({MINUS}, {CTRL});
  poll_keys();
  tag_debugger(draw_page);
  EXPECT_EQ(check_tag(5, 0), 0);
  tag_debugger_cursor = 1;
  queue({KP_PLUS}, {CTRL});
  poll_keys();
  tag_debugger(draw_page);
  // The stored bit is read directly because check_tag gives a fixed answer for tag 1 and could not
  // show that the key worked.
  EXPECT_EQ(readbit(tag_bits, 0, 1), 1) << "the bit is set";
  EXPECT_EQ(check_tag(1, 0), 0) << "but a condition of 1 is never true";
}

}  // namespace
