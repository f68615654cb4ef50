/*
 * Converts vehicle records between their stored 16-bit words and VehicleData, through two tables
 * of member pointers that loading, saving and clearing share. Loading reads the words and the name
 * together, then spreads the words over the fields; saving gathers the fields into words first and
 * lays the name over them last. Word 10 and the words from 22 on have no field, so a load and save
 * through VehicleData zeroes them, while the word-level functions carry them along.
 */
#include "data/vehicles.h"

#include <algorithm>
#include <array>

#include "data/records.h"

namespace {

constexpr int SPEED_WORD = 8;
constexpr int FLAGS_WORD = 9;
constexpr int FIRST_VALUE_WORD = 11;  // words 11..21 hold the values from RandomBattles on

// Order is the file layout: entry k is word 11 + k, so BlockedBy, entry 7, is word 18.
constexpr int VehicleData::* kValueWords[] = {
    &VehicleData::RandomBattles, &VehicleData::UseKeyAction,  &VehicleData::MenuKeyAction, &VehicleData::RidingTag,
    &VehicleData::OnMount,       &VehicleData::OnDismount,    &VehicleData::OverrideWalls, &VehicleData::BlockedBy,
    &VehicleData::MountFrom,     &VehicleData::DismountTo,    &VehicleData::Elevation};

// The position is the bit number: EnableDoors, entry 3, is mask 8.
constexpr int VehicleData::* kFlagBits[VEHICLE_FLAGS] = {
    &VehicleData::PassThrough,    &VehicleData::Flag1,      &VehicleData::StepOnNPCs,
    &VehicleData::EnableDoors,    &VehicleData::ShowLeaderOnly, &VehicleData::ShowHeroes,
    &VehicleData::DismountAhead,  &VehicleData::DismountAheadNoStep, &VehicleData::NoShadow};

}  // namespace

void LoadVehicleWords(const std::string& file, std::span<int, VEHICLE_RECORD_WORDS> words, std::string& name, int n) {
  std::fill(words.begin(), words.end(), 0);
  loadrecord_file(words, file, VEHICLE_RECORD_WORDS, n, true);
  // Only the low byte counts: the high byte is the name's first character.
  name.assign(std::min(words[0] & 0xFF, VEHICLE_NAME_CHARS), '\0');
  ints_to_string(words, 1, name);
}

void LoadVehicle(const std::string& file, VehicleData& vehicle, int n) {
  std::array<int, VEHICLE_RECORD_WORDS> words;
  LoadVehicleWords(file, words, vehicle.Name, n);
  vehicle_from_words(words, vehicle);
}

void vehicle_from_words(std::span<const int, VEHICLE_RECORD_WORDS> words, VehicleData& vehicle) {
  vehicle.Speed = words[SPEED_WORD];
  for (size_t k = 0; k < std::size(kValueWords); ++k) vehicle.*kValueWords[k] = words[FIRST_VALUE_WORD + k];
  // A set bit becomes -1, so word 9 = 10 (bits 1 and 3) sets Flag1 and EnableDoors to -1; bits
  // above 8 are ignored.
  for (int b = 0; b < VEHICLE_FLAGS; ++b) vehicle.*kFlagBits[b] = (words[FLAGS_WORD] >> b) & 1 ? -1 : 0;
}

void vehicle_to_words(const VehicleData& vehicle, std::span<int, VEHICLE_RECORD_WORDS> words) {
  // Needed because SaveVehicle passes an uninitialised array and the flags are ORed in.
  std::fill(words.begin(), words.end(), 0);
  words[SPEED_WORD] = vehicle.Speed;
  for (size_t k = 0; k < std::size(kValueWords); ++k) words[FIRST_VALUE_WORD + k] = vehicle.*kValueWords[k];
  for (int b = 0; b < VEHICLE_FLAGS; ++b)
    if (vehicle.*kFlagBits[b]) words[FLAGS_WORD] |= 1 << b;
}

void SaveVehicleWords(const std::string& file, std::span<const int, VEHICLE_RECORD_WORDS> words,
                      const std::string& name, int n) {
  std::array<int, VEHICLE_RECORD_WORDS> record;
  std::copy(words.begin(), words.end(), record.begin());
  // Fifteen characters and the length byte fill words 0-7 exactly; one more would run into the
  // speed.
  std::string cut = name.substr(0, VEHICLE_NAME_CHARS);
  // Must precede the characters: the first one shares this word's high byte, which this assignment
  // clears.
  record[0] = static_cast<int>(cut.size());
  string_to_ints(cut, record, 1);
  storerecord_file(record, file, VEHICLE_RECORD_WORDS, n);
}

void SaveVehicle(const std::string& file, const VehicleData& vehicle, int n) {
  std::array<int, VEHICLE_RECORD_WORDS> words;
  vehicle_to_words(vehicle, words);
  SaveVehicleWords(file, words, vehicle.Name, n);
}

void ClearVehicle(VehicleData& vehicle) {
  vehicle.Speed = 0;
  for (auto field : kValueWords) vehicle.*field = 0;
  for (auto flag : kFlagBits) vehicle.*flag = 0;
}
