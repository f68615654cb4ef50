// Hero movement: the leader's steps, the caterpillar behind it and the checks
// on arriving at a tile.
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
void hero_movement_reset();

// Once per tick (and once before the first tick of a game): tests walls and NPCs
// at the start of each hero's step, pushes and touches NPCs, drags the trail,
// moves the heroes, applies harm tiles and, when the leader arrives on a tile
// (or step_check_pending is set), fires step-on NPCs, doors, the battle counter
// and the each-step script; then moves the camera.
void move_heroes();
// The battle zone the leader stands in: the ridden vehicle's (held to 1..255)
// when it has one, else the foemap's; 0 for none.
int leader_battle_zone();
