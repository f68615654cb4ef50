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
  int flags = 0;           // the ridden vehicle's flag bits (VehicleFlag)
  int override_walls = 0;  // the ridden vehicle's OverrideWalls pass rule
  int blocked_by = 0;      // the ridden vehicle's BlockedBy pass rule
};
extern VehicleState vehicle_state;

// Bits of VehicleState::flags (a vehicle definition's word 9) that walking and
// the walkabout drawing read.
enum VehicleFlag {
  VEHICLE_NO_OBSTACLES = 0,      // the heroes' steps are not tested at all
  VEHICLE_STEP_ON_NPCS = 2,      // NPCs activated by stepping on them still work
  VEHICLE_USES_DOORS = 3,        // doors the party stops on are used
  VEHICLE_SHOW_LEADER_ONLY = 4,  // only the leader is drawn while riding
  VEHICLE_SHOW_HEROES = 5,       // the heroes are drawn while riding
  VEHICLE_NO_SHADOW = 8,         // the raised vehicle casts no shadow
};

// A pass rule (1 bit A, 2 bit B, 3 both, 4 either, 5 A clear, 6 B clear, 7
// neither, 8 always) on a pass-map cell: -1 holds, 0 not; any other rule gives the default.
int vehicle_pass_test(int rule, int pass_bits, int default_result);
// -1 when hero movement must test obstacles for this rank's step: it is starting
// a tile step, walls are on, and the ridden vehicle (if any) does not override
// the walls of the hero's tile; else 0.
int vehicle_terrain_check(int rank);

// -1 while boarding, rising, falling or getting off, else 0.
int vehicle_in_transition();
// Whether the ridden vehicle's definition has the flag; false while none is in use.
bool ridden_vehicle_flag(int flag);
// Once per tick while a vehicle is in use: 0 nothing, 1 open the main menu,
// r > 1 show text box r - 1, r < 0 start script -r ("vehicle").
int update_vehicle();
// Makes the party leave the vehicle at once; dir is the leader's direction.
void dismount_vehicle(int dir);
