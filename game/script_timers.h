// Script timers, ticked by the map loop, the battle and the menus.
#pragma once

// One tick of every timer; mode 0 map (timers fire), 1 battle, 2 menu.
void tick_script_timers(int mode);
// After a battle: timers that ran out get their speed back and fire on the next map tick.
void rearm_timers();
