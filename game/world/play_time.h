// The play time, counted in the general data (gen[51] days, 52 hours, 53
// minutes, 54 seconds) and saved with the game.
#pragma once

#include <string>

constexpr int PLAY_DAYS_MAX = 32767;

// Start-up, leaving a package, tests: no second counted yet, so the next call counts one.
void play_time_reset();
// Every loop pass while a game is on: counts one second when at least one has
// passed since the last count, or when the clock went back by more than an hour.
// At most one second per call, however long the call was delayed.
void update_playtime();
// "1 day 2 hours 5 minutes ": each part only when its number is 1 or more, the
// words from the global strings 154 to 159; empty when all are 0.
std::string playtime_text(int days, int hours, int minutes);
