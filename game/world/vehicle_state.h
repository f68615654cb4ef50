// The ridden vehicle's state and the rules on it that walls, walking, doors
// and the scripts share.
#pragma once

#include "data/vehicles.h"

// The vehicle in use and the phase of boarding or leaving it. Saved with the game.
struct VehicleState {
  VehicleData dat;    // the ridden vehicle's definition
  int npc = 0;        // the vehicle's NPC instance
  int old_speed = 0;  // the leader's speed before boarding
  int active = 0;     // -1 from the start of boarding to the end of leaving
  int mounting = 0;   // the heroes walk to the vehicle
  int rising = 0;     // the heroes rise to its elevation
  int falling = 0;    // the heroes come down to the ground
  int dismount = 0;   // leaving was asked for: the landing tile is chosen next tick
  int cleanup = 0;    // the party has landed: the vehicle is left next tick
  int ahead = 0;      // the heroes walk to a landing tile ahead of the vehicle
};
extern VehicleState vehicle_state;

// Start-up, leaving a package, tests: no vehicle in use.
void vehicle_state_reset();

// A pass rule (1 bit A, 2 bit B, 3 both, 4 either, 5 A clear, 6 B clear, 7
// neither, 8 always) on a pass-map cell: -1 holds, 0 not; any other rule gives the default.
int vehicle_pass_test(int rule, int pass_bits, int default_result);
// -1 when hero movement must test obstacles for this rank's step: it is starting
// a tile step, walls are on, and the ridden vehicle (if any) neither passes
// through everything nor overrides the walls of the hero's tile; else 0.
int vehicle_terrain_check(int rank);

// -1 while boarding, rising, falling or getting off, else 0.
int vehicle_in_transition();
// The state of no vehicle in use; the definition's values are zeroed, its name kept.
void clear_vehicle_state(VehicleState& state);
// Writes the phase flags as one debug line.
void log_vehicle_state();
