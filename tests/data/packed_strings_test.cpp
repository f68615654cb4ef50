/*
 * Checks strings kept in integer arrays in four layouts: one character per element, two bytes per
 * element, raw bytes after a 16-bit length, and counted bytes in 32-bit ints. Tables of cases run
 * through the readers, while the writers are mostly compared with the whole array, so that a
 * touched neighbour shows up. Fields that leave the array and broken backslash codes are also
 * checked through the logged lines, for which a LogCapture has to exist before the call. The other
 * tests cover bits read as booleans, durations, escape codes and the scroll position of a list.
 */
#include "data/packed_strings.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

// k is the index of the length element, and the characters start at k + 1 + skip. The packed
// reader takes no skip, so its table leaves that at 0.
struct ReadCase {
  const char* name;
  std::vector<int> words;
  int k, maxlen, skip;
  std::string want;
};

TEST(PackedStrings, CharStringReadsClampAndSkip) {
  // The length counts elements, not characters: in the last case four elements are read, -1 and
  // 256 are dropped, and two characters remain.
  const std::vector<ReadCase> cases = {
      {"plain", {3, 'a', 'b', 'c', 'd'}, 0, 10, 0, "abc"},
      {"length above capacity", {9, 'a', 'b', 'c', 'd'}, 0, 2, 0, "ab"},
      {"negative length", {-4, 'a'}, 0, 5, 0, ""},
      {"skip one element", {2, 99, 'h', 'i'}, 0, 5, 1, "hi"},
      {"length at k", {7, 7, 2, 'o', 'k'}, 2, 5, 0, "ok"},
      {"values outside a byte left out", {4, 'a', -1, 256, 'b'}, 0, 8, 0, "ab"},
  };
  for (const auto& c : cases) EXPECT_EQ(read_char_string(c.words, c.k, c.maxlen, c.skip), c.want) << c.name;
}

TEST(PackedStrings, PackedStringReadsLowByteFirstAndClamp) {
  const std::vector<ReadCase> cases = {
      // Length 5 takes three elements and drops the last high byte.
      {"odd length", {5, 'a' | 'b' << 8, 'c' | 'd' << 8, 'e' | 'Z' << 8, 'Q'}, 0, 38, 0, "abcde"},
      {"sign-extended word", {2, static_cast<int16_t>(0xE9C8)}, 0, 38, 0, "\xC8\xE9"},
      {"negative length", {-1, 'a'}, 0, 38, 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(read_packed_string(c.words, c.k, c.maxlen), c.want) << c.name;

  // The field really holds 50 bytes in its 25 elements, so a size of 38 can come only from maxlen
  // and not from the end of the array.
  std::vector<int> long_field(1 + 25, 'x' | 'y' << 8);
  long_field[0] = 50;
  EXPECT_EQ(read_packed_string(long_field, 0, 38).size(), 38u);
}

TEST(PackedStrings, FieldsPastTheArrayAreCutAndLogged) {
  LogCapture log;
  const std::vector<int> chars = {30, 'a', 'b'};
  EXPECT_EQ(read_char_string(chars, 0, 30, 0), "ab");
  const std::vector<int> packed = {30, 'a' | 'b' << 8};
  EXPECT_EQ(read_packed_string(packed, 0, 30), "ab");
  // Index 3 is one past the last element and -1 is before the first. Neither has a length to read,
  // so the result is empty instead of a cut field.
  EXPECT_EQ(read_char_string(chars, 3, 30, 0), "");
  EXPECT_EQ(read_char_string(chars, -1, 30, 0), "");
  EXPECT_TRUE(log.contains("read_char_string: field runs past the array"));
  EXPECT_TRUE(log.contains("read_packed_string: field runs past the array"));
  EXPECT_TRUE(log.contains("read_char_string: length element -1 outside"));

  std::vector<int> small(3, 7);
  // The stored length stays 5 although only two characters fit behind it, so the length element
  // alone does not tell how much text the array holds.
  write_char_string("hello", small, 0, 10, 0);
  EXPECT_EQ(small, (std::vector<int>{5, 'h', 'e'}));
}

TEST(PackedStrings, Writes) {
  std::vector<int> words(12, 77);
  write_char_string("hello world", words, 1, 5, 1);
  EXPECT_EQ(words, (std::vector<int>{77, 5, 77, 'h', 'e', 'l', 'l', 'o', 77, 77, 77, 77}));
  // With skip 0 the field is elements 2 to 6: two characters, then zeros up to maxlen. Element 7
  // lies past it and keeps the 'o' of the first write.
  write_char_string("ab", words, 1, 5, 0);
  EXPECT_EQ(words, (std::vector<int>{77, 2, 'a', 'b', 0, 0, 0, 'o', 77, 77, 77, 77}));

  // An odd capacity grows to even with the caller; bytes 0..255 pack to 0..65535.
  std::vector<int> packed(10, -1);
  int maxlen = 15;
  // The 20 characters are cut to the grown 16, which fill elements 1 to 8. The first pair is 0xFE
  // << 8 | 0xFF = 0xFEFF, stored as a positive number and not sign-extended.
  write_packed_string(std::string(20, 'z').replace(0, 2, "\xFF\xFE"), packed, 0, maxlen);
  EXPECT_EQ(maxlen, 16);
  EXPECT_EQ(packed[0], 16);
  EXPECT_EQ(packed[1], 0xFEFF);
  EXPECT_EQ(packed[8], 'z' | 'z' << 8);
  EXPECT_EQ(packed[9], -1);  // past the field
  maxlen = 6;
  write_packed_string("abc", packed, 0, maxlen);
  EXPECT_EQ(packed, (std::vector<int>{3, 'a' | 'b' << 8, 'c', 0, 'z' | 'z' << 8, 'z' | 'z' << 8, 'z' | 'z' << 8,
                                      'z' | 'z' << 8, 'z' | 'z' << 8, -1}));
  EXPECT_EQ(read_packed_string(packed, 0, maxlen), "abc");
}

TEST(PackedStrings, ShortStringsAreRawBytesAfterALength) {
  std::vector<int16_t> a(5, 0x5555);
  // Three bytes take two elements, and the high byte of the second is cleared, not left at 0x55.
  write_short_string("abc", a, 1, 3);
  EXPECT_EQ(a, (std::vector<int16_t>{0x5555, 3, 'a' | 'b' << 8, 'c', 0x5555}));
  EXPECT_EQ(read_short_string(a, 1, 3), "abc");
  EXPECT_EQ(read_short_string(a, 1, 2), "ab");
  const std::vector<int16_t> hi = {2, static_cast<int16_t>(0xE9C8)};
  EXPECT_EQ(read_short_string(hi, 0, 10), "\xC8\xE9");
}

TEST(PackedStrings, CountedStringsAndTheirBadCounts) {
  // Four bytes go in each int, lowest first. The count of 6 ends at 'f', so the 'g' is not read.
  const std::vector<int> a = {6, 'a' | 'b' << 8 | 'c' << 16 | 'd' << 24, 'e' | 'f' << 8 | 'g' << 16};
  EXPECT_EQ(read_counted_string(a), "abcdef");
  const std::vector<int> b = {0, 3, 'x' | 'y' << 8 | 'z' << 16};
  EXPECT_EQ(read_counted_string_at(b, 1), "xyz");
  LogCapture log;
  EXPECT_EQ(read_counted_string(std::vector<int>{-3, 'a'}), "");
  // The count is cut to the one int that follows, and its two zero bytes stay in the string, hence
  // the explicit length of 4.
  EXPECT_EQ(read_counted_string(std::vector<int>{1000000, 'a' | 'b' << 8}), std::string("ab\0\0", 4));
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(PackedStrings, BitsAsBooleans) {
  const std::vector<int> bits = {0, 1 << 3};
  // Each element supplies 16 bits, so bit 19 is bit 3 of element 1 (19 = 16 + 3). The next line
  // reaches the same bit by starting at element 1. A set bit reads as -1, not 1.
  EXPECT_EQ(read_bit_bool(bits, 19, 0), -1);
  EXPECT_EQ(read_bit_bool(bits, 3, 1), -1);
  EXPECT_EQ(read_bit_flag(bits, 1, 4), 0);
}

TEST(PackedStrings, FormatDuration) {
  struct Case {
    int s;
    const char* format;
    const char* want;
  };
  // %m gives all the minutes, 62 for 3725 seconds, where %M gives those left over from the hours,
  // 02. Hours do not wrap at 24, and an unknown code such as %x vanishes together with its letter.
  const Case cases[] = {
      {3725, "%H:%M:%S", "01:02:05"}, {59, "%m %s", "0 59"},       {5, "100%%", "100%"},
      {3725, "%h/%m", "1/62"},        {59, "a%xb%", "ab"},          {61, " %m: %S", " 1: 01"},
      {3600 * 75, "%H", "75"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_duration(c.s, c.format), c.want) << c.format;
}

TEST(PackedStrings, BackslashCodes) {
  struct Case {
    const char* in;
    std::string want;
    const char* log;  // a part of the one line logged, or nullptr
  };
  // A numeric code is three decimal digits: \065 is 65, an 'A'. \3 starts no code, so both
  // characters stay and nothing is logged. A code that is cut off or above 255 is dropped and
  // logged; after the bad \0x reading goes on with the 5.
  const Case cases[] = {
      {"a\\065b", "aAb", nullptr},
      {"a\\n", "a\n", nullptr},
      {"\\\\\\r\\t", "\\\r\t", nullptr},
      {"a\\3", "a\\3", nullptr},
      {"a\\", "a", "exited while parsing a backslash code (mode=1)"},
      {"a\\06", "a", "(mode=2)"},
      {"a\\0x5", "a5", "Bogus backslash ascii code in string \"a\\0x5\""},
      {"\\299", "", "Bogus backslash ascii code"},
  };
  for (const auto& c : cases) {
    LogCapture log;
    EXPECT_EQ(decode_backslash_codes(c.in), c.want) << c.in;
    if (c.log) EXPECT_TRUE(log.contains(c.log)) << c.in;
    else EXPECT_TRUE(log.lines().empty()) << c.in;
  }
  const std::string all = std::string("a\\b\n\r\t\x01\xFF", 8);
  // Unprintable bytes become three decimal digits, 0xFF turning into \255, which is the form the
  // decoder takes back.
  EXPECT_EQ(escape_string(all), "a\\\\b\\n\\r\\t\\001\\255");
  EXPECT_EQ(decode_backslash_codes(escape_string(all)), all);
}

TEST(PackedStrings, ClampListTop) {
  struct List {
    int cursor = 0, top = 0, size = 0;
  } s;  // any list state with these three, as a menu's
  s.size = 5;
  s.top = 10;
  s.cursor = 4;
  // The calls share one state, each starting from the top the last one left: 10 drops to the
  // cursor at 4, then moves to 9 for a cursor at 10, and a cursor at 9, right on the top, moves
  // nothing.
  clamp_list_top(s);
  EXPECT_EQ(s.top, 4);
  s.cursor = 10;
  clamp_list_top(s);
  EXPECT_EQ(s.top, 9);
  s.cursor = 9;
  clamp_list_top(s);
  EXPECT_EQ(s.top, 9);
}
