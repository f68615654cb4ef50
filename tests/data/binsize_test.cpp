/*
 * Checks the record sizes in "binsize.bin", one 16-bit word per kind, and the fix flags in the
 * single word of "fixbits.bin". Size reads fall back to a default where the file is missing, too
 * short or damaged, and writes extend a short file with zeros. Two tests hold faster ways,
 * recording all kinds at once and keeping sizes in memory, against plain access kind by kind. The
 * last test covers fill_int_array.
 */
#include <cstdio>
#include <vector>

#include "data/binsize.h"
#include "data/game_paths.h"
#include "platform/platform.h"
#include "tests/support/test_support.h"

namespace {

class Binsize : public TempDirTest {
 protected:
  void SetUp() override { working_folder = dir.path(); }
  void TearDown() override { working_folder.clear(); }
};

TEST_F(Binsize, DefaultsWithoutTheFile) {
  // The two numbers are independent: binsize_words(8) is 206 here with the default of 400 bytes,
  // and also 206 in the next test with 412 recorded. Kinds 9 and -1 lie outside the table and give
  // 0 for both.
  struct {
    int kind, size, words;
  } cases[] = {{8, 400, 206}, {4, 40, 32}, {1, 64, 42}, {0, 0, 81}, {7, 0, 63}, {9, 0, 0}, {-1, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(getbinsize(c.kind), c.size) << c.kind;
    EXPECT_EQ(binsize_words(c.kind), c.words) << c.kind;
  }
}

TEST_F(Binsize, RecordedSizesAndDamagedOnes) {
  // Ten bytes: kinds 0..4; kind 4 is 64, kind 8 is past the end.
  write_file("binsize.bin", {162, 0, 0xFF, 0xFF, 0, 0, 34, 0, 64, 0});
  EXPECT_EQ(getbinsize(0), 162);
  EXPECT_EQ(getbinsize(4), 64);
  EXPECT_EQ(getbinsize(5), 0);
  EXPECT_EQ(getbinsize(8), 400);
  // A recorded -1 or 0 would be divided by: the default holds instead.
  EXPECT_EQ(getbinsize(1), 64);
  EXPECT_EQ(getbinsize(2), 0);
  write_words_file("binsize.bin", {0, 0, 0, 0, 0, 0, 0, 0, 412});
  EXPECT_EQ(binsize_words(8), 206);
}

TEST_F(Binsize, SetbinsizeExtendsWithZeros) {
  write_file("binsize.bin", {1, 2, 3, 4});
  // Kind 6 sits at bytes 12 and 13, so bytes 4 to 11 are filled with zeros.
  setbinsize(6, 64);
  std::vector<uint8_t> expect = {1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0x00};
  EXPECT_EQ(read_file("binsize.bin"), expect);
  EXPECT_EQ(getbinsize(6), 64);
  // Only the low 16 bits fit: 0x12345 is stored as 0x2345, low byte first.
  setbinsize(0, 0x12345);
  EXPECT_EQ(read_file("binsize.bin")[0], 0x45);
  EXPECT_EQ(read_file("binsize.bin")[1], 0x23);
}

TEST_F(Binsize, RecordingEveryKindInOneStepMatchesOneKindAtATime) {
  // Missing, cut inside a word, damaged sizes, and longer than the kinds (kept).
  const std::vector<std::vector<uint8_t>> files = {
      {}, {162, 0, 9}, {0xFF, 0xFF, 0, 0, 2, 0, 0, 0x80}, std::vector<uint8_t>(24, 7)};
  // The round past the last entry runs with no file at all, which is why the file is removed after
  // each pass.
  for (size_t i = 0; i <= files.size(); ++i) {
    std::vector<uint8_t> one, each;
    for (bool at_once : {true, false}) {
      if (i < files.size()) write_file("binsize.bin", files[i]);
      if (at_once) {
        binsize_record_all();
      } else {
        for (int k = 0; k < BINSIZE_KINDS; ++k) setbinsize(k, getbinsize(k));
      }
      (at_once ? one : each) = read_file("binsize.bin");
      std::remove("binsize.bin");
    }
    EXPECT_EQ(one, each) << i;
    // Nine kinds of two bytes make 18; the 24-byte file keeps its length.
    EXPECT_EQ(one.size(), i < files.size() ? std::max<size_t>(18, files[i].size()) : 18) << i;
  }
}

// Kept sizes answer as the file would after every write through setbinsize and
// binsize_record_all: short files extended with zeros, kinds past the kept
// ones, a file made by the first write, and another folder's file.
TEST_F(Binsize, KeptSizesAnswerAsTheFileDoesAfterEachWrite) {
  ASSERT_EQ(plat_makedir(dir.file("other")), 0);
  const std::vector<std::vector<uint8_t>> files = {{}, {162, 0, 9}, {0xFF, 0xFF, 0, 0, 2}, std::vector<uint8_t>(24, 7)};
  enum Op { SET0, SET6, SET8, SET12, RECORD_ALL, OTHER_FOLDER };
  const Op ops[] = {SET6, SET0, SET12, RECORD_ALL, SET8, OTHER_FOLDER, SET6, RECORD_ALL};
  for (size_t i = 0; i < files.size(); ++i) {
    // Index 0 is the run straight from the file, index 1 the one with kept sizes; seen collects
    // the sizes read before each step and after the last.
    std::vector<int> seen[2];
    std::vector<uint8_t> left[2];
    for (int keep = 0; keep < 2; ++keep) {
      working_folder = dir.path();
      std::remove("binsize.bin");
      if (!files[i].empty()) write_file("binsize.bin", files[i]);
      write_file("other/binsize.bin", {30, 0});
      // Starts once the files are in place, because write_file goes past setbinsize, whose writes
      // the kept sizes follow.
      binsize_keep(keep == 1);
      for (Op op : ops) {
        for (int k = 0; k <= BINSIZE_KINDS + 1; ++k) seen[keep].push_back(getbinsize(k));
        switch (op) {
          case SET0: setbinsize(0, 100); break;
          case SET6: setbinsize(6, 0x1234); break;
          case SET8: setbinsize(8, -5); break;
          case SET12: setbinsize(12, 70); break;
          case RECORD_ALL: binsize_record_all(); break;
          case OTHER_FOLDER: working_folder = dir.file("other"); break;
        }
      }
      for (int k = 0; k <= BINSIZE_KINDS + 1; ++k) seen[keep].push_back(getbinsize(k));
      binsize_keep(false);
      left[keep] = read_file("binsize.bin");
      for (uint8_t b : read_file("other/binsize.bin")) left[keep].push_back(b);
    }
    EXPECT_EQ(seen[1], seen[0]) << i;
    EXPECT_EQ(left[1], left[0]) << i;
  }
}

TEST_F(Binsize, FixBits) {
  EXPECT_EQ(getfixbit(3), 0);
  // Fix n is bit n of the word: 3 gives 0x08 in the first byte, 15 gives 0x80 in the second. A
  // non-zero value such as -1 sets the bit, which reads back as 1.
  setfixbit(3, -1);
  EXPECT_EQ(read_file("fixbits.bin"), (std::vector<uint8_t>{0x08, 0x00}));
  EXPECT_EQ(getfixbit(3), 1);
  EXPECT_EQ(getfixbit(2), 0);
  setfixbit(15, 1);
  EXPECT_EQ(read_file("fixbits.bin"), (std::vector<uint8_t>{0x08, 0x80}));
  setfixbit(3, 0);
  EXPECT_EQ(read_file("fixbits.bin"), (std::vector<uint8_t>{0x00, 0x80}));
  // Fixes 16 and up have no place in the one-word file.
  setfixbit(20, 1);
  EXPECT_EQ(read_file("fixbits.bin").size(), 2u);
  EXPECT_EQ(getfixbit(20), 0);
}

TEST(FillIntArray, LastAndWholeArray) {
  std::vector<int> a(5, 1);
  // The second argument is the last index filled, not a count: 1 fills elements 0 and 1. Both -1
  // and an index past the end mean the whole array.
  fill_int_array(a, -1, 7);
  EXPECT_EQ(a, (std::vector<int>{7, 7, 7, 7, 7}));
  fill_int_array(a, 1, 0);
  EXPECT_EQ(a, (std::vector<int>{0, 0, 7, 7, 7}));
  fill_int_array(a, 99, 2);
  EXPECT_EQ(a, (std::vector<int>{2, 2, 2, 2, 2}));
}

}  // namespace
