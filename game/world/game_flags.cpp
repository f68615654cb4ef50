/*
 * Plain global flags, zeroed together so no request outlives a reset.
 */
#include "game/world/game_flags.h"

int quit_flag = 0;
int reset_flag = 0;
int dead_flag = 0;
int fade_in_pending = 0;

void game_flags_reset() { quit_flag = reset_flag = dead_flag = fade_in_pending = 0; }
