/*
 * Checks the vehicle loaders and savers against records laid out by hand, so that a mistake shared
 * by loading and saving cannot hide in a round trip. A record is 40 little words: a length byte
 * and 15 name bytes, then values from word 8 on, with nine flags packed into word 9. The helpers
 * build such records and join them into files; the tests load one by number, compare the fields
 * and, for the savers, compare raw bytes.
 */
#include "data/vehicles.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

constexpr size_t RECORD = 80;

// One ".veh" record written byte by byte from the layout.
std::vector<uint8_t> vehicle_record(int length_byte, const std::string& name, const std::vector<int>& words_8_to_39) {
  std::vector<uint8_t> r(RECORD, 0);
  r[0] = static_cast<uint8_t>(length_byte);
  // Nothing limits the name here, so a long one runs into the words after it. They are copied in
  // afterwards and win: of a 21-character name, bytes 1 to 15 survive.
  for (size_t i = 0; i < name.size(); ++i) r[1 + i] = static_cast<uint8_t>(name[i]);
  std::vector<uint8_t> tail = words_to_bytes(words_8_to_39);
  std::copy(tail.begin(), tail.end(), r.begin() + 16);
  return r;
}

std::vector<uint8_t> cat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Words 8..21 of a record with every field distinct; words 22..39 zero.
std::vector<int> field_words(int flags, int word10) {
  // Entry i is word 8 + i. Word 10 belongs to no field of VehicleData, so the caller chooses what
  // it holds; the resize to 32 completes the record's 40 words.
  std::vector<int> w = {3, flags, word10, -1, -2, 0, 7, 5, -9, 1, 2, 4, 8, 20};
  w.resize(32, 0);
  return w;
}

using VehicleFileTest = TempDirTest;

TEST_F(VehicleFileTest, LoadsEveryFieldOfAHandWrittenRecord) {
  std::vector<int> words = field_words(0xFE00 | 0x0155, 777);  // bits 9-15 are not flags
  for (int w = 22; w < 40; ++w) words[w - 8] = 1000 + w;      // never read
  // Record 0 is filled with 0xEE, so a load from the wrong offset shows up at once.
  std::vector<uint8_t> file = cat(std::vector<uint8_t>(RECORD, 0xEE), vehicle_record(6, "Galley", words));
  file = cat(file, vehicle_record(0, "", field_words(0x00AA, 0)));
  write_file("g.veh", file);

  VehicleData v;
  LoadVehicle("g.veh", v, 1);
  EXPECT_EQ(v.Name, "Galley");
  EXPECT_EQ(v.Speed, 3);  // kept as stored; the vehicle code rides it at 10
  EXPECT_EQ(v.RandomBattles, -1);
  EXPECT_EQ(v.UseKeyAction, -2);
  EXPECT_EQ(v.MenuKeyAction, 0);
  EXPECT_EQ(v.RidingTag, 7);
  EXPECT_EQ(v.OnMount, 5);
  EXPECT_EQ(v.OnDismount, -9);
  EXPECT_EQ(v.OverrideWalls, 1);
  EXPECT_EQ(v.BlockedBy, 2);
  EXPECT_EQ(v.MountFrom, 4);
  EXPECT_EQ(v.DismountTo, 8);
  EXPECT_EQ(v.Elevation, 20);
  // 0x155: bits 0, 2, 4, 6, 8.
  EXPECT_EQ(v.PassThrough, -1);
  EXPECT_EQ(v.Flag1, 0);
  EXPECT_EQ(v.StepOnNPCs, -1);
  EXPECT_EQ(v.EnableDoors, 0);
  EXPECT_EQ(v.ShowLeaderOnly, -1);
  EXPECT_EQ(v.ShowHeroes, 0);
  EXPECT_EQ(v.DismountAhead, -1);
  EXPECT_EQ(v.DismountAheadNoStep, 0);
  EXPECT_EQ(v.NoShadow, -1);

  LoadVehicle("g.veh", v, 2);  // 0xAA: bits 1, 3, 5, 7
  EXPECT_EQ(v.Name, "");
  // Listed in bit order, so flags[b] is bit b. 0xAA is the opposite of 0x155 in all nine bits, and
  // v is reused: a flag left over from the first load would fail here.
  const int flags[] = {v.PassThrough,  v.Flag1,        v.StepOnNPCs,          v.EnableDoors, v.ShowLeaderOnly,
                       v.ShowHeroes,   v.DismountAhead, v.DismountAheadNoStep, v.NoShadow};
  for (int b = 0; b < VEHICLE_FLAGS; ++b) EXPECT_EQ(flags[b], b % 2 ? -1 : 0) << "bit " << b;
}

TEST_F(VehicleFileTest, NameLengthIsTheLowByteClampedTo15) {
  // The high byte of word 0 is the name's first character, not part of the length.
  write_file("g.veh", vehicle_record(20, "Flying carpet of doom", field_words(0, 0)));
  VehicleData v;
  // The length byte says 20, but the name field ends after 15 characters. Reading word 0 whole
  // would mix the 'F' into the length.
  LoadVehicle("g.veh", v, 0);
  EXPECT_EQ(v.Name, "Flying carpet o");
  SaveVehicle("out.veh", v, 0);
  std::vector<uint8_t> saved = read_file("out.veh");
  ASSERT_EQ(saved.size(), RECORD);
  EXPECT_EQ(saved[0], 15);
  EXPECT_EQ(std::string(saved.begin() + 1, saved.begin() + 16), "Flying carpet o");

  v.Name = std::string(30, 'x');  // a longer name is cut on saving
  SaveVehicle("out.veh", v, 1);
  saved = read_file("out.veh");
  // Storing record 1 makes the one-record file grow to 160 bytes.
  ASSERT_EQ(saved.size(), 2 * RECORD);
  EXPECT_EQ(saved[RECORD], 15);
  EXPECT_EQ(saved[RECORD + 16], 3);  // Speed follows the name field untouched
}

TEST_F(VehicleFileTest, SaversWriteBackTheBytesTheyRead) {
  // All nine flags are set, but the spare flag bits and word 10 are zero, since VehicleData has no
  // place to carry them. Only such a record can come back byte for byte through it.
  std::vector<uint8_t> record = vehicle_record(5, "Barge", field_words(0x01FF, 0));
  std::vector<uint8_t> file = cat(vehicle_record(4, "Raft", field_words(1, 0)), record);
  write_file("g.veh", file);

  VehicleData v;
  LoadVehicle("g.veh", v, 1);
  SaveVehicle("copy.veh", v, 1);
  std::vector<uint8_t> copy = read_file("copy.veh");
  ASSERT_EQ(copy.size(), 2 * RECORD);
  EXPECT_EQ(std::vector<uint8_t>(copy.begin() + RECORD, copy.end()), record);

  // The word form keeps the words the record does not hold as well.
  std::vector<int> tail = field_words(0xFFFF, 123);
  // The last entry is word 39, the end of the record, which LoadVehicle does not read.
  tail.back() = -5;
  record = vehicle_record(5, "Barge", tail);
  write_file("g.veh", cat(record, record));
  std::array<int, VEHICLE_RECORD_WORDS> words;
  std::string name;
  LoadVehicleWords("g.veh", words, name, 1);
  EXPECT_EQ(name, "Barge");
  EXPECT_EQ(words[39], -5);
  SaveVehicleWords("words.veh", words, name, 0);
  EXPECT_EQ(read_file("words.veh"), record);
}

TEST_F(VehicleFileTest, MissingFilesBadNumbersAndShortRecordsLoadEmpty) {
  std::vector<uint8_t> file = vehicle_record(4, "Raft", field_words(1, 0));
  // Record 1 has 40 of its 80 bytes. It must load as empty, not as half a vehicle.
  file.resize(RECORD + 40, 0x11);  // half a record 1
  write_file("g.veh", file);
  // A missing file and a negative number log one line each; a record cut short or past the end is
  // quietly empty.
  struct Case {
    const char* file;
    int n;
    const char* logged;  // nullptr: nothing
  } cases[] = {{"none.veh", 0, "File not found loading record 0 from none.veh"},
               {"g.veh", -1, "loadrecord_file: bad record -1"},
               {"g.veh", 1, nullptr},
               {"g.veh", 7, nullptr}};
  for (const Case& c : cases) {
    VehicleData v;
    // Old values go in first, so the checks pass only if the failed load clears them, the name
    // included.
    v.Name = "old";
    v.Speed = 4;
    v.NoShadow = -1;
    LogCapture log;
    LoadVehicle(c.file, v, c.n);
    EXPECT_EQ(v.Name, "") << c.n;
    EXPECT_EQ(v.Speed, 0) << c.n;
    EXPECT_EQ(v.NoShadow, 0) << c.n;
    if (c.logged) {
      EXPECT_TRUE(log.contains(c.logged)) << c.n;
      EXPECT_EQ(log.lines().size(), 1u) << c.n;
    } else {
      EXPECT_TRUE(log.lines().empty()) << c.n;
    }
  }
  LogCapture log;
  SaveVehicle("g.veh", VehicleData{}, -1);
  EXPECT_TRUE(log.contains("storerecord_file: bad record -1"));
  // The refused save leaves the file at its 120 bytes.
  EXPECT_EQ(read_file("g.veh").size(), RECORD + 40);
}

TEST(VehicleClear, ZeroesValuesAndFlagsButKeepsTheName) {
  VehicleData v;
  v.Name = "Ship";
  v.Speed = 5;
  v.Elevation = 10;
  v.DismountTo = 3;
  v.ShowHeroes = -1;
  v.NoShadow = -1;
  // The name survives a clear, in contrast to a failed load, which empties it; code that wants a
  // blank vehicle has to reset the name itself.
  ClearVehicle(v);
  EXPECT_EQ(v.Name, "Ship");
  EXPECT_EQ(v.Speed, 0);
  EXPECT_EQ(v.Elevation, 0);
  EXPECT_EQ(v.DismountTo, 0);
  EXPECT_EQ(v.ShowHeroes, 0);
  EXPECT_EQ(v.NoShadow, 0);
}

}  // namespace
