// Stand-in until the vehicle module is built: no vehicle is ever ridden.
#include "game/vehicles.h"

VehicleState vehicle_state;
int vehicle_in_transition() { return 0; }
bool ridden_vehicle_flag(int) { return false; }
int update_vehicle() { return 0; }
void dismount_vehicle(int) {}
