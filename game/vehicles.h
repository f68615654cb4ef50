// The ridden vehicle: boarding, riding and getting off.
#pragma once

// The vehicle in use; the vehicle module adds the ridden vehicle's definition.
struct VehicleState {
  int npc = -1;          // the vehicle's NPC instance
  int old_speed = 0;     // the leader's speed before boarding
  int active = 0;        // -1 from the start of boarding to the end of leaving
  int mounting = 0, rising = 0, falling = 0, dismount = 0, cleanup = 0, ahead = 0;
  int random_battles = 0;  // the ridden vehicle's RandomBattles: <0 none, 0 the map's zones, n zone n
  int speed = 0;           // the ridden vehicle's Speed (3 is taken as 10)
  int elevation = 0;       // the ridden vehicle's Elevation in pixels
};
extern VehicleState vehicle_state;

// -1 while boarding, rising, falling or getting off, else 0.
int vehicle_in_transition();
// Flags of a vehicle definition (bits of its word 9) that the walkabout drawing reads.
enum VehicleFlag { VEHICLE_SHOW_LEADER_ONLY = 4, VEHICLE_SHOW_HEROES = 5, VEHICLE_NO_SHADOW = 8 };
// Whether the ridden vehicle's definition has the flag; false while none is in use.
bool ridden_vehicle_flag(int flag);
// Once per tick while a vehicle is in use: 0 nothing, 1 open the main menu,
// r > 1 show text box r - 1, r < 0 start script -r ("vehicle").
int update_vehicle();
// Makes the party leave the vehicle at once; dir is the leader's direction.
void dismount_vehicle(int dir);
