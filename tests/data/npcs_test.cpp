/*
 * Checks that NPC definitions and map placements survive the trip between lump files, memory and
 * the flat int buffer of a saved game. Files are built as word arrays behind a 7-byte header,
 * loaded into full-size arrays, and saved over longer files to check size and layout. Loading also
 * repairs bad ids, directions and frames, and the tests pin both the repaired values and the log
 * messages. The remaining tests cover field access by index and clearing.
 */
#include "data/npcs.h"

#include <gtest/gtest.h>

#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

// Words of a 3007-byte lump body (1500 words) after a 7-byte header, by hand.
std::vector<uint8_t> lump_3007(const std::vector<int>& words) {
  // The last two header bytes, low byte first, are 0x0BB8 = 3000, the size in bytes of 1500 words.
  std::vector<uint8_t> b = {0xFD, 0x99, 0x99, 0, 0, 0xB8, 0x0B};
  std::vector<uint8_t> body = words_to_bytes(words);
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

using NpcFileTest = TempDirTest;

TEST_F(NpcFileTest, DefinitionsLoadAndSaveWithTheSpeedRule) {
  std::vector<int> w(1500, 0);
  // The body is 100 definitions of 15 words, so definition 5 starts at word 75, and the value 100
  // + k shows which field each word lands in.
  for (int k = 0; k < 15; ++k) w[15 * 5 + k] = 100 + k;  // definition 5, field k
  w[15 * 0 + 3] = 3;                                     // speed 3 is held as 10
  w[15 * 1 + 3] = 10;                                    // a stored 10 also reads 10
  w[15 * 99 + 14] = -1;
  std::vector<uint8_t> file = lump_3007(w);
  write_file("g.n00", file);

  static NPCType defs[NPC_DEF_COUNT];
  LoadNPCDefinitions("g.n00", defs);
  EXPECT_EQ(defs[0].speed, 10);
  EXPECT_EQ(defs[1].speed, 10);
  EXPECT_EQ(defs[5].picture, 100);
  EXPECT_EQ(defs[5].palette, 101);
  EXPECT_EQ(defs[5].tag_condition2, 110);
  EXPECT_EQ(defs[5].vehicle, 114);
  EXPECT_EQ(defs[99].vehicle, -1);

  write_file("out.n00", std::vector<uint8_t>(4000, 0x55));  // an older, longer file
  ASSERT_TRUE(SaveNPCDefinitions("out.n00", defs));
  std::vector<uint8_t> saved = read_file("out.n00");
  ASSERT_EQ(saved.size(), 3007u);
  EXPECT_EQ(saved[0], 0x55);  // header bytes kept
  // Definition 1 was stored as 10, so it does not come back as it was: loading makes 3 and 10 the
  // same, and saving writes 3 for both.
  w[15 * 1 + 3] = 3;          // both speeds go back as 3
  std::vector<uint8_t> expect = lump_3007(w);
  EXPECT_TRUE(std::equal(saved.begin() + 7, saved.end(), expect.begin() + 7));
}

TEST_F(NpcFileTest, MissingDefinitionFileGivesZeros) {
  static NPCType defs[NPC_DEF_COUNT];
  defs[3].script = 9;
  LoadNPCDefinitions("none.n00", defs);
  EXPECT_EQ(defs[3].script, 0);
}

TEST_F(NpcFileTest, LocationsLoadInPixelsWithHostileFieldsChecked) {
  std::vector<int> w(1500, 0);
  // The file keeps each field together for all 300 NPCs: block 0 is x, then y, id, dir and frame.
  // Tiles are 20 pixels and rows count from 1, so x 4 becomes 80 and y 7 becomes (7 - 1) * 20 =
  // 120.
  auto put = [&](int block, int npc, int v) { w[300 * block + npc] = v; };
  put(0, 0, 4), put(1, 0, 7), put(2, 0, 3), put(3, 0, 2), put(4, 0, 1);
  // The id is replaced by 0, while dir and frame wrap into 0..3: 6 becomes 2 and -1 becomes 3.
  put(2, 1, 250), put(3, 1, 6), put(4, 1, -1);  // no such definition, bad dir and frame
  put(2, 2, -5);                                 // hidden by tags: kept
  // Ids reach 100 in either sign, so 100 stays and -101 is freed. With the 250 above, that makes
  // the two bad ids in the log.
  put(2, 299, 100), put(2, 298, -101);
  write_file("g.l00", lump_3007(w));

  static NPCInstance npcs[NPC_INSTANCE_COUNT];
  // Set beforehand to show what loading resets: movement in xgo is cleared, extra is kept.
  npcs[0].xgo = 20;
  npcs[0].extra[1] = 77;
  npcs[300].id = 4;
  LogCapture log;
  LoadNPCLocations("g.l00", npcs);
  EXPECT_EQ(npcs[0].x, 80);
  EXPECT_EQ(npcs[0].y, 120);
  EXPECT_EQ(npcs[0].id, 3);
  EXPECT_EQ(npcs[0].dir, 2);
  EXPECT_EQ(npcs[0].frame, 1);
  EXPECT_EQ(npcs[0].xgo, 0);
  EXPECT_EQ(npcs[0].extra[1], 77);
  EXPECT_EQ(npcs[1].id, 0);
  EXPECT_EQ(npcs[1].dir, 2);
  EXPECT_EQ(npcs[1].frame, 3);
  EXPECT_EQ(npcs[2].id, -5);
  EXPECT_EQ(npcs[299].id, 100);
  EXPECT_EQ(npcs[298].id, 0);
  EXPECT_EQ(npcs[300].id, 4);  // not a map placement
  EXPECT_TRUE(log.contains("LoadNPCLocations: 2 bad NPC ids made free"));
}

TEST_F(NpcFileTest, LocationsSaveInTilesRoundingHalvesToEven) {
  static NPCInstance npcs[NPC_INSTANCE_COUNT];
  npcs[0] = {.x = 80, .y = 130, .id = 3, .dir = 1, .frame = 2};  // row 7.5 -> 8
  npcs[1] = {.x = 90, .y = 110, .id = -2};                      // 4.5 -> 4, 6.5 -> 6
  write_file("g.l00", std::vector<uint8_t>(5000, 0x11));
  ASSERT_TRUE(SaveNPCLocations("g.l00", npcs));
  std::vector<uint8_t> b = read_file("g.l00");
  ASSERT_EQ(b.size(), 3007u);
  auto word = [&](int block, int npc) {
    // The cast to int16_t restores the sign: bytes FE FF join to 65534, which becomes -2.
    return static_cast<int16_t>(b[7 + 600 * block + 2 * npc] | (b[8 + 600 * block + 2 * npc] << 8));
  };
  EXPECT_EQ(word(0, 0), 4);
  EXPECT_EQ(word(1, 0), 8);
  EXPECT_EQ(word(2, 0), 3);
  EXPECT_EQ(word(3, 0), 1);
  EXPECT_EQ(word(4, 0), 2);
  EXPECT_EQ(word(0, 1), 4);
  EXPECT_EQ(word(1, 1), 6);
  EXPECT_EQ(word(2, 1), -2);
  EXPECT_EQ(word(1, 2), 1);  // an empty slot at row 0
}

TEST(NpcSerialise, PacksFieldByFieldAndChecksTheRoom) {
  static NPCInstance npcs[NPC_INSTANCE_COUNT];
  npcs[0] = {.x = 140, .y = 20, .xgo = 5, .ygo = 6, .id = 1, .dir = 2, .frame = 3};
  npcs[1] = {.x = 160, .y = 40, .xgo = -5, .ygo = -6, .id = -7, .dir = 1, .frame = 0};
  std::vector<int> buf(20, 99);
  int pos = 3;
  // Two NPCs of 7 fields take 14 ints, so pos moves from 3 to 17. The x offset of 100 is
  // subtracted here, 140 giving 40, and added back on reading. Each field is written for both NPCs
  // before the next field starts.
  ASSERT_TRUE(SerNPCLocations(npcs, pos, buf, 2, 100, 0));
  EXPECT_EQ(pos, 17);
  EXPECT_EQ(std::vector<int>(buf.begin() + 3, buf.begin() + 17),
            (std::vector<int>{40, 60, 20, 40, 1, -7, 2, 1, 3, 0, 5, -5, 6, -6}));
  EXPECT_EQ(buf[17], 99);

  static NPCInstance back[NPC_INSTANCE_COUNT];
  pos = 3;
  ASSERT_TRUE(DeSerNPCLocations(back, pos, buf, 2, 100, 0));
  EXPECT_EQ(pos, 17);
  EXPECT_EQ(back[1].x, 160);
  EXPECT_EQ(back[1].id, -7);
  EXPECT_EQ(back[1].ygo, -6);

  LogCapture log;
  pos = 7;  // 7 + 14 > 20
  EXPECT_FALSE(SerNPCLocations(npcs, pos, buf, 2, 0, 0));
  EXPECT_FALSE(DeSerNPCLocations(back, pos, buf, 2, 0, 0));
  pos = 0;
  EXPECT_FALSE(DeSerNPCLocations(back, pos, buf, -1, 0, 0));
  EXPECT_EQ(pos, 0);
  EXPECT_TRUE(log.contains("SerNPCLocations: 2 NPCs at 7 do not fit in 20 ints"));
}

TEST(NpcSerialise, SavedGameFieldsAreCheckedOnTheWayIn) {
  static NPCInstance npcs[NPC_INSTANCE_COUNT];
  // The same repairs apply as for map files: id 500 becomes 0, dir 7 wraps to 3 and frame -2 to 2.
  std::vector<int> buf = {0, 0, 500, 7, -2, 0, 0};  // one NPC: x, y, id, dir, frame, xgo, ygo
  int pos = 0;
  ASSERT_TRUE(DeSerNPCLocations(npcs, pos, buf, 1, 0, 0));
  EXPECT_EQ(npcs[0].id, 0);
  EXPECT_EQ(npcs[0].dir, 3);
  EXPECT_EQ(npcs[0].frame, 2);
}

TEST(NpcFields, OutOfRangeIndexesAreLoggedAndIgnored) {
  NPCType d;
  LogCapture log;
  SetNPCDefField(d, 4, 12);
  EXPECT_EQ(GetNPCDefField(d, 4), 12);
  EXPECT_EQ(d.text_box, 12);
  EXPECT_EQ(GetNPCDefField(d, 15), 0);
  EXPECT_TRUE(log.contains("Attempt to read NPC data out-of-range. offset=15"));
  SetNPCDefField(d, -1, 5);
  EXPECT_TRUE(log.contains("Attempt to write NPC data out-of-range. offset=-1 value=5"));
  EXPECT_EQ(read_npc_int(d, 20), 0);
  EXPECT_TRUE(log.contains("read_npc_int: 20 is an invalid integer offset"));
  write_npc_int(d, 15, 1);
  EXPECT_TRUE(log.contains("write_npc_int: 15 is an invalid integer offset"));
  // Index 15 is one past vehicle, the last field, so the refused write must leave it alone.
  EXPECT_EQ(d.vehicle, 0);
}

TEST(NpcClear, ClearsEverythingAsked) {
  static NPCInstance npcs[NPC_INSTANCE_COUNT];
  npcs[300].extra[2] = 5;
  npcs[0].id = 1;
  // A count of -1 clears every slot, including those past the 300 map placements; a count of 1
  // clears just slot 0.
  ClearNPCLocations(npcs, -1);
  EXPECT_EQ(npcs[300].extra[2], 0);
  EXPECT_EQ(npcs[0].id, 0);
  npcs[0].id = 1;
  npcs[1].id = 1;
  ClearNPCLocations(npcs, 1);
  EXPECT_EQ(npcs[0].id, 0);
  EXPECT_EQ(npcs[1].id, 1);

  static NPCType defs[NPC_DEF_COUNT];
  defs[7].script = 3;
  ClearNPCDefinitions(defs);
  EXPECT_EQ(defs[7].script, 0);
  // A cleared definition is not all zeros: its palette is -1.
  EXPECT_EQ(defs[7].palette, -1);
}

}  // namespace
