// Hero movement: the leader's steps, the caterpillar behind it and the checks
// on arriving at a tile.
#pragma once

// Once per tick (and once before the first tick of a game): moves the active
// heroes by their pending steps; step_check_pending forces the arrival checks.
void move_heroes();
