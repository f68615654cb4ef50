#include <gtest/gtest.h>

#include "data/util.h"
#include "gfx/frame.h"
#include "platform/platform.h"
#include "tests/support/gfx/test_backend.h"

namespace {

using Rows = std::vector<std::string>;

// A w by h frame of all 5s, without a mask.
Frame* solid(int w, int h) {
  Frame* f = frame_create(w, h);
  frame_fill(f, 5);
  return f;
}

// The mask as rows of 0 and 1.
Rows mask_rows(const Frame* f) {
  Rows rows;
  for (int y = 0; y < f->h; ++y) {
    std::string r;
    for (int x = 0; x < f->w; ++x) r += f->mask[y * f->pitch + x] ? '1' : '0';
    rows.push_back(r);
  }
  return rows;
}

TEST(Dissolve, PastTheEndNothingIsVisible) {
  Frame* f = solid(4, 3);
  Frame* d = frame_dissolve_step(f, 10, 11, 2);
  EXPECT_EQ(d->mask, nullptr);
  EXPECT_EQ(frame_rows(d), Rows(3, "0000"));  // value 0 draws as transparent
  frame_release(d);
  frame_release(f);
}

TEST(Dissolve, ClearedPixelsByStyle) {
  Frame* f = solid(4, 3);
  struct Case { int length, tick, style; Rows mask; } cases[] = {
      {10, 0, 2, {"0111", "1111", "1111"}},   // diagonal: only 0,0 at tick 0
      {10, 5, 2, {"0000", "0000", "0001"}},   // n = 4: x + y up to 4
      {10, 10, 0, {"0000", "0000", "0000"}},  // scattered: all gone at the end
      {10, 0, 0, {"1111", "1111", "1111"}},
      {4, 2, 1, {"0101", "1010", "0101"}},    // checkerboard at half time: one half gone
      {3, 2, 3, {"0000", "0000", "1111"}},    // sinking by 2 rows
      {10, 3, 9, {"1111", "1111", "1111"}},   // unknown style: unchanged
  };
  for (const auto& c : cases) {
    Frame* d = frame_dissolve_step(f, c.length, c.tick, c.style);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(mask_rows(d), c.mask) << "style " << c.style << " tick " << c.tick;
    frame_release(d);
  }
  frame_release(f);
}

TEST(Dissolve, ScatteredPatternRepeatsAndSinkingMovesPixels) {
  Frame* f = solid(16, 8);
  Frame* a = frame_dissolve_step(f, 10, 5, 0);
  Frame* b = frame_dissolve_step(f, 10, 5, 0);
  EXPECT_EQ(mask_rows(a), mask_rows(b));
  EXPECT_NE(mask_rows(a), Rows(8, std::string(16, '1')));
  frame_release(a);
  frame_release(b);
  frame_release(f);

  Frame* g = frame_create(2, 3);
  g->image[0] = 1, g->image[1] = 2;  // top row 1 2, the rest 0
  Frame* s = frame_dissolve_step(g, 3, 1, 3);
  EXPECT_EQ(frame_rows(s)[1], "12");
  EXPECT_EQ(mask_rows(s), (Rows{"00", "11", "00"}));
  frame_release(s);
  frame_release(g);
}

// The scattered pattern of a frame (drawn from seed 1) is the same whatever
// size was dissolved before it, larger or smaller.
TEST(Dissolve, ScatteredPatternKeepsAfterOtherSizes) {
  Frame* small = solid(12, 5);
  Frame* large = solid(40, 30);
  auto pattern = [](Frame* f) {
    Frame* d = frame_dissolve_step(f, 10, 4, 0);
    Rows rows = mask_rows(d);
    frame_release(d);
    return rows;
  };
  const Rows small_at_4 = {"111110011001", "100111101111", "011101100111", "100111011001", "100110011011"};
  EXPECT_EQ(pattern(small), small_at_4);
  Rows first_large = pattern(large);
  EXPECT_EQ(pattern(small), small_at_4);
  EXPECT_EQ(pattern(large), first_large);
  frame_release(small);
  frame_release(large);
}

// The scattered dissolve leaves the generator seeded from the clock: with the
// clock fixed, the draws after it are the same whatever came before.
TEST(Dissolve, DrawsAfterAScatteredStepFollowTheClock) {
  plat_set_wall_clock([] { return 99.25; });
  Frame* f = solid(16, 8);
  double after[2];
  for (int run = 0; run < 2; ++run) {
    random_seed(run + 3.0);
    Frame* d = frame_dissolve_step(f, 10, 5, 0);
    after[run] = random_unit();
    frame_release(d);
  }
  EXPECT_EQ(after[0], after[1]);
  frame_release(f);
  plat_set_wall_clock(nullptr);
}

TEST(Dissolve, StreakingCopiesTheEdgeRowUpward) {
  Frame* f = frame_create(2, 4);
  f->image[2] = 3;  // row 1: 3 0
  f->image[4] = 4, f->image[5] = 6;
  Frame* d = frame_dissolve_step(f, 10, 0, 7);  // n = 1
  EXPECT_EQ(frame_rows(d)[0], "30");
  EXPECT_EQ(mask_rows(d)[0], "10");
  frame_release(d);
  frame_release(f);
}

TEST(Dissolve, EveryStyleKeepsTheFrameSize) {
  Frame* f = solid(7, 5);
  for (int style = 0; style <= 7; ++style)
    for (int tick : {-3, 0, 4, 9, 10}) {
      Frame* d = frame_dissolve_step(f, 10, tick, style);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->w, 7);
      EXPECT_EQ(d->h, 5);
      frame_release(d);
    }
  Frame* z = frame_dissolve_step(f, 0, 0, 1);
  EXPECT_EQ(frame_rows(z)[0], "0000000");
  frame_release(z);
  frame_release(f);
}

}  // namespace
