/*
 * Owns the script timers; a reset leaves every speed 0, so none runs.
 */
#include "game/world/timers.h"

ScriptTimer script_timers[SCRIPT_TIMER_COUNT];

void script_timers_reset() {
  for (ScriptTimer& t : script_timers) t = ScriptTimer{};
}
