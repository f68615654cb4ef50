// The ridden vehicle: boarding, rising, riding, coming down and getting off.
#pragma once

#include "game/world/vehicle_state.h"

// Start-up, leaving a package, tests: no landing point chosen.
void vehicles_reset();

// Using vehicle NPC npc (vehicle id vehicle) found at pixel x, y: loads the
// definition and, when the vehicle's tile allows boarding, starts it (speed 10,
// the riding tag set). A vehicle already in use is left alone.
void board_vehicle(int npc, int vehicle, int x, int y);
// Once per tick while a vehicle is in use: 0 nothing, 1 open the main menu,
// r > 1 show text box r - 1, r < 0 start script -r ("vehicle").
int update_vehicle();
// One tick of walking the party to pixel x, y; on arrival flag becomes 0 and
// result takes the vehicle's OnMount (a box as box + 1, a script negative).
void vehicle_approach(int& flag, bool leaving, int x, int y, int& result);
// Makes the party leave the vehicle at once; dir is the leader's direction.
void dismount_vehicle(int dir);
