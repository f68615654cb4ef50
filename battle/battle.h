// What the map needs of the battle: the battle itself.
#pragma once

// The formation of the last battle; main sets it to -1 at each title.
extern int last_formation;
// Start-up, leaving a package, tests: no battle fought yet (-1).
void battle_reset();

// Runs a whole battle as a modal loop: 1 victory (or a script timer), 0 fled or died.
// The death flag becomes 1 when the whole party died, 0 when a timer ended it.
int battle(int& formation, int& death_flag);

// The script timers' battle tick, which the game runs: -1 when a timer that
// ends battles ran out. Unset, no timer runs in battle.
using BattleTimerTick = int (*)();
void set_battle_timer_tick(BattleTimerTick tick);
