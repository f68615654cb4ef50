// The flags that end or restart a game and the pending fade-in, set by the
// battle, the menus, the scripts and the debug keys and read by the tick loop.
#pragma once

extern int quit_flag;        // 1 when the player chose to quit the game
extern int reset_flag;       // non-zero when the game is to start again from the title
extern int dead_flag;        // 1 when the whole party died in battle
extern int fade_in_pending;  // ticks until the screen fades in, 0 none

// Start-up, leaving a package, tests: every flag 0.
void game_flags_reset();
