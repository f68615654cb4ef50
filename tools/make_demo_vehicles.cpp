// The demo's vehicles, from tools/demo/vehicles.txt, written through the
// game's own vehicle saver.
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/vehicles.h"
#include "platform/platform.h"
#include "tools/make_demo.h"

namespace {

// Applies one line to the vehicle being read. False means an unknown key, a missing number or a
// flag out of range, and the caller then reports the line.
bool vehicle_field(VehicleData& v, const std::string& key, std::istringstream& in) {
  if (key == "flag") {
    // The number in the file is an index into this array: "flag 3" stores -1 in EnableDoors. The
    // order of the entries therefore decides what each flag line means.
    int* flags[VEHICLE_FLAGS] = {&v.PassThrough,    &v.Flag1,      &v.StepOnNPCs,    &v.EnableDoors,         &v.ShowLeaderOnly,
                                 &v.ShowHeroes,     &v.DismountAhead, &v.DismountAheadNoStep, &v.NoShadow};
    int bit = -1;
    if (!(in >> bit) || bit < 0 || bit >= VEHICLE_FLAGS) return false;
    *flags[bit] = -1;
    return true;
  }
  // Pointers to members let a single stream read serve all the keys that take one number; a
  // further such field needs only an entry here.
  const std::map<std::string, int VehicleData::*> plain = {
      {"speed", &VehicleData::Speed},           {"elevation", &VehicleData::Elevation},
      {"random-battles", &VehicleData::RandomBattles}, {"use-key", &VehicleData::UseKeyAction},
      {"menu-key", &VehicleData::MenuKeyAction},  {"riding-tag", &VehicleData::RidingTag},
      {"on-mount", &VehicleData::OnMount},        {"on-dismount", &VehicleData::OnDismount},
      {"override-walls", &VehicleData::OverrideWalls}, {"blocked-by", &VehicleData::BlockedBy},
      {"mount-from", &VehicleData::MountFrom},    {"dismount-to", &VehicleData::DismountTo},
  };
  auto it = plain.find(key);
  // The end test must come first, since the iterator has no member pointer to follow when the key
  // is unknown.
  return it != plain.end() && static_cast<bool>(in >> v.*(it->second));
}

}  // namespace

bool make_demo_vehicles(Demo& d) {
  std::vector<std::string> lines;
  if (!read_lines(plat_path_join(d.src, "vehicles.txt"), lines)) return false;
  std::vector<VehicleData> vehicles;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    std::string key;
    in >> key;
    if (key == "vehicle") {
      size_t n = 0;
      // Numbers must run from 0 without gaps, because the position in the vector becomes the
      // record number when saving.
      if (!(in >> n) || n != vehicles.size()) return false;
      vehicles.emplace_back();
      // The rest of the line is the name, spaces included. A line without one is accepted and Name
      // keeps its initial value.
      std::getline(in >> std::ws, vehicles.back().Name);
    } else if (vehicles.empty() || !vehicle_field(vehicles.back(), key, in)) {
      std::fprintf(stderr, "make_demo: bad vehicle line: %s\n", l.c_str());
      return false;
    }
  }
  if (vehicles.empty()) return false;
  std::string file = plat_path_join(d.out_folder, "demo.veh");
  // Saving starts only once every line has been accepted, so a bad line leaves no partly written
  // records from this run.
  for (size_t n = 0; n < vehicles.size(); ++n) SaveVehicle(file, vehicles[n], static_cast<int>(n));
  // SaveVehicle gets a path rather than the Demo, so the lump's name is added to the list here.
  d.lumps.push_back("demo.veh");
  d.gen[GEN_LAST_VEHICLE] = static_cast<int>(vehicles.size()) - 1;
  return true;
}
