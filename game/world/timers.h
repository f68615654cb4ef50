// The 16 script timers that scripts set and the map loop, the battle and the
// menus tick.
#pragma once

constexpr int SCRIPT_TIMER_COUNT = 16;
constexpr int TIMER_TRIGGER_NOTHING = -1;
constexpr int TIMER_TRIGGER_GAME_OVER = -2;
constexpr int TIMER_FLAG_ENDS_BATTLE = 1;  // bit 0 of flags

struct ScriptTimer {
  int count = 0;       // units left; the timer runs out below 0
  int speed = 0;       // ticks per unit; 0 or less not running; ran out: -(speed) - 1
  int ticks = 0;       // ticks counted in the current unit
  int trigger = 0;     // a script id (0 or more), TIMER_TRIGGER_NOTHING or TIMER_TRIGGER_GAME_OVER
  int flags = 0;       // TIMER_FLAG_ENDS_BATTLE
  int plotstring = 0;  // plot string + 1 that shows the time left, 0 none
  int paused = 0;      // non-zero: not counting
};

extern ScriptTimer script_timers[SCRIPT_TIMER_COUNT];

// Start-up, leaving a package, tests: every field of every timer 0.
void script_timers_reset();
