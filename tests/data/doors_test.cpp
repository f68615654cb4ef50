/*
 * Checks door records and door links against bytes built by hand, so the loaders are held to the
 * file layout and not merely to what the savers write. A door file has one 600-byte record per
 * map: 100 words of x, then 100 of y, then 100 of flags. A link lump is a 7-byte header and five
 * blocks of 200 words, one block per field. The failure tests first load real data into the array,
 * because only then does a cleared entry prove that the loader reset it.
 */
#include "data/doors.h"

#include <gtest/gtest.h>

#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

using DoorsTest = TempDirTest;

// A ".dox" of `maps` records; record m, door i: x = 1000m + i, y = 2000m + i, flags = m & 1.
std::vector<uint8_t> dox_bytes(int maps) {
  std::vector<int> w;
  for (int m = 0; m < maps; ++m) {
    // The remainder keeps x inside a signed 16-bit word: its highest value is 29099, and map 50
    // gives 20000 + i.
    for (int i = 0; i < 100; ++i) w.push_back(1000 * (m % 30) + i);
    // Every door of a map gets the same y, which identifies the record: 2003 comes from map 3.
    for (int i = 0; i < 100; ++i) w.push_back(2000 + m);
    for (int i = 0; i < 100; ++i) w.push_back(m & 1);
  }
  return words_to_bytes(w);
}

TEST_F(DoorsTest, LoadsTheRecordOfTheMap) {
  write_file("g.dox", dox_bytes(4));
  static Door doors[DOOR_COUNT];
  LoadDoors("g.dox", doors, 3);
  EXPECT_EQ(doors[0].x, 3000);
  EXPECT_EQ(doors[99].x, 3099);
  EXPECT_EQ(doors[50].y, 2003);
  EXPECT_EQ(doors[99].flags, 1);
}

TEST_F(DoorsTest, BadMapsAndMissingFilesLeaveNoOldDoors) {
  write_file("g.dox", dox_bytes(51));
  static Door doors[DOOR_COUNT];
  LoadDoors("g.dox", doors, 50);
  ASSERT_EQ(doors[1].y, 2050);

  LogCapture log;
  LoadDoors("g.dox", doors, -50);  // must not read map 50's record
  EXPECT_EQ(doors[1].y, 0);
  EXPECT_TRUE(log.contains("LoadDoors: bad map -50"));

  // Refills the array, so the zeros checked below must come from the failed load of the missing
  // file.
  LoadDoors("g.dox", doors, 50);
  LoadDoors("missing.dox", doors, 50);
  EXPECT_EQ(doors[1].y, 0);
  EXPECT_EQ(doors[1].flags, 0);

  LoadDoors("g.dox", doors, 60);  // past the end of the file reads zeros
  EXPECT_EQ(doors[1].y, 0);
}

TEST_F(DoorsTest, SaveWritesOneRecordInPlace) {
  std::vector<uint8_t> before = dox_bytes(4);
  write_file("g.dox", before);
  static Door doors[DOOR_COUNT];
  doors[2] = {7, 8, 1};
  ASSERT_TRUE(SaveDoors("g.dox", doors, 1));
  std::vector<uint8_t> after = read_file("g.dox");
  ASSERT_EQ(after.size(), before.size());
  // Record 1 covers bytes 600 to 1199; everything before and after it must survive the save.
  EXPECT_TRUE(std::equal(after.begin(), after.begin() + 600, before.begin()));
  EXPECT_TRUE(std::equal(after.begin() + 1200, after.end(), before.begin() + 1200));
  static Door back[DOOR_COUNT];
  LoadDoors("g.dox", back, 1);
  EXPECT_EQ(back[2].x, 7);
  EXPECT_EQ(back[2].y, 8);
  EXPECT_EQ(back[2].flags, 1);
  EXPECT_FALSE(SaveDoors("g.dox", doors, -1));
}

// A link lump by hand: the exact header, then five field-major blocks.
std::vector<uint8_t> link_lump(const std::vector<std::vector<int>>& links) {
  std::vector<int> w(1000, 0);
  // The first block is the source door, where -1 marks an unused link; the other fields default to
  // 0.
  for (int i = 0; i < 200; ++i) w[i] = -1;
  for (size_t i = 0; i < links.size(); ++i)
    for (int f = 0; f < 5; ++f) w[200 * f + i] = links[i][f];
  std::vector<uint8_t> b = {0xFD, 0x99, 0x99, 0x00, 0x00, 0xD0, 0x07};
  std::vector<uint8_t> body = words_to_bytes(w);
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

TEST_F(DoorsTest, LinksLoadFromTheLumpAndSaveBackTheSame) {
  std::vector<uint8_t> lump = link_lump({{3, 7, 12, -5, 6}, {0, 99, 0, 0, 0}});
  ASSERT_EQ(lump.size(), 2007u);
  write_file("g.d04", lump);
  static DoorLink links[DOOR_LINK_COUNT];
  LoadDoorLinks("g.d04", links);
  EXPECT_EQ(links[0].source, 3);
  EXPECT_EQ(links[0].dest_door, 7);
  EXPECT_EQ(links[0].dest_map, 12);
  EXPECT_EQ(links[0].tag_condition1, -5);
  EXPECT_EQ(links[0].tag_condition2, 6);
  EXPECT_EQ(links[1].dest_door, 99);
  EXPECT_EQ(links[199].source, -1);

  // The old file is longer than the 2007-byte lump, so equality also shows that no old tail
  // remains.
  write_file("out.d04", std::vector<uint8_t>(3000, 0x42));
  ASSERT_TRUE(SaveDoorLinks("out.d04", links, true));
  EXPECT_EQ(read_file("out.d04"), lump);

  ASSERT_TRUE(SaveDoorLinks("bare.d04", links, false));
  std::vector<uint8_t> bare = read_file("bare.d04");
  EXPECT_EQ(bare, std::vector<uint8_t>(lump.begin() + 7, lump.end()));
}

TEST_F(DoorsTest, MissingLinkLumpLeavesNoOldLinks) {
  write_file("g.d04", link_lump({{3, 7, 12, 0, 0}}));
  static DoorLink links[DOOR_LINK_COUNT];
  LoadDoorLinks("g.d04", links);
  ASSERT_EQ(links[0].source, 3);
  LogCapture log;
  LoadDoorLinks("g.d05", links);
  EXPECT_TRUE(log.contains("couldn't load g.d05"));
  EXPECT_EQ(links[0].source, -1);
  EXPECT_EQ(links[0].dest_map, 0);
}

// Doors run from 0 to 99. The first five links each break one limit, while the sixth sits on the
// edge with door 99 and must stay. The untouched entries already have source -1 and are not
// counted as bad, hence 5 in the log line.
TEST_F(DoorsTest, LinksWithBadDoorsOrMapsBecomeUnused) {
  write_file("g.d04", link_lump({{100, 1, 1, 0, 0},
                                 {1, 100, 1, 0, 0},
                                 {1, -1, 1, 0, 0},
                                 {1, 1, -50, 0, 0},
                                 {-2, 1, 1, 0, 0},
                                 {99, 0, 0, 0, 0}}));
  static DoorLink links[DOOR_LINK_COUNT];
  LogCapture log;
  LoadDoorLinks("g.d04", links);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(links[i].source, -1) << i;
  EXPECT_EQ(links[5].source, 99);
  EXPECT_TRUE(log.contains("LoadDoorLinks: 5 bad links in g.d04 made unused"));
}

}  // namespace
