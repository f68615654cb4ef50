/*
 * Keeps the one shared vehicle state, resets it, and derives from its phase flags whether boarding
 * or leaving is under way.
 */
#include "game/world/vehicle_state.h"

#include <string>

#include "data/debug_log.h"

VehicleState vehicle_state;

void vehicle_state_reset() { vehicle_state = VehicleState{}; }

int vehicle_in_transition() {
  const VehicleState& v = vehicle_state;
  // active is left out: in plain riding it is set while these six are 0, giving 0.
  return v.mounting || v.rising || v.falling || v.dismount || v.ahead || v.cleanup ? -1 : 0;
}

void clear_vehicle_state(VehicleState& state) {
  state.npc = 0;
  state.old_speed = 0;
  state.active = state.mounting = state.rising = state.falling = 0;
  state.dismount = state.cleanup = state.ahead = 0;
  // Assigning a fresh VehicleState instead would replace the definition's name too.
  ClearVehicle(state.dat);
}

void log_vehicle_state() {
  const VehicleState& v = vehicle_state;
  debug("active=" + std::to_string(v.active) + " npc=" + std::to_string(v.npc) + " mounting=" +
        std::to_string(v.mounting) + " rising=" + std::to_string(v.rising) + " falling=" + std::to_string(v.falling) +
        " dismount=" + std::to_string(v.dismount) + " cleanup=" + std::to_string(v.cleanup) +
        " ahead=" + std::to_string(v.ahead));
}
