// The party's trail and the heroes' steps in progress: the state hero
// movement, vehicles, doors and the scripts' waits share.
#pragma once

// The trail of points the party walks along: entry 0 is the leader's position
// in pixels and direction (0 up, 1 right, 2 down, 3 left).
extern int caterpillar_x[16], caterpillar_y[16], caterpillar_z[16], caterpillar_dir[16];
// Pixels each active hero still has to go on the current step, its speed and walk frame.
extern int hero_xgo[4], hero_ygo[4], hero_speed[4], hero_walk_frame[4];
// 1 for each active hero that moved in the last move_heroes.
extern int hero_moved[4];
// The next move_heroes runs the arrival checks even without a step.
extern bool step_check_pending;
// -1 when the leader stepped on a harm tile: the next frame flashes.
extern int harm_flash_pending;

// Start-up, leaving a package, tests: the trail, steps, speeds and frames all 0,
// nothing pending.
void caterpillar_reset();
