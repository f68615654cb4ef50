/*
 * Checks the screen fades and a set of small helpers for text position, inventory size, number
 * texts, file sizes and byte access to int arrays. The fades share the master palette and the
 * faded-in flag, so fade_out has to run before fade_in for the flag and colours to change visibly.
 * The helper tests stand alone and mostly probe the values on either side of a limit.
 */
#include "gfx/screen_fades.h"

#include <gtest/gtest.h>

#include <climits>

#include "data/general_data.h"
#include "gfx/palette.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

// Lets the 64 fade steps run without waiting.
void no_sleep(int) {}

TEST(ScreenFades, FadesSetTheFlagAndReachTheirTargets) {
  TestGraphics graphics;
  set_fade_sleep(no_sleep);
  // Written straight into the array, blue 10, green 20, red 30, without master_palette_set. No
  // palette is waiting to be sent, so the two fades record exactly 2 * 32 = 64 palettes.
  for (auto& c : master_palette) c = RGBcolor{10, 20, 30, 0};
  fade_out(255, 0, 0);
  EXPECT_EQ(screen_faded_in, 0);
  EXPECT_EQ(palette_upload[7].r, 255);
  fade_in();
  EXPECT_EQ(screen_faded_in, 1);
  EXPECT_EQ(palette_upload[7].r, 30);
  EXPECT_EQ(palette_upload[7].b, 10);
  EXPECT_EQ(test_backend.palettes.size(), 64u);
  set_fade_sleep(nullptr);
}

TEST(SmallHelpers, CenterTextX) {
  // A character is 8 wide, so five take 40 and start 20 left of the centre: 160 - 20 = 140. Near
  // the left edge 2 - 20 is raised to 0; near the right edge 318 - 20 = 298 is lowered to 319 - 40
  // = 279.
  EXPECT_EQ(center_text_x("abcde", 160), 140);
  EXPECT_EQ(center_text_x("abcde", 2), 0);
  EXPECT_EQ(center_text_x("abcde", 318), 279);
  EXPECT_EQ(center_text_x(std::string(41, 'x'), 160), 319 - 8 * 41);  // too long: the upper bound wins
}

TEST(SmallHelpers, LastInventorySlot) {
  int saved = gen[85];
  // Settings past the inventory's 600 slots (from saved games, the word editor) stop at its last.
  struct Case { int g, last; } cases[] = {{0, 599},   {1, 2},     {10, 11},     {11, 11},     {12, 14},
                                          {599, 599}, {600, 599}, {32767, 599}, {INT_MAX, 599}};
  // A setting is carried on to the last slot of its group of three: 10 and 11 give 11, 12 gives
  // 14. Zero means the full inventory.
  for (const auto& c : cases) {
    gen[85] = c.g;
    EXPECT_EQ(last_inventory_slot(), c.last) << c.g;
  }
  gen[85] = saved;
}

TEST(SmallHelpers, NumberTexts) {
  EXPECT_EQ(two_digit_number(7), "07");
  EXPECT_EQ(two_digit_number(42), "42");
  EXPECT_EQ(two_digit_number(123), "123");
  EXPECT_EQ(number_or_text(-1, "none"), "none");
  EXPECT_EQ(number_or_text(3, "none"), "3");
  EXPECT_EQ(list_entry_or_number(1, {"a", "b"}), "b");
  // An index equal to the list's size is already outside it, and the number itself is returned as
  // text.
  EXPECT_EQ(list_entry_or_number(2, {"a", "b"}), "2");
  EXPECT_EQ(list_entry_or_number(-1, {"a", "b"}), "-1");
}

class FileHelpers : public TempDirTest {};

TEST_F(FileHelpers, FileSizeTextAndDelete) {
  // 1024 is still shown in bytes. 1536 / 1024 gives 1.5 with one decimal, while 200000 / 1024 =
  // 195.3 is shown without any.
  struct Case { size_t bytes; const char* text; } cases[] = {
      {1000, "1000 B"}, {1024, "1024 B"}, {1536, "1.5 KB"}, {200000, "195 KB"}, {2 * 1048576, "2.0 MB"}};
  for (const auto& c : cases) {
    write_file("f.bin", std::vector<uint8_t>(c.bytes));
    EXPECT_EQ(file_size_text("f.bin"), c.text) << c.bytes;
  }
  delete_if_exists("f.bin");
  EXPECT_FALSE(file_present("f.bin"));
  EXPECT_EQ(file_size_text("f.bin"), "N/A");
  delete_if_exists("f.bin");  // nothing there: nothing happens
}

TEST(SmallHelpers, PeekAndPoke8bit) {
  int a[2] = {0x1234, 0};
  // Each int counts as two bytes, low byte first, so index 0 is 0x34 and index 1 is 0x12.
  EXPECT_EQ(peek8bit(a, 0), 0x34);
  EXPECT_EQ(peek8bit(a, 1), 0x12);
  LogCapture log;
  // Index 3 is the high byte of a[1]. 0x1AB is 427; the 256 is dropped with a warning and 0xAB is
  // stored, giving 0xAB00.
  poke8bit(a, 3, 0x1AB);
  EXPECT_TRUE(log.contains("Warning: 427 is not an 8-bit number. Discarding bits: 256"));
  EXPECT_EQ(a[1], 0xAB00);
  // Two ints give indices 0 to 3. A write at 4 is logged as out of range, and a read at 5 is
  // logged and returns 0.
  poke8bit(a, 4, 1);
  EXPECT_TRUE(log.contains("Dang rotten poke8bit(array(1),4,1) out of range"));
  EXPECT_EQ(peek8bit(a, 5), 0);
  EXPECT_TRUE(log.contains("Dang rotten peek8bit(array(1),5) out of range"));
}

}  // namespace
