#include "data/records.h"

#include <gtest/gtest.h>

#include "data/file_prims.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

using Records = TempDirTest;

static std::vector<uint8_t> counting_bytes(int n) {
  std::vector<uint8_t> b;
  for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(i));
  return b;
}

TEST_F(Records, LoadRecordNeedsTheWholeRecord) {
  write_file("short.bin", counting_bytes(25));
  write_file("full.bin", counting_bytes(30));
  int a[5] = {9, 9, 9, 9, 9};
  {
    FileHandle f("short.bin", FILE_READ);
    EXPECT_EQ(loadrecord(a, f, 5, 2), 0);  // bytes 20-29 are not all there
  }
  EXPECT_EQ(std::vector<int>(a, a + 5), std::vector<int>({9, 9, 9, 9, 9}));
  FileHandle f("full.bin", FILE_READ);
  EXPECT_EQ(loadrecord(a, f, 5, 2), 1);
  EXPECT_EQ(std::vector<int>(a, a + 5), std::vector<int>({0x1514, 0x1716, 0x1918, 0x1B1A, 0x1D1C}));
}

TEST_F(Records, LoadRecordAtTheCurrentPositionAndSignExtends) {
  write_file("r.bin", {0x01, 0x00, 0x00, 0x80, 0xFF, 0xFF, 0xFF, 0x7F});
  FileHandle f("r.bin", FILE_READ);
  int a[2] = {};
  ASSERT_EQ(loadrecord(a, f, 2, -1), 1);
  EXPECT_EQ(a[0], 1);
  EXPECT_EQ(a[1], -32768);
  ASSERT_EQ(loadrecord(a, f, 2, -1), 1);  // the next record follows
  EXPECT_EQ(a[0], -1);
  EXPECT_EQ(a[1], 32767);
  EXPECT_EQ(f.position(), 9);
  EXPECT_EQ(loadrecord(a, f, 0, 0), 0);
  EXPECT_EQ(f.position(), 9);  // n = 0 does not move the file

  LogCapture log;
  EXPECT_EQ(loadrecord(a, f, 2, -2), 0);  // not a record number, nor "current"
  EXPECT_TRUE(log.contains("loadrecord: bad record -2"));
  EXPECT_EQ(a[0], -1);
  int small[1] = {};
  EXPECT_EQ(loadrecord(small, f, 2, 1), 1);
  EXPECT_EQ(small[0], -1);
  EXPECT_TRUE(log.contains("loadrecord: 2 ints will not fit in 1 element array"));
}

TEST_F(Records, LoadRecordFile) {
  int a[3] = {5, 5, 5};
  LogCapture log;
  EXPECT_EQ(loadrecord_file(a, "missing.bin", 2, 0, false), 0);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(std::vector<int>(a, a + 3), std::vector<int>({0, 0, 5}));
  a[0] = 5;
  EXPECT_EQ(loadrecord_file(a, "missing.bin", 2, 3, true), 0);
  EXPECT_TRUE(log.contains("File not found loading record 3 from missing.bin"));
  EXPECT_EQ(a[0], 0);

  write_words_file("w.bin", {10, 11, 12, 13});
  EXPECT_EQ(loadrecord_file(a, "w.bin", 2, 1, true), 1);
  EXPECT_EQ(a[0], 12);
  EXPECT_EQ(a[1], 13);
  a[0] = 7;
  EXPECT_EQ(loadrecord_file(a, "w.bin", 2, 2, true), 0);  // short file: unchanged
  EXPECT_EQ(a[0], 7);
  EXPECT_EQ(loadrecord_file(a, "w.bin", 2, -1, true), 0);  // would silently read record 0
  EXPECT_EQ(a[0], 7);
}

TEST_F(Records, StoreRecordPadsAndKeepsTheRestOfTheFile) {
  LogCapture log;
  int two[2] = {0x1234, -1};
  storerecord_file(two, "s.bin", 3, 1);  // bytes 6-11 of a new file
  EXPECT_TRUE(log.contains("storerecord: array has only 2 elements, record is 3 ints"));
  EXPECT_EQ(read_file("s.bin"), std::vector<uint8_t>({0, 0, 0, 0, 0, 0, 0x34, 0x12, 0xFF, 0xFF, 0, 0}));

  int one[1] = {0x10041};  // only the low 16 bits are stored
  storerecord_file(one, "s.bin", 1, 0);
  EXPECT_EQ(read_file("s.bin"), std::vector<uint8_t>({0x41, 0, 0, 0, 0, 0, 0x34, 0x12, 0xFF, 0xFF, 0, 0}));

  {
    FileHandle f("s.bin", FILE_READWRITE);
    ASSERT_TRUE(f.seek(11));
    storerecord(one, f, 1, -1);  // at the current position
  }
  EXPECT_EQ(read_file("s.bin")[10], 0x41);

  storerecord_file(one, "s.bin", 1, -1);
  EXPECT_TRUE(log.contains("storerecord_file: bad record -1"));
  EXPECT_EQ(read_file("s.bin")[0], 0x41);

  storerecord_file(one, "no_folder/s.bin", 1, 0);
  EXPECT_TRUE(log.contains("could not write record to no_folder/s.bin"));
}

TEST_F(Records, RecordBufferIntPath) {
  write_file("b.bin", {0x41, 0x42, 0xC3, 0x80, 0x7F});
  int a[4] = {9, 9, 9, 9};
  record_buffer_setup(a, 3, -1);
  record_buffer_load("b.bin", 0, 0);
  EXPECT_EQ(a[0], 0x4241);
  EXPECT_EQ(a[1], 0xC3);  // an odd record size ends with a lone low byte
  EXPECT_EQ(a[2], 9);
  record_buffer_load("b.bin", 1, 0);  // bytes 3-5: the last is past the end
  EXPECT_EQ(a[0], 0x7F80);
  EXPECT_EQ(a[1], 0);

  record_buffer_setup(a, 2, -1);
  record_buffer_load("b.bin", 1, 0);
  EXPECT_EQ(a[0], static_cast<int16_t>(0x80C3));  // sign-extended pair
  record_buffer_load("missing.bin", 0, 0);
  EXPECT_EQ(a[0], static_cast<int16_t>(0x80C3));  // nothing changes

  int b[2] = {0x4241, 0x0043};
  record_buffer_setup(b, 3, -1);
  record_buffer_store("out.bin", 1, 0);
  EXPECT_EQ(read_file("out.bin"), std::vector<uint8_t>({0, 0, 0, 0x41, 0x42, 0x43}));
  b[0] = 0x5A59;
  record_buffer_store("out.bin", 0, 0);  // the rest of the file is kept
  EXPECT_EQ(read_file("out.bin"), std::vector<uint8_t>({0x59, 0x5A, 0x43, 0x41, 0x42, 0x43}));
}

TEST_F(Records, RecordsStoredInOneStepMatchOneStoreEach) {
  // Three 3-byte records from an odd-sized buffer, at record 1 of a longer file
  // (its head and tail kept), and the buffer shorter than the records.
  int buf[4] = {0x0201, 0x0403, 0x0605, 0x0807};
  for (int count : {1, 3, 5}) {
    write_file("one.bin", counting_bytes(20));
    write_file("each.bin", counting_bytes(20));
    record_buffer_setup(buf, 3, -1);
    record_buffer_store_records("one.bin", 1, count);
    // Record r is the buffer's bytes 3r to 3r + 2 (bytes 1 to 8, zeros after).
    for (int r = 0; r < count; ++r) {
      int part[2] = {};
      for (int k = 0; k < 3; ++k) {
        int b = 3 * r + k;
        part[k / 2] |= (b < 8 ? b + 1 : 0) << (8 * (k % 2));
      }
      record_buffer_setup(part, 3, -1);
      record_buffer_store("each.bin", 1 + r, 0);
    }
    EXPECT_EQ(read_file("one.bin"), read_file("each.bin")) << count;
  }
  record_buffer_setup(buf, 2, -1);
  record_buffer_store_records("new.bin", 2, 2);  // a missing file is made, zeros before
  EXPECT_EQ(read_file("new.bin"), std::vector<uint8_t>({0, 0, 0, 0, 1, 2, 3, 4}));
}

TEST_F(Records, RecordBufferRefusesBadInputAndStaysInsideTheBuffer) {
  write_file("b.bin", counting_bytes(16));
  write_file("keep.bin", {1, 2, 3, 4});
  int a[4] = {9, 9, 9, 9};
  LogCapture log;

  record_buffer_setup(std::span<int>(a, 2), 8, -1);  // an 8-byte record, a 4-byte buffer
  record_buffer_load("b.bin", 1, 0);
  EXPECT_EQ(std::vector<int>(a, a + 4), std::vector<int>({0x0908, 0x0B0A, 9, 9}));
  EXPECT_TRUE(log.contains("record_buffer_load: record of 8 bytes will not fit in 2 element buffer"));
  record_buffer_store("keep.bin", 0, 0);  // bytes past the buffer are zeros
  EXPECT_EQ(read_file("keep.bin"), std::vector<uint8_t>({8, 9, 10, 11, 0, 0, 0, 0}));

  record_buffer_load("b.bin", -1, 0);  // -1 must not read the current position
  EXPECT_TRUE(log.contains("record_buffer_load: bad record -1"));
  record_buffer_store("keep.bin", -1, 0);
  EXPECT_TRUE(log.contains("record_buffer_store: bad record -1"));
  EXPECT_EQ(read_file("keep.bin")[0], 8);

  for (int size : {0, -6}) {
    log.clear();
    record_buffer_setup(a, size, -1);
    EXPECT_TRUE(log.contains("record_buffer_setup: bad record size"));
    record_buffer_load("b.bin", 1, 0);
    record_buffer_store("keep.bin", 1, 0);
    EXPECT_TRUE(log.contains("record_buffer_load: bad record size 0"));
    EXPECT_TRUE(log.contains("record_buffer_store: bad record size 0"));
  }
  EXPECT_EQ(a[0], 0x0908);
  EXPECT_EQ(read_file("keep.bin").size(), 8u);
}
