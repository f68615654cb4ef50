// Script timers: 16 countdowns that scripts set, ticked by the map loop, the
// battle and the menus. On the map a timer that runs out starts its script or
// ends the game; elsewhere it only stops until it is re-armed.
#pragma once

#include "game/world/timers.h"

// One tick of every timer; mode 0 map (timers fire), 1 battle, 2 menu.
void tick_script_timers(int mode);
// Once per battle tick: one tick in battle mode; -1 when a timer flagged to end
// the battle ran out in this tick, else 0.
int tick_script_timers_battle();
// The same in menu mode.
int tick_script_timers_menu();
// After a random battle: timers that ran out get their speed back and fire on the next map tick.
void rearm_timers();
