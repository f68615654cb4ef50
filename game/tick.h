// The tick loop of play: one pass per tick while a game runs on the map.
#pragma once

#include "game/world/game_flags.h"

enum TickResult {
  TICK_GO_ON,       // the game goes on
  TICK_TITLE,       // the game ended; the title loop begins again
  TICK_LEAVE,       // the game ended; the package is left
};

// One pass of the tick: input, menus, the game's steps when the top menu lets
// it run, the frame, the exit test, the page swap and the wait.
TickResult play_tick();
// Runs ticks until the game ends; TICK_TITLE or TICK_LEAVE.
TickResult tick_loop();
// The exit test's choice once a game ended: TICK_TITLE or TICK_LEAVE.
TickResult game_end_choice(int option_bits, int reset, int quit, int saved_slots);
