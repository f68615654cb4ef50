#include "gfx/draw.h"

#include <gtest/gtest.h>

#include "gfx/frame.h"
#include "gfx/pages.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

using Rows = std::vector<std::string>;

// A frame from rows of digits.
Frame* from_rows(const Rows& rows) {
  Frame* f = frame_create(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (int y = 0; y < f->h; ++y)
    for (int x = 0; x < f->w; ++x) f->image[y * f->pitch + x] = static_cast<uint8_t>(rows[y][x] - '0');
  return f;
}

class Draw : public ::testing::Test {
 protected:
  TestGraphics graphics;
  Frame* t = frame_create(6, 4);
  ~Draw() override { frame_release(t); }
};

TEST_F(Draw, RectanglesClipAndTurnNegativeSizesRound) {
  rectangle(4, 1, -3, 2, 5, t);  // columns 2 to 4
  rectangle(-2, 3, 4, 9, 1, t);  // clipped at the left and bottom
  rectangle(9, 0, 3, 3, 7, t);   // wholly outside
  EXPECT_EQ(frame_rows(t), (Rows{"000000", "005550", "005550", "110000"}));
}

TEST_F(Draw, RectangleWidthMinusTenEndsAtX) {
  rectangle_page(50, 0, -10, 1, 9, 0);
  const Frame* p = video_pages[0];
  EXPECT_EQ(readpixel_frame(p, 40, 0), 0);
  EXPECT_EQ(readpixel_frame(p, 41, 0), 9);
  EXPECT_EQ(readpixel_frame(p, 50, 0), 9);
  EXPECT_EQ(readpixel_frame(p, 51, 0), 0);
}

TEST_F(Draw, DrawboxLeavesOutClippedEdges) {
  drawbox(1, 0, 4, 3, 2, t);
  EXPECT_EQ(frame_rows(t), (Rows{"022220", "020020", "022220", "000000"}));
  frame_fill(t, 0);
  drawbox(-2, -2, 5, 5, 3, t);  // only the right column and the bottom row remain
  EXPECT_EQ(frame_rows(t), (Rows{"003000", "003000", "333000", "000000"}));
  frame_fill(t, 0);
  drawbox(0, 3, 3, 5, 4, t);  // one visible row: the top edge only
  EXPECT_EQ(frame_rows(t), (Rows{"000000", "000000", "000000", "444000"}));
}

TEST_F(Draw, CheckerIsAnchoredAtTheVisibleBottomLeft) {
  checker_rect(0, 0, 4, 2, 1, t);
  EXPECT_EQ(frame_rows(t), (Rows{"101000", "010100", "000000", "000000"}));
  frame_fill(t, 0);
  checker_rect(1, 1, 5, 9, 2, t);  // the visible bottom row is row 3
  EXPECT_EQ(frame_rows(t), (Rows{"000000", "002020", "020202", "002020"}));
}

TEST_F(Draw, ClipBelongsToOneFrame) {
  clip_set_page(10, 10, 20, 20, 2);
  rectangle_page(0, 0, 320, 200, 1, 3);  // another page: the clip becomes the whole of page 3
  EXPECT_EQ(readpixel_frame(video_pages[3], 0, 0), 1);
  EXPECT_EQ(clip_rect.page, 3);
  clip_set_page(10, 10, 20, 20, 2);
  rectangle_page(0, 0, 320, 200, 4, 2);
  rectangle_page(0, 0, 320, 200, 5, 2);  // twice on page 2: still narrowed
  EXPECT_EQ(readpixel_frame(video_pages[2], 9, 9), 0);
  EXPECT_EQ(readpixel_frame(video_pages[2], 10, 10), 5);
  EXPECT_EQ(readpixel_frame(video_pages[2], 21, 20), 0);
}

TEST_F(Draw, ClipClampsToTheFrame) {
  clip_set_frame(-3, -3, 99, 99, t);
  EXPECT_EQ(clip_rect.left, 0);
  EXPECT_EQ(clip_rect.right, 5);
  EXPECT_EQ(clip_rect.bottom, 3);
  clip_set_frame(7, 7, 99, 99, t);  // left and top may reach the size: nothing drawable
  EXPECT_EQ(clip_rect.left, 6);
  EXPECT_EQ(clip_rect.top, 4);
  rectangle(0, 0, 6, 4, 1, t);
  EXPECT_EQ(frame_rows(t)[0], "000000");
  clip_set_frame(0, 0, 9999, 9999, t);
  clip_shrink(2, 1, 3, 9, t);
  rectangle(0, 0, 6, 4, 1, t);
  EXPECT_EQ(frame_rows(t), (Rows{"000000", "001100", "001100", "001100"}));
}

TEST_F(Draw, BlitTransparencyMaskAndRemap) {
  Frame* s = from_rows({"102", "030"});
  frame_blit(s, nullptr, 1, 1, 1, true, t);  // value 0 is transparent without a mask
  frame_fill(s, 0);
  EXPECT_EQ(frame_rows(t), (Rows{"000000", "010200", "003000", "000000"}));
  // With a mask of all ones, value 0 is drawn too.
  Frame* m = frame_copy_new(s, false, true);
  std::fill(m->mask, m->mask + 6, 1);
  m->image[0] = 7;
  frame_blit(m, nullptr, 1, 1, 1, true, t);
  EXPECT_EQ(frame_rows(t)[1], "070000");
  EXPECT_EQ(frame_rows(t)[2], "000000");
  // A remap table maps every value, even ones above a 16-colour palette's range.
  RemapTable pal{};
  for (int i = 0; i < 256; ++i) pal[i] = static_cast<uint8_t>(i % 10);
  pal[200] = 8;
  Frame* hi = from_rows({"00"});
  hi->image[1] = 200;
  frame_blit(hi, &pal, 4, 3, 1, false, t);
  EXPECT_EQ(frame_rows(t)[3], "000008");
  frame_release(hi);
  frame_release(m);
  frame_release(s);
}

TEST_F(Draw, ScaledBlitIsClippedAtThePageEdge) {
  Frame* s = frame_create(16, 16);
  frame_fill(s, 6);
  frame_blit_page(s, nullptr, 300, 190, 2, false, 0);
  const Frame* p = video_pages[0];
  EXPECT_EQ(readpixel_frame(p, 299, 195), 0);
  EXPECT_EQ(readpixel_frame(p, 300, 190), 6);
  EXPECT_EQ(readpixel_frame(p, 319, 199), 6);
  EXPECT_EQ(readpixel_frame(p, 300, 189), 0);
  // Each source pixel is a scale by scale block.
  Frame* two = from_rows({"12"});
  frame_blit(two, nullptr, 0, 0, 3, false, t);
  EXPECT_EQ(frame_rows(t), (Rows{"111222", "111222", "111222", "000000"}));
  frame_release(two);
  frame_release(s);
}

TEST_F(Draw, BlitOfNothingIsLogged) {
  LogCapture log;
  frame_blit_page(nullptr, nullptr, 0, 0, 1, false, 0);
  rectangle(0, 0, 1, 1, 1, nullptr);
  drawbox(0, 0, 1, 1, 1, nullptr);
  rectangle_page(0, 0, 1, 1, 1, 99);
  EXPECT_TRUE(log.contains("trying to draw null frame"));
  EXPECT_TRUE(log.contains("rectangle null ptr"));
  EXPECT_TRUE(log.contains("drawbox null ptr"));
  EXPECT_TRUE(log.contains("rectangle_page: invalid page 99"));
}

TEST_F(Draw, PixelsReadInsideTheClipOnly) {
  putpixel(3, 4, 9, 1);
  EXPECT_EQ(readpixel(3, 4, 1), 9);
  LogCapture log;
  EXPECT_EQ(readpixel(320, 4, 1), 0);
  EXPECT_TRUE(log.contains("attempt to readpixel off-screen 320,4 on page 1"));
  putpixel(-1, 0, 9, 1);  // ignored
  EXPECT_EQ(readpixel_frame(video_pages[1], -1, 0), 0);
}

// Draws a line on a fresh 8 by 5 page and gives its rows.
Rows line_rows(int x1, int y1, int x2, int y2) {
  int p = page_new(8, 5);
  drawline(x1, y1, x2, y2, 1, p);
  Rows r = frame_rows(video_pages[p]);
  page_free(p);
  return r;
}

TEST_F(Draw, Lines) {
  struct Case { int x1, y1, x2, y2; Rows want; } cases[] = {
      {1, 1, 5, 1, {"00000000", "01111100", "00000000", "00000000", "00000000"}},
      {6, 4, 6, 2, {"00000000", "00000000", "00000010", "00000010", "00000010"}},
      {4, 0, 0, 4, {"00001000", "00010000", "00100000", "01000000", "10000000"}},
      {0, 0, 7, 2, {"11000000", "00111100", "00000011", "00000000", "00000000"}},
      {0, 4, 2, 0, {"00100000", "00100000", "01000000", "01000000", "10000000"}},
  };
  for (const auto& c : cases) EXPECT_EQ(line_rows(c.x1, c.y1, c.x2, c.y2), c.want) << c.x1 << "," << c.y1;
  LogCapture log;
  EXPECT_EQ(line_rows(0, 0, 8, 0), Rows(5, "00000000"));
  EXPECT_TRUE(log.contains("drawline: outside clipping"));
}

TEST_F(Draw, FloodFillStaysInItsAreaAndTheClip) {
  int p = page_new(6, 4);
  Frame* f = video_pages[p];
  Frame* shape = from_rows({"001000", "011010", "000110", "111000"});
  frame_blit(shape, nullptr, 0, 0, 1, false, f);
  clip_set_page(0, 0, 4, 3, p);
  flood_fill(0, 0, 2, p);
  EXPECT_EQ(frame_rows(f), (Rows{"221000", "211010", "222110", "111000"}));
  flood_fill(3, 0, 3, p);  // the area runs on past the clip's right edge
  EXPECT_EQ(frame_rows(f), (Rows{"221330", "211310", "222110", "111000"}));
  flood_fill(5, 0, 4, p);  // outside the clip: nothing
  flood_fill(0, 0, 2, p);  // already that colour: nothing
  EXPECT_EQ(frame_rows(f)[0], "221330");
  frame_release(shape);
  page_free(p);
}

TEST(Zoom, DoublesAndSmooths) {
  const uint8_t src[] = {1, 2, 3, 4};
  uint8_t dst[4 * 4];
  zoomblit8to8(src, dst, 2, 2, 4, 2, 0);
  const uint8_t want[] = {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4};
  EXPECT_EQ(std::vector<uint8_t>(dst, dst + 16), std::vector<uint8_t>(want, want + 16));
  // Smoothing rewrites odd rows: above-right equal to below-left wins first,
  // then above-left equal to below-right.
  auto row1 = [&](std::vector<uint8_t> img) {
    zoomblit8to8(img.data(), dst, 2, 2, 4, 2, 1);
    return std::vector<uint8_t>(dst + 4, dst + 8);
  };
  EXPECT_EQ(row1({5, 0, 0, 5}), (std::vector<uint8_t>{5, 0, 0, 0}));
  EXPECT_EQ(row1({0, 5, 5, 0}), (std::vector<uint8_t>{0, 5, 5, 5}));
  EXPECT_EQ(row1({1, 2, 3, 1}), (std::vector<uint8_t>{1, 1, 1, 2}));
  zoomblit8to8(src, dst, 2, 2, 4, 2, 1);  // no diagonal: unchanged
  EXPECT_EQ(std::vector<uint8_t>(dst, dst + 16), std::vector<uint8_t>(want, want + 16));
  // Zoom 1 keeps the target pitch.
  uint8_t wide[2 * 5] = {};
  zoomblit8to8(src, wide, 2, 2, 5, 1, 0);
  EXPECT_EQ(wide[5], 3);
  // 32-bit output through the colour table.
  uint32_t table[256] = {};
  table[1] = 0x111111, table[2] = 0x222222, table[3] = 0x333333, table[4] = 0x444444;
  uint32_t d32[6 * 6];
  zoomblit8to32(src, d32, 2, 2, 6, 3, 0, table);
  EXPECT_EQ(d32[0], 0x111111u);
  EXPECT_EQ(d32[5 * 6 + 5], 0x444444u);
  EXPECT_EQ(d32[2 * 6 + 3], 0x222222u);
}

}  // namespace
