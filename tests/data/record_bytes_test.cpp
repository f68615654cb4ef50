#include <gtest/gtest.h>

#include "data/records.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

TEST(RecordBytes, StringToIntsFollowsTheOddEvenRule) {
  int a[3] = {0x0041, 0x7777, 0x5555};
  string_to_ints("B\xC3" "D", a, 1);
  EXPECT_EQ(a[0], 0x4241);                        // low byte kept, code in bits 8-15
  EXPECT_EQ(a[1], static_cast<int16_t>(0x44C3));  // even byte replaced the element
  EXPECT_EQ(a[2], 0x5555);

  string_to_ints("\x80", a, 3);  // odd byte of 128 or more: the element turns negative
  EXPECT_EQ(a[1], -32573);       // 0x80C3 sign-extended
  string_to_ints("Z", a, 4);     // ending on an even byte leaves only the low byte
  EXPECT_EQ(a[2], 'Z');

  std::string text(4, '?');
  ints_to_string(a, 0, text);
  EXPECT_EQ(text, std::string("AB\xC3\x80"));
}

TEST(RecordBytes, RunsPastTheArrayAreCut) {
  LogCapture log;
  int a[2] = {0x4241, 0x4443};
  std::string text(6, '?');
  ints_to_string(a, 1, text);
  EXPECT_EQ(text, std::string("BCD\0\0\0", 6));
  EXPECT_TRUE(log.contains("ints_to_string"));

  int b[3] = {0, 0, 7};
  string_to_ints("wxyz", std::span<int>(b, 2), 2);  // the third element stays untouched
  EXPECT_EQ(b[1], 'x' << 8 | 'w');
  EXPECT_EQ(b[2], 7);
  string_to_ints("q", b, -1);
  EXPECT_EQ(b[0], 0);
  EXPECT_TRUE(log.contains("string_to_ints"));
}

TEST(RecordBytes, ConvertPictureBuffer) {
  int a[6] = {0x1234, 0xABCD, 9, 9, 9, 9};
  convert_picture_buffer(a, 4, 2);  // 2 elements of picture
  EXPECT_EQ(a[0], 4);
  EXPECT_EQ(a[1], 2);
  EXPECT_EQ(a[2], 0x3412);
  EXPECT_EQ(a[3], 0xCDAB);
  EXPECT_EQ(a[4], 9);
}
