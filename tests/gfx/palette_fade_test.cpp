/*
 * Runs palette fades against a test backend that records the palettes sent to the screen.
 * master_palette_set marks a palette to be sent, and the fade that follows sends it first and then
 * 32 steps, each moving a colour channel by at most 8. The real sleep is swapped for a counter, so
 * the tests are quick and can count the steps. Recorded palettes are flat bytes, four to a colour:
 * blue, green, red, spare.
 */
#include <gtest/gtest.h>

#include "gfx/palette.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

int sleeps = 0;
// Stands in for the sleep between steps and also checks that each wait is 15 ms.
void count_sleep(int ms) {
  EXPECT_EQ(ms, 15);
  ++sleeps;
}

// The counter and the sleep hook are globals, so the constructor resets one and installs the
// other, and the destructor takes the hook out again for later tests.
class Fades : public ::testing::Test {
 protected:
  TestGraphics graphics;
  Fades() {
    sleeps = 0;
    set_fade_sleep(count_sleep);
  }
  ~Fades() override { set_fade_sleep(nullptr); }
};

void fill(RGBcolor* p, int r, int g, int b, int spare) {
  for (int i = 0; i < 256; ++i)
    p[i] = RGBcolor{static_cast<unsigned char>(b), static_cast<unsigned char>(g), static_cast<unsigned char>(r),
                    static_cast<unsigned char>(spare)};
}

TEST_F(Fades, ToBlackFromWhiteStepsByEight) {
  RGBcolor white[256];
  fill(white, 255, 255, 255, 77);
  master_palette_set(white);
  fade_to_colour(0, 0, 0);
  // The set palette is sent first, then 32 steps.
  ASSERT_EQ(test_backend.palettes.size(), 33u);
  EXPECT_EQ(test_backend.palettes[0][2], 255);
  // The first step takes 8 from 255. Step 31 has reached 255 - 248 = 7, and step 32 closes that
  // remainder to exactly 0 instead of going below it.
  EXPECT_EQ(test_backend.palettes[1][2], 247);
  EXPECT_EQ(test_backend.palettes[31][0], 7);  // step 31
  EXPECT_EQ(test_backend.palettes[32][1], 0);  // step 32
  EXPECT_EQ(test_backend.palettes[32][3], 77);  // the spare byte is left alone
  EXPECT_EQ(sleeps, 32);
  EXPECT_FALSE(palette_dirty);
  EXPECT_EQ(palette_upload[200].r, 0);
}

TEST_F(Fades, ToAPaletteStartsFromTheOneJustSet) {
  RGBcolor start[256], target[256];
  fill(start, 100, 0, 50, 0);
  fill(target, 103, 200, 0, 0);
  // One entry differs from the rest so that a falling red channel is tested beside a rising one:
  // entry 9 goes from 100 to 92 in the first step.
  target[9].r = 0;
  master_palette_set(start);
  fade_to_palette(target);
  ASSERT_EQ(test_backend.palettes.size(), 33u);
  const auto& first = test_backend.palettes[1];
  EXPECT_EQ(first[2], 103);  // a difference under 8 is closed at once
  EXPECT_EQ(first[1], 8);
  EXPECT_EQ(first[0], 42);
  EXPECT_EQ(first[9 * 4 + 2], 92);
  const auto& last = test_backend.palettes[32];
  EXPECT_EQ(last[1], 200);
  EXPECT_EQ(last[9 * 4 + 2], 0);
}

// Equal palettes do not end the fade early, so its length does not depend on the colours: 32 waits
// of 15 ms.
TEST_F(Fades, AFadeToTheShownPaletteStillTakesAllSteps) {
  RGBcolor p[256];
  fill(p, 1, 2, 3, 0);
  master_palette_set(p);
  fade_to_palette(p);
  EXPECT_EQ(test_backend.palettes.size(), 33u);
  EXPECT_EQ(sleeps, 32);
}

TEST(DefaultPalette, HasItsKnownEntries) {
  RGBcolor p[256];
  load_default_master_palette(p);
  struct Case { int i; unsigned rgb; } cases[] = {
      {0, 0x000000}, {1, 0x232222}, {12, 0xEAD694}, {13, 0xFDBC3B}, {15, 0xFA7D53}, {16, 0x0D0F0D},
      {32, 0x1F221E}, {128, 0x898CA0}, {208, 0xE6E0E8}, {240, 0xFFFFFF}, {241, 0x000000}, {247, 0x076DFF},
      {255, 0xEEF9FF},
  };
  for (const auto& c : cases) {
    unsigned got = (p[c.i].r << 16) | (p[c.i].g << 8) | p[c.i].b;
    EXPECT_EQ(got, c.rgb) << "entry " << c.i;
  }
}

TEST(DefaultPalette, ConversionFromSixBits) {
  // These values fit 4v + 3 with zero kept at zero, so full intensity reaches 255 and black stays
  // black.
  EXPECT_EQ(convert_palette_6bit(63), 255);
  EXPECT_EQ(convert_palette_6bit(1), 7);
  EXPECT_EQ(convert_palette_6bit(0), 0);
}

}  // namespace
