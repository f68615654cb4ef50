// Hero movement: the leader's steps, the caterpillar behind it and the checks
// on arriving at a tile.
#pragma once

#include "game/world/caterpillar.h"

// Once per tick (and once before the first tick of a game): tests walls and NPCs
// at the start of each hero's step, pushes and touches NPCs, drags the trail,
// moves the heroes, applies harm tiles and, when the leader arrives on a tile
// (or step_check_pending is set), fires step-on NPCs, doors, the battle counter
// and the each-step script; then moves the camera.
void move_heroes();
// The battle zone the leader stands in: the ridden vehicle's (held to 1..255)
// when it has one, else the foemap's; 0 for none.
int leader_battle_zone();
