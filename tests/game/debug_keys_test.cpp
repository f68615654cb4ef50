// The debug keys one poll at a time, with and without Ctrl; the quick load of
// an empty and a filled slot; and in play, general-data bit 8 turning them off.
#include "game/debug_keys.h"
#include "game/world/shown_value.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

#include "data/game_paths.h"
#include "data/general_data.h"
#include "game/game_state.h"
#include "game/hero_movement.h"
#include "gfx/input.h"
#include "gfx/timing.h"
#include "script/script_services.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"
#include "game/world/walls.h"

namespace {

constexpr int CTRL = 29, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F10 = 68, F11 = 87, MINUS = 12, EQUALS = 13,
              KP_PLUS = 78, UP = 72, LEFT = 75;

class DebugKeys : public TempDirTest {
 protected:
  void SetUp() override { input_reset_state(); }
  void TearDown() override { input_reset_state(); }
  // Makes one poll and one debug_keys call, as a single frame would. Pressed keys are entered
  // after held ones, so a key in both lists counts as pressed.
  static void keys(std::vector<int> pressed, std::vector<int> held = {}) {
    std::map<int, int> p;
    for (int k : held) p[k] = 1;
    // Bit 0 means the key is down and bit 1 that it was just pressed: 3 for a new press, 1 for a
    // key that is only held.
    for (int k : pressed) p[k] = 3;
    test_backend.key_polls.push_back(p);
    poll_keys();
    debug_keys();
  }
  TestGraphics graphics;
};

// Each row starts from a reset game, where the tick is 55 ms and the overlays are off, so its
// first function sets only what differs. F5 moves gen[46] in steps of 5, from 10 to 15, and from
// 15 back to 0. F7 must change its one bit and keep the others, hence 1 | 512.
TEST_F(DebugKeys, EachKeyWithAndWithoutCtrl) {
  struct Case {
    const char* label;
    std::function<void()> before;
    std::vector<int> pressed, held;
    std::function<void()> check;
  } cases[] = {
      {"F4 shows the tag overlay", [] { script_debug_mode = 1; }, {F4}, {},
       [] { EXPECT_EQ(tag_debugger_on, 1); EXPECT_EQ(script_debug_mode, 0); }},
      {"F5 follows the next hero", [] { gen[46] = 10; }, {F5}, {}, [] { EXPECT_EQ(gen[46], 15); }},
      {"F5 after the last follower", [] { gen[46] = 15; }, {F5}, {}, [] { EXPECT_EQ(gen[46], 0); }},
      {"F5 while panning returns to the leader", [] { gen[45] = 2; gen[46] = 3; }, {F5}, {},
       [] { EXPECT_EQ(gen[45], 0); EXPECT_EQ(gen[46], 0); }},
      {"Ctrl F5 snaps the leader", [] { caterpillar_x[0] = 47; caterpillar_y[0] = 53; hero_xgo[0] = 7; },
       {F5}, {CTRL}, [] {
         // The position drops to the start of its 20-pixel tile: both 47 and 53 become 40, where
         // rounding to the nearest would take 53 to 60. The remaining walk is cleared too, or the
         // leader would move off the tile again.
         EXPECT_EQ(caterpillar_x[0], 40); EXPECT_EQ(caterpillar_y[0], 40); EXPECT_EQ(hero_xgo[0], 0);
         // F5 alone would have moved the camera on; with Ctrl it must not.
         EXPECT_EQ(gen[46], 0) << "the camera stays";
       }},
      {"F6 with arrows pans, the last arrow's way", [] {}, {}, {F6, UP, LEFT},
       [] { EXPECT_EQ(gen[45], 2); EXPECT_EQ(gen[46], 3); EXPECT_EQ(gen[47], 1); EXPECT_EQ(gen[48], 5); }},
      {"F7 toggles bit 9", [] { gen[101] = 1; }, {F7}, {}, [] { EXPECT_EQ(gen[101], 1 | 512); }},
      {"F10 steps the script debugger", [] { script_debug_mode = 2; tag_debugger_on = 1; }, {F10}, {},
       [] { EXPECT_EQ(script_debug_mode, 0); EXPECT_EQ(tag_debugger_on, 0); }},
      {"F11 walks through walls", [] {}, {F11}, {},
       [] { EXPECT_EQ(walk_through_walls, -1); EXPECT_EQ(npc_debug_on, 0); }},
      {"Ctrl F11 shows the NPC overlay", [] {}, {F11}, {CTRL},
       [] { EXPECT_EQ(walk_through_walls, 0); EXPECT_EQ(npc_debug_on, 1); }},
      {"Ctrl = is faster", [] {}, {EQUALS}, {CTRL}, [] { EXPECT_EQ(tick_ms, 54); EXPECT_EQ(shown_value_text, "54"); }},
      {"Ctrl keypad + never below 10", [] { tick_ms = 10; }, {KP_PLUS}, {CTRL}, [] { EXPECT_EQ(tick_ms, 10); }},
      {"Ctrl - is slower, at most 160", [] { tick_ms = 160; }, {MINUS}, {CTRL}, [] { EXPECT_EQ(tick_ms, 160); }},
      {"Ctrl - slows", [] {}, {MINUS}, {CTRL}, [] { EXPECT_EQ(tick_ms, 56); }},
      {"= without Ctrl does nothing", [] {}, {EQUALS}, {}, [] { EXPECT_EQ(tick_ms, 55); }},
      {"the tag overlay keeps plus and minus", [] { tag_debugger_on = 1; }, {EQUALS}, {CTRL},
       [] { EXPECT_EQ(tick_ms, 55); EXPECT_TRUE(shown_value_text.empty()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The reset comes before the row's own setup, which it would otherwise wipe out.
    game_state_reset_all();
    c.before();
    keys(c.pressed, c.held);
    c.check();
  }
}

// Four steps lead from 14 to 10. The press and the ten held polls give eleven chances, so the
// later ones show that the repeat stops at 10.
TEST_F(DebugKeys, CtrlEqualsHeldRepeatsDownToTen) {
  set_key_repeat(1, 1);
  tick_ms = 14;
  keys({EQUALS}, {CTRL});
  for (int i = 0; i < 10; ++i) keys({}, {CTRL, EQUALS});
  EXPECT_EQ(tick_ms, 10);
}

// The load in play checks the slot before it resets anything (tests/game/save_load_play_test.cpp).
TEST_F(DebugKeys, QuickLoadAsksForSlot32) {
  // The key only records a request, as the slot number plus one: 32 + 1 = 33.
  keys({F3});
  EXPECT_EQ(deferred_loadgame, 33);
}

// In play: Ctrl = changes the tick length unless general-data bit 8 is set.
TEST_F(DebugKeys, GeneralDataBit8TurnsThemOff) {
  write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
  // Each pass plays a new game with the same keys, so the bit is the one difference between them.
  for (bool off : {false, true}) {
    SCOPED_TRACE(off ? "bit 8 set" : "bit 8 clear");
    GameRunner run;
    run.package(dir.file("demo.rpg"));
    run.press_at(10, SC_ENTER);
    // The bit is set once the game is under way and before the first debug key at frame 62.
    run.at_frame(60, [off] {
      if (off) gen[GEN_OPTION_BITS] |= 1 << 8;
    });
    // Ctrl goes down a frame before the first press and stays down past the second. Both keys then
    // count as Ctrl combinations: the tick goes from 55 to 54, and F11 shows the NPC overlay and
    // leaves the walls alone.
    run.hold(62, CTRL, 6);
    run.press_at(63, EQUALS);
    run.press_at(64, F11);
    int seen_tick = 0, seen_npc = 0;
    // The values are copied while the game is still running, after both keys have had their
    // effect; the checks wait until the run is over.
    run.at_frame(67, [&] {
      seen_tick = tick_ms;
      seen_npc = npc_debug_on;
    });
    // All 70 frames must have run, otherwise the program ended early and the values below might
    // never have been copied.
    EXPECT_EQ(run.run_frames(70), 70);
    EXPECT_EQ(seen_tick, off ? 55 : 54);
    EXPECT_EQ(seen_npc, off ? 0 : 1);
  }
}

}  // namespace
