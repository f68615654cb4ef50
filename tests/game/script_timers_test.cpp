// Script timers: counting in units of ticks, the time shown in a plot string,
// running out on the map (game over) and elsewhere (no firing), pausing, the
// battle's end test and the re-arming after a battle.
#include "game/script_timers.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "game/tick.h"
#include "script/script_services.h"
#include "tests/support/test_support.h"

namespace {

class ScriptTimers : public ::testing::Test {
 protected:
  GameStateGuard guard;
};

ScriptTimer running(int count, int speed, int trigger = TIMER_TRIGGER_NOTHING) {
  ScriptTimer t;
  t.count = count;
  t.speed = speed;
  t.trigger = trigger;
  return t;
}

TEST_F(ScriptTimers, CountsDownInUnitsAndShowsTheTimeLeft) {
  script_timers[0] = running(2, 18);
  script_timers[0].plotstring = 4;
  for (int tick = 1; tick <= 54; ++tick) {
    tick_script_timers(0);
    if (tick == 1) {
      EXPECT_EQ(plotstrings[3].text, " 0: 02") << "shown from the first tick";
    }
    if (tick == 18) {
      EXPECT_EQ(plotstrings[3].text, " 0: 01");
    }
    if (tick == 53) {
      EXPECT_EQ(script_timers[0].count, 0);
      EXPECT_EQ(script_timers[0].ticks, 17);
    }
  }
  EXPECT_EQ(script_timers[0].count, -1) << "ran out on the 54th tick";
  EXPECT_EQ(script_timers[0].speed, -19) << "holds -(speed) - 1";
  EXPECT_EQ(plotstrings[3].text, " 0: 00") << "a count below 0 is not shown";
  EXPECT_EQ(dead_flag + quit_flag, 0) << "trigger -1 does nothing";

  // Run out, it is skipped by later ticks.
  plotstrings[3].text.clear();
  tick_script_timers(0);
  EXPECT_EQ(script_timers[0].ticks, 0);
  EXPECT_EQ(plotstrings[3].text, "");
}

TEST_F(ScriptTimers, AClearedTextComesBackAndAPausedTimerStandsStill) {
  script_timers[1] = running(125, 3);
  script_timers[1].plotstring = 1;
  script_timers[2] = running(5, 3);
  script_timers[2].plotstring = 2;
  script_timers[2].paused = -1;
  script_timers[3] = running(5, 3);
  script_timers[3].plotstring = 33;  // no such plot string: nothing is shown
  tick_script_timers(0);
  EXPECT_EQ(plotstrings[0].text, " 2: 05");
  plotstrings[0].text.clear();
  tick_script_timers(0);
  EXPECT_EQ(plotstrings[0].text, " 2: 05");
  EXPECT_EQ(script_timers[2].ticks, 0);
  EXPECT_EQ(plotstrings[1].text, "");
  EXPECT_EQ(script_timers[3].ticks, 2);
}

TEST_F(ScriptTimers, GameOverOnTheMapStopsTheOtherTimersThatTick) {
  script_timers[1] = running(5, 4);
  script_timers[3] = running(0, 1, TIMER_TRIGGER_GAME_OVER);
  script_timers[7] = running(5, 4);
  tick_script_timers(0);
  EXPECT_EQ(dead_flag, 1);
  EXPECT_EQ(quit_flag, 1);
  EXPECT_EQ(script_timers[1].ticks, 1);
  EXPECT_EQ(script_timers[7].ticks, 0) << "not updated in that tick";
}

TEST_F(ScriptTimers, OnlyTheMapFiresTheBattleEndsByFlagAndRearmingFiresLater) {
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode);
    script_timers[0] = running(0, 2, TIMER_TRIGGER_GAME_OVER);
    tick_script_timers(mode);
    tick_script_timers(mode);
    EXPECT_EQ(script_timers[0].speed, -3) << "ran out";
    EXPECT_EQ(dead_flag + quit_flag, 0) << "but did not fire";
  }

  // A timer with the end-battle flag ends the battle in which it runs out; one
  // without it does not, and neither ends the battles after.
  script_timers[0] = running(0, 1);
  script_timers[0].flags = TIMER_FLAG_ENDS_BATTLE;
  script_timers[1] = running(0, 1, TIMER_TRIGGER_GAME_OVER);
  script_timers[2] = running(0, 3);
  script_timers[2].flags = TIMER_FLAG_ENDS_BATTLE;
  EXPECT_EQ(tick_script_timers_battle(), -1);
  EXPECT_EQ(tick_script_timers_battle(), 0) << "timer 0 ran out in the tick before";
  EXPECT_EQ(tick_script_timers_battle(), -1) << "timer 2 runs out now";
  EXPECT_EQ(tick_script_timers_battle(), 0);
  EXPECT_EQ(tick_script_timers_menu(), 0);
  EXPECT_EQ(dead_flag + quit_flag, 0);

  // After the battle the timers that ran out fire on the next map tick.
  rearm_timers();
  EXPECT_EQ(script_timers[1].speed, 1);
  EXPECT_EQ(script_timers[1].count, 0);
  EXPECT_EQ(script_timers[1].ticks, 1);
  EXPECT_EQ(script_timers[2].ticks, 3);
  tick_script_timers(0);
  EXPECT_EQ(dead_flag, 1);
  EXPECT_EQ(quit_flag, 1);
  EXPECT_EQ(script_timers[1].speed, -2);
}

// A timer whose trigger is a script runs out on the map and stops there; the
// script itself is started through the interpreter.
TEST_F(ScriptTimers, AScriptTimerRunsOutAndStops) {
  script_timers[4] = running(0, 1, 7);
  tick_script_timers(0);
  EXPECT_EQ(script_timers[4].speed, -2);
  tick_script_timers(0);
  EXPECT_EQ(script_timers[4].count, -1);
  EXPECT_EQ(dead_flag + quit_flag, 0);
}

// Timer fields are script values: the counting wraps instead of overflowing.
TEST_F(ScriptTimers, ExtremeValuesFromScriptsWrapAndNeverTrap) {
  script_timers[0] = running(INT_MIN, 1, 16384);
  script_timers[1] = running(3, INT_MAX);
  script_timers[1].ticks = INT_MAX;
  script_timers[2].speed = INT_MIN;
  tick_script_timers(0);
  EXPECT_EQ(script_timers[0].count, INT_MAX) << "wrapped, so it did not run out";
  EXPECT_EQ(script_timers[1].count, 3) << "the ticks wrapped below the speed";
  rearm_timers();
  EXPECT_EQ(script_timers[2].speed, INT_MAX);
  EXPECT_EQ(dead_flag + quit_flag, 0);
}

}  // namespace
