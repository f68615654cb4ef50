// Vehicle definitions of the ".veh" lump: how a boarded NPC moves, where the
// party may board and leave it, what the keys do while riding, and its flags.
#pragma once

#include <span>
#include <string>

constexpr int VEHICLE_RECORD_WORDS = 40;  // 80-byte records
constexpr int VEHICLE_NAME_CHARS = 15;
constexpr int VEHICLE_FLAGS = 9;  // bits 0-8 of word 9

struct VehicleData {
  std::string Name;
  int Speed = 0;  // pixels per tick; the vehicle code takes 3 as 10
  int RandomBattles = 0;
  int UseKeyAction = 0, MenuKeyAction = 0;
  int RidingTag = 0;
  int OnMount = 0, OnDismount = 0;
  int OverrideWalls = 0, BlockedBy = 0, MountFrom = 0, DismountTo = 0;  // pass rules 1..8
  int Elevation = 0;
  // The flags, in bit order 0-8.
  int PassThrough = 0;
  int Flag1 = 0;  // stored, never read
  int StepOnNPCs = 0;
  int EnableDoors = 0;
  int ShowLeaderOnly = 0;
  int ShowHeroes = 0;
  int DismountAhead = 0;
  int DismountAheadNoStep = 0;
  int NoShadow = 0;
};

// Loads vehicle n of the file. A missing file (logged), a negative n (logged) or
// a record past the file's end loads all zero with an empty name.
void LoadVehicle(const std::string& file, VehicleData& vehicle, int n);
// The record's 40 words as stored (all zero when it cannot be read, as above),
// and the name: the low byte of word 0 (clamped to 0..15) characters from byte 1.
void LoadVehicleWords(const std::string& file, std::span<int, VEHICLE_RECORD_WORDS> words, std::string& name, int n);
// Writes vehicle n (the words it does not hold as 0); a negative n is logged and refused.
void SaveVehicle(const std::string& file, const VehicleData& vehicle, int n);
// Writes the words as record n with the name over words 0-7: word 0 the length
// (at most 15), the characters from byte 1.
void SaveVehicleWords(const std::string& file, std::span<const int, VEHICLE_RECORD_WORDS> words,
                      const std::string& name, int n);
// The definition as words 8-21 of its record (speed, the flags as bits of word
// 9, the values from word 11); every other word 0. The name is not among them.
void vehicle_to_words(const VehicleData& vehicle, std::span<int, VEHICLE_RECORD_WORDS> words);
void vehicle_from_words(std::span<const int, VEHICLE_RECORD_WORDS> words, VehicleData& vehicle);
// Zeroes every value and flag; the name is kept.
void ClearVehicle(VehicleData& vehicle);
