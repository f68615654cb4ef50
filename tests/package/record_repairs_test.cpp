// Lumps whose records grew are widened record by record; lumps that do not
// hold the records the general data claim are padded and their count corrected.
#include "package/record_repairs.h"

#include <string>
#include <vector>

#include "data/binsize.h"
#include "data/general_data.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/data/package_folder_test.h"
#include "tests/support/gfx/test_backend.h"

namespace {

class RecordRepairTest : public PackageFolderTest {
 protected:
  TestGraphics graphics;
};

TEST_F(RecordRepairTest, OldRecordSizeIsWidenedRecordByRecord) {
  std::vector<uint8_t> old;
  // The bytes run from 1 to 192, none of them zero, so the zeros added by widening can't be
  // mistaken for old data.
  for (int i = 0; i < 3 * 64; ++i) old.push_back(static_cast<uint8_t>(i + 1));
  write_file(dir.file("game.stf"), old);
  LogCapture log;
  resize_lump_records(dir.file("game.stf"), BINSIZE_STF);
  std::vector<uint8_t> want;
  // Each 64-byte record is followed by its own 20 zeros, so record 1 moves from byte 64 to byte
  // 84. Zeros appended once at the end of the lump would give the same length but fail here.
  for (int r = 0; r < 3; ++r) {
    want.insert(want.end(), old.begin() + 64 * r, old.begin() + 64 * (r + 1));
    want.insert(want.end(), 20, 0);
  }
  EXPECT_EQ(read_file(dir.file("game.stf")), want);
  EXPECT_EQ(getbinsize(BINSIZE_STF), 84);
  EXPECT_TRUE(log.contains("rpgfix:game.stf record size = 84"));
  // The first call left 84 as the known size, so the next must find nothing to do. Without this
  // clearing, the earlier report would fail the last check.
  log.clear();
  resize_lump_records(dir.file("game.stf"), BINSIZE_STF);
  EXPECT_EQ(read_file(dir.file("game.stf")), want) << "at the current size nothing changes";
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(RecordRepairTest, RecordCountsFollowTheLumps) {
  struct Case {
    const char* what;
    int bytes;          // the lump's length
    int record_bytes;
    // Taken off the length before dividing: the palettes give (96 - 16) / 16 = 5 records. A
    // negative value adds records instead, so the tag names give (336 + 84) / 42 = 10.
    int header_bytes;
    // The word plus 1 plus this offset is the number of records claimed: Items with 9 claims 10,
    // while Backdrops with -1 stores the number itself.
    int offset;
    int count;          // the general-data word before
    int want_count;
    // A partial record is padded to a whole one: with 80-byte records, 170 grows to 240 and 250 to
    // 320. Short or long is measured against the 240 bytes that a word of 2 claims.
    int want_bytes;     // the lump's length after
    const char* line;   // a line the log holds, "" none
  } cases[] = {
      {"Items", 1000, 200, 0, 0, 9, 4, 1000, "rpgfix:Adjusting record count for Items lump, 10 -> 5 (-5)"},
      {"Vehicles", 170, 80, 0, 0, 2, 2, 240,
       "fix_record_count mismatch for Vehicles lump, 170 is not evenly divisible by 80 (file short by 70 bytes)"},
      {"Vehicles", 250, 80, 0, 0, 2, 3, 320, "(file long by 10 bytes)"},
      {"Backdrops", 3 * 64000, 64000, 0, -1, 3, 3, 3 * 64000, ""},
      {"Backdrops", 3 * 64000, 64000, 0, -1, 5, 3, 3 * 64000, "rpgfix:Adjusting record count for Backdrops lump, 5 -> 3 (-2)"},
      {"16-color Palettes", 16 + 5 * 16, 16, 16, 0, 99, 4, 16 + 5 * 16, "100 -> 5 (-95)"},
      {"Tag names", 42 * 8, 42, -84, 0, 3, 9, 42 * 8, "4 -> 10 (6)"},
      {"Text Boxes", 400, 0, 0, 0, 7, 7, 400, ""},  // no record size: nothing divided by it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.bytes));
    write_file(dir.file("game.lmp"), std::vector<uint8_t>(c.bytes, 7));
    int count = c.count;
    LogCapture log;
    fix_record_count(count, c.record_bytes, dir.file("game.lmp"), c.what, c.header_bytes, c.offset);
    EXPECT_EQ(count, c.want_count);
    std::vector<uint8_t> after = read_file(dir.file("game.lmp"));
    ASSERT_EQ(after.size(), static_cast<size_t>(c.want_bytes));
    for (size_t i = c.bytes; i < after.size(); ++i) EXPECT_EQ(after[i], 0) << "padding byte " << i;
    if (*c.line)
      EXPECT_TRUE(log.contains(c.line)) << (log.lines().empty() ? "" : log.lines()[0]);
    else
      EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
  }
  int count = 4;
  fix_record_count(count, 200, dir.file("none.itm"), "Items", 0, 0);
  EXPECT_EQ(count, 4) << "a missing lump keeps its count";
}

TEST_F(RecordRepairTest, SpriteSetsAreCountedBySizeOfTheirKind) {
  // Walkabouts: 20 by 20 pixels, 8 frames, 4 bits per pixel: 1600 bytes a set.
  write_file(dir.file("game.pt4"), std::vector<uint8_t>(2 * 1600, 0));
  // A last set of 119 claims 120 sets, but the 3200 bytes hold two of 1600, so the word must
  // become 1.
  gen[GEN_LAST_WALKABOUT_SPRITE] = 119;
  LogCapture log;
  fix_sprite_record_count(4);
  EXPECT_EQ(gen[GEN_LAST_WALKABOUT_SPRITE], 1);
  EXPECT_TRUE(log.contains("rpgfix:Adjusting record count for Walkabout sprites lump, 120 -> 2 (-118)"));
}

}  // namespace
