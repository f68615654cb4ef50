// Hero movement: the leader's steps, the caterpillar behind it and the checks
// on arriving at a tile.
#pragma once

// The trail of points the party walks along: entry 0 is the leader's position
// in pixels and direction (0 up, 1 right, 2 down, 3 left).
extern int caterpillar_x[16], caterpillar_y[16], caterpillar_z[16], caterpillar_dir[16];
// Pixels each active hero still has to go on the current step, its speed and walk frame.
extern int hero_xgo[4], hero_ygo[4], hero_speed[4], hero_walk_frame[4];
// The next move_heroes runs the arrival checks even without a step.
extern bool step_check_pending;
// -1 when the leader stepped on a harm tile: the next frame flashes.
extern int harm_flash_pending;

// Start-up, leaving a package, tests: the trail, steps, speeds and frames all 0,
// nothing pending.
void hero_movement_reset();

// Once per tick (and once before the first tick of a game): moves the active
// heroes by their pending steps; step_check_pending forces the arrival checks.
void move_heroes();
