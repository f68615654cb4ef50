// Vehicle records: ".veh" record n, as boarding a vehicle NPC loads it.
#include "data/game_paths.h"
#include "data/vehicles.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  int n = in.range(-2, 300);
  fuzz_write(game_prefix + ".veh", in.rest());
  VehicleData vehicle;
  LoadVehicle(game_lump(".veh"), vehicle, n);
  fuzz_end_input();
  return 0;
}
