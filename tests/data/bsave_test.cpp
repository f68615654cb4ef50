/*
 * Checks saving and loading of int arrays as 16-bit words behind a 7-byte header: the mark 0xFD,
 * four bytes whose values the loader accepts as they come, and the data length in bytes, low byte
 * first. The length may be odd, or larger than the array or the data present. Failures are read
 * from the captured log, with the fatal-error screen answered by a hook so that loadbsave returns.
 * The last two tests cover the 8 by 8 font that getdefaultfont writes into an int array.
 */
#include "data/bsave.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/debug_log.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

using Bytes = std::vector<uint8_t>;

namespace {

int go_on_key() { return 57; }

// The fatal-error screen answers "go on" so a bad file does not end the test.
class BsaveTest : public TempDirTest {
 protected:
  void SetUp() override { set_fatal_error_key_hook(go_on_key); }
  void TearDown() override {
    set_fatal_error_key_hook(nullptr);
    end_debug_log();
  }
  LogCapture log;
};

}  // namespace

TEST_F(BsaveTest, SaveWritesTheLayoutByteForByte) {
  // The length counts bytes: 5 takes two whole words and the low byte 0x45 of the third.
  int data[] = {0x4241, 0x4443, 0x0045};
  savebsave("five.bin", data, 5);
  EXPECT_EQ(read_file("five.bin"), (Bytes{0xFD, 0x99, 0x99, 0x00, 0x00, 0x05, 0x00, 0x41, 0x42, 0x43, 0x44, 0x45}));
  int two[] = {-1, 0x1234};
  savebsave("past.bin", two, 7);  // past the array: zero words, then the last element's low byte
  EXPECT_EQ(read_file("past.bin"), (Bytes{0xFD, 0x99, 0x99, 0, 0, 7, 0, 0xFF, 0xFF, 0x34, 0x12, 0, 0, 0x34}));
}

TEST_F(BsaveTest, LoadReadsEveryWrittenByte) {
  struct Case {
    const char* what;
    Bytes file;
    std::vector<int> want;  // the array after loading, from all 7s
  };
  // Elements left at 7 show how far a load writes. A length of 6 with three bytes of data gives
  // -32768, then 0xFF from the lone byte, then 0 for the missing word, and only the fourth element
  // stays 7. In the last case the length 0x8000 is taken as -32768.
  for (const Case& c : {
           Case{"odd length 5", {0xFD, 0x99, 0x99, 0, 0, 5, 0, 0x41, 0x42, 0x43, 0x44, 0x45}, {0x4241, 0x4443, 0x45, 7}},
           Case{"odd length 3, a byte after the data", {0xFD, 0, 0, 0, 0, 3, 0, 1, 2, 3, 0xEE}, {0x0201, 3, 7, 7}},
           Case{"signed words, data cut short", {0xFD, 0, 0, 0, 0, 6, 0, 0x00, 0x80, 0xFF}, {-32768, 0xFF, 0, 7}},
           Case{"more data than the array", {0xFD, 0, 0, 0, 0, 10, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0}, {1, 2, 3, 4}},
           Case{"negative length reads nothing", {0xFD, 0, 0, 0, 0, 0x00, 0x80, 1, 0}, {7, 7, 7, 7}},
       }) {
    SCOPED_TRACE(c.what);
    write_file("in.bin", c.file);
    std::vector<int> array(4, 7);
    loadbsave("in.bin", array, "bad in.bin");
    EXPECT_EQ(array, c.want);
  }
  EXPECT_FALSE(log.contains("fatal error"));
}

TEST_F(BsaveTest, SaveThenLoadRoundTrips) {
  std::vector<int> words = {0, 1, -1, 32767, -32768, 0x1234};
  savebsave("rt.bin", words, 12);
  std::vector<int> back(6, 99);
  loadbsave("rt.bin", back, "x");
  EXPECT_EQ(back, words);
}

TEST_F(BsaveTest, MissingFileOrBadMarkGoesToFatalError) {
  std::vector<int> array(2, 7);
  loadbsave("missing.bin", array, "font missing");
  EXPECT_TRUE(log.contains("fatal error:font missing"));
  EXPECT_EQ(array, (std::vector<int>{7, 7}));

  // Only the mark is wrong: the length of 2 still brings in one word, 5, and leaves the second
  // element alone.
  write_file("bad.bin", {0xFE, 0, 0, 0, 0, 2, 0, 5, 0});
  loadbsave("bad.bin", array, "font corrupt");
  EXPECT_TRUE(log.contains("fatal error:font corrupt"));
  EXPECT_EQ(array, (std::vector<int>{5, 7}));  // read anyway once the player goes on
}

TEST_F(BsaveTest, LoadsReadOnlyFiles) {
  if (geteuid() == 0) GTEST_SKIP() << "root can write any file";
  write_file("ro.bin", {0xFD, 0, 0, 0, 0, 2, 0, 9, 0});
  // An open that also asked for writing would fail on this mode and end in the fatal-error path.
  chmod("ro.bin", 0444);
  std::vector<int> array(1, 0);
  loadbsave("ro.bin", array, "ro");
  EXPECT_EQ(array[0], 9);
  EXPECT_FALSE(log.contains("fatal error"));
}

TEST_F(BsaveTest, AShortWriteIsReported) {
  // A file size limit cuts the write short, as a full disk would. In a child,
  // so the limit does not reach the other tests.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG instead of ending the process
    // Ten bytes leave room for the header and three of the 200 data bytes.
    rlimit limit{10, 10};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::vector<int> words(100, 0x1234);
    bool saved = savebsave("big.bin", words, 200);
    // A failed expectation in the child would be lost with its memory, so the result travels in
    // the exit status. _exit skips the exit handlers and stream flushing inherited from the
    // parent.
    _exit(!saved && log.contains("savebsave: could not write all of big.bin") ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the short write was not reported";

  int three[] = {1, 2, 3};
  EXPECT_TRUE(savebsave("ok.bin", three, 6));
  EXPECT_FALSE(savebsave("no_folder/x.bin", three, 6));
  EXPECT_TRUE(log.contains("savebsave: cannot write no_folder/x.bin"));
}

TEST(DefaultFont, LayoutBlanksAndGlyphOne) {
  // Elements the routine missed would stay -1 and fail the range check; 1024 is 256 glyphs of four
  // ints.
  std::vector<int> font(1024, -1);
  getdefaultfont(font);
  for (int w : font) {
    ASSERT_GE(w, 0);
    ASSERT_LE(w, 65535);
  }
  // Each int holds two columns, the even one in the low byte: column 3 of glyph 1 is the high byte
  // of font[5], which is 16. Within a column, bit 0 is the top row and bit 7 the bottom one.
  auto column = [&](int glyph, int c) { return (font[glyph * 4 + c / 2] >> (8 * (c % 2))) & 0xFF; };
  auto blank = [&](int glyph) {
    for (int c = 0; c < 8; ++c)
      if (column(glyph, c)) return false;
    return true;
  };
  const int glyph_one[8] = {0, 68, 40, 16, 40, 68, 0, 0};
  for (int c = 0; c < 8; ++c) EXPECT_EQ(column(1, c), glyph_one[c]) << c;

  for (int g = 0; g < 256; ++g) {
    bool should_be_blank = g == 0 || (g >= 11 && g <= 23) || (g >= 28 && g <= 32) || g == 127 ||
                           g == 168 || g == 171 || g >= 174;
    EXPECT_EQ(blank(g), should_be_blank) << "glyph " << g;
  }
  for (int g = 33; g <= 126; ++g) EXPECT_EQ(column(g, 7), 0) << "printable glyph " << g << " uses column 7";
  // Row 7 holds only descenders (and the comma's tail).
  for (int g = 33; g <= 126; ++g) {
    bool row7 = false;
    for (int c = 0; c < 8; ++c) row7 |= (column(g, c) & 0x80) != 0;
    EXPECT_EQ(row7, std::string(",gjpqy").find(static_cast<char>(g)) != std::string::npos) << "glyph " << g;
  }
}

TEST(DefaultFont, ShortArrayIsLeftAlone) {
  LogCapture log;
  std::vector<int> small(10, 3);
  getdefaultfont(small);
  EXPECT_EQ(small, std::vector<int>(10, 3));
  EXPECT_TRUE(log.contains("getdefaultfont"));
  end_debug_log();
}
