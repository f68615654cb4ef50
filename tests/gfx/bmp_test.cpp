/*
 * Checks the BMP reader and writer against files built byte by byte and against the writer's own
 * output. hand_bmp assembles a file from its header fields, colours and raw pixel bytes, so a test
 * can state sizes, depths and row data that the writer would not produce. The loaded frame is then
 * compared pixel by pixel, with the stored bottom-up rows turned the right way round. Further
 * tests cover damaged headers, matching 24-bit colours to a palette, and the helpers that derive
 * palettes and colour tables from an image. Frames belong to the test, which releases them.
 */
#include "gfx/bmp.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "gfx/frame.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Appends v in n bytes, low byte first. Bytes past the fourth are 0, since shifting a 32-bit value
// by 32 or more is undefined; le(b, 0, 16) relies on this to fill the end of the header.
void le(Bytes& b, uint32_t v, int n) {
  for (int i = 0; i < n; ++i) b.push_back(i < 4 ? static_cast<uint8_t>(v >> (8 * i)) : 0);
}

// A BMP file written byte by byte: headers, a colour table of the given
// 0xRRGGBB colours, then the pixel bytes as given.
Bytes hand_bmp(int w, int h, int bits, int comp, const std::vector<uint32_t>& colours, const Bytes& pixels) {
  Bytes b = {'B', 'M'};
  // The pixels start after 14 bytes of file header, 40 of info header and 4 for each colour: 1078
  // with 256 colours, 54 with none.
  uint32_t offset = 54 + 4 * static_cast<uint32_t>(colours.size());
  le(b, offset + static_cast<uint32_t>(pixels.size()), 4);
  le(b, 0, 4);
  le(b, offset, 4);
  le(b, 40, 4);
  // The casts keep the two's complement bits, so negative sizes such as -3 reach the file
  // unchanged.
  le(b, static_cast<uint32_t>(w), 4);
  le(b, static_cast<uint32_t>(h), 4);
  le(b, 1, 2);
  le(b, bits, 2);
  le(b, comp, 4);
  le(b, static_cast<uint32_t>(pixels.size()), 4);
  le(b, 0, 16);
  for (uint32_t c : colours) {
    b.push_back(c & 255);
    b.push_back((c >> 8) & 255);
    b.push_back((c >> 16) & 255);
    b.push_back(0);
  }
  b.insert(b.end(), pixels.begin(), pixels.end());
  return b;
}

std::vector<uint32_t> grey_table(int n) {
  std::vector<uint32_t> t;
  for (int i = 0; i < n; ++i) t.push_back(0x010101u * static_cast<uint32_t>(i));
  return t;
}

// RGBcolor holds blue, green, red in that order. Entry 9 is blue 9, green 246, red 77, so swapped
// channels show up in a comparison.
void test_palette(RGBcolor* p) {
  for (int i = 0; i < 256; ++i)
    p[i] = RGBcolor{static_cast<unsigned char>(i), static_cast<unsigned char>(255 - i),
                    static_cast<unsigned char>((i * 37) & 255), 0};
}

// Gives the pixels different values, so a misplaced one is noticed. In the 7 by 4 frame the last
// pixel wraps from 262 to 6, still unlike the rest. The rows are filled as if the pitch equals the
// width. The caller releases the frame.
Frame* numbered(int w, int h) {
  Frame* f = frame_create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) f->image[y * w + x] = static_cast<uint8_t>(x * 40 + y * 7 + 1);
  return f;
}

class Bmp : public TempDirTest {};

TEST_F(Bmp, EightBitFileLayoutAndRoundTrip) {
  Frame* f = numbered(5, 3);
  RGBcolor pal[256];
  test_palette(pal);
  ASSERT_TRUE(bmp_save8("a.bmp", f, pal));
  Bytes b = read_file("a.bmp");
  // Rows are padded to a multiple of 4 bytes, so 5 pixels take 8. The total is 54 + 1024 + 24 =
  // 1102, the size also stored in the header at byte 2.
  ASSERT_EQ(b.size(), 54u + 1024 + 3 * 8);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(b[2] | b[3] << 8, 1102);
  EXPECT_EQ(b[10] | b[11] << 8, 1078);
  EXPECT_EQ(b[14], 40);
  EXPECT_EQ(b[18], 5);
  EXPECT_EQ(b[22], 3);
  EXPECT_EQ(b[28], 8);
  EXPECT_EQ(b[34], 24);  // image size
  EXPECT_EQ(b[38] | b[39] << 8, 2834);
  EXPECT_EQ(b[54 + 4 * 9 + 2], pal[9].r);  // colour table: blue, green, red, 0
  EXPECT_EQ(b[54 + 4 * 9 + 0], pal[9].b);
  // Row 2 of the frame is stored first and row 0 last, at 1078 + 2 * 8.
  EXPECT_EQ(b[1078], f->image[2 * 5]);      // bottom row first
  EXPECT_EQ(b[1078 + 5], 0);                // padding
  EXPECT_EQ(b[1078 + 16], f->image[0]);
  Frame* back = bmp_load("a.bmp");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(frame_rows(back), frame_rows(f));
  EXPECT_EQ(std::vector<uint8_t>(back->image, back->image + 15), std::vector<uint8_t>(f->image, f->image + 15));
  RGBcolor read_pal[256] = {};
  EXPECT_EQ(bmp_read_palette("a.bmp", read_pal), 8);
  EXPECT_EQ(read_pal[200].g, pal[200].g);
  BmpInfoHeader info;
  // The header reader answers -1 for this file and 0 for one without the BM mark, so its result is
  // not a count or a depth.
  EXPECT_EQ(bmp_read_header("a.bmp", info), -1);
  EXPECT_EQ(info.width, 5);
  EXPECT_EQ(info.bitcount, 8);
  frame_release(back);
  frame_release(f);
}

TEST_F(Bmp, ScreenSizedFile) {
  Frame* f = frame_create(320, 200);
  RGBcolor pal[256] = {};
  ASSERT_TRUE(bmp_save8("s.bmp", f, pal));
  // A width of 320 is already a multiple of 4, so the 64000 pixels need no padding.
  EXPECT_EQ(read_file("s.bmp").size(), 14u + 40 + 1024 + 64000);
  frame_release(f);
}

TEST_F(Bmp, AnIndependentDecoderSeesTheSamePixels) {
  if (std::system("command -v convert > /dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick convert is missing";
  Frame* f = numbered(7, 4);
  RGBcolor pal[256];
  test_palette(pal);
  ASSERT_TRUE(bmp_save8("m.bmp", f, pal));
  // The raw output has three bytes per pixel, red first, top row first and without padding, so one
  // index serves both the frame and the decoded bytes.
  ASSERT_EQ(std::system("convert m.bmp -depth 8 rgb:m.rgb 2> /dev/null"), 0);
  Bytes rgb = read_file("m.rgb");
  ASSERT_EQ(rgb.size(), 7u * 4 * 3);
  for (int i = 0; i < 28; ++i) {
    const RGBcolor& c = pal[f->image[i]];
    EXPECT_EQ(rgb[3 * i], c.r) << i;
    EXPECT_EQ(rgb[3 * i + 1], c.g) << i;
    EXPECT_EQ(rgb[3 * i + 2], c.b) << i;
  }
  frame_release(f);
}

TEST_F(Bmp, FourBitFiles) {
  // 5 pixels wide: rows of 3 bytes and 1 padding byte, bottom row first.
  write_file("four.bmp", hand_bmp(5, 2, 4, 0, grey_table(16), {0x12, 0x34, 0x50, 0, 0xAB, 0xCD, 0xE0, 0}));
  Frame* f = bmp_load("four.bmp");
  ASSERT_NE(f, nullptr);
  // The high half of a byte is the left pixel. 0xAB 0xCD 0xE0 gives 10 to 14, and the low half of
  // 0xE0 is beyond the width. This row is stored second, so it is the top one.
  EXPECT_EQ(std::vector<uint8_t>(f->image, f->image + 10), (Bytes{10, 11, 12, 13, 14, 1, 2, 3, 4, 5}));
  frame_release(f);
  // Our 4-bit writer makes the same row layout.
  const int idx[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  RGBcolor pal[256];
  test_palette(pal);
  Frame* g = frame_create(5, 2);
  for (int i = 0; i < 10; ++i) g->image[i] = static_cast<uint8_t>(i + 1);
  ASSERT_TRUE(bmp_save4("w4.bmp", g, pal, idx));
  Bytes w = read_file("w4.bmp");
  ASSERT_EQ(w.size(), 54u + 64 + 2 * 4);
  // Pixels start at 54 + 16 * 4 = 118. The bottom row holds 6 to 10, packed as 67 89 A0 and one
  // padding byte.
  EXPECT_EQ(Bytes(w.begin() + 118, w.end()), (Bytes{0x67, 0x89, 0xA0, 0, 0x12, 0x34, 0x50, 0}));
  frame_release(g);
}

TEST_F(Bmp, FourBitRunLength) {
  // Row 0 (bottom): a run of 3 of 0x12 -> 1 2 1, then end of line; row 1: an
  // absolute run of 3 pixels 7 8 9 (padded to an even byte count), then a
  // delta past the frame's edge that writes nothing, then end of bitmap.
  Bytes rle = {3, 0x12, 0, 0, 0, 3, 0x78, 0x90, 0, 2, 9, 0, 5, 0x33, 0, 1};
  // The last pixel of both rows is covered by no run and must read 0. After the absolute run the
  // position is x = 3; the delta moves it to 12, outside the width of 4, so the run of five 3s is
  // dropped.
  write_file("rle.bmp", hand_bmp(4, 2, 4, 2, grey_table(16), rle));
  Frame* f = bmp_load("rle.bmp");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(f->image, f->image + 8), (Bytes{7, 8, 9, 0, 1, 2, 1, 0}));
  frame_release(f);
}

TEST_F(Bmp, TopDownAndTwentyFourBitFiles) {
  // Read bottom-up, these rows would give 3 4 1 2, so the expected 1 2 3 4 depends on the sign of
  // the height.
  Bytes b = hand_bmp(2, 2, 8, 0, grey_table(256), {1, 2, 0, 0, 3, 4, 0, 0});
  b[22] = 0xFE, b[23] = b[24] = b[25] = 0xFF;  // height -2: top row first
  write_file("td.bmp", b);
  Frame* f = bmp_load("td.bmp");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(f->image, f->image + 4), (Bytes{1, 2, 3, 4}));
  frame_release(f);
  RGBcolor pal[256] = {};
  pal[5] = RGBcolor{0, 0, 250, 0};  // red
  pal[6] = RGBcolor{250, 0, 0, 0};  // blue
  // One row of two pixels (blue, green, red order): nearly red, nearly blue; 2 bytes padding.
  write_file("t24.bmp", hand_bmp(2, 1, 24, 0, {}, {0, 0, 240, 240, 0, 0, 0, 0}));
  Frame* g = bmp_load24("t24.bmp", pal);
  ASSERT_NE(g, nullptr);
  // The pixel 0, 0, 240 is 10 away from entry 5 in one channel and 240 away from the black
  // entries.
  EXPECT_EQ(g->image[0], 5);
  EXPECT_EQ(g->image[1], 6);
  frame_release(g);
  // The plain loader refuses 24-bit files; they need bmp_load24, which is given a palette to match
  // against.
  EXPECT_EQ(bmp_load("t24.bmp"), nullptr);
}

TEST_F(Bmp, UntrustedSizesAreRefused) {
  LogCapture log;
  struct Case { int w, h; } cases[] = {{0, 4}, {-3, 4}, {100000, 1}, {4, 0}, {4, 2000000000}};
  for (const auto& c : cases) {
    write_file("bad.bmp", hand_bmp(c.w, c.h, 8, 0, grey_table(256), Bytes(64, 1)));
    EXPECT_EQ(bmp_load("bad.bmp"), nullptr) << c.w << "x" << c.h;
  }
  EXPECT_TRUE(log.contains("bmp: bad image size"));
  // A file cut short reads its missing pixels as 0.
  write_file("short.bmp", hand_bmp(4, 4, 8, 0, grey_table(256), {9, 9, 9, 9}));
  Frame* f = bmp_load("short.bmp");
  ASSERT_NE(f, nullptr);
  // The four bytes present fill the bottom row, pixels 12 to 15, and the rows above have no data.
  EXPECT_EQ(f->image[12], 9);
  EXPECT_EQ(f->image[0], 0);
  frame_release(f);
  log.clear();
  write_file("not.bmp", {'X', 'M', 1, 2});
  BmpInfoHeader info;
  EXPECT_EQ(bmp_read_header("not.bmp", info), 0);
  EXPECT_EQ(bmp_load("not.bmp"), nullptr);
  // The null palette works here because a missing file has to be noticed before any colour is
  // written.
  EXPECT_EQ(bmp_read_palette("missing.bmp", nullptr), 0);
  // A wrong mark or a missing file is refused silently, unlike a bad size.
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(Bmp, ShortTwentyFourBitFileOfTheLargestSize) {
  // Three pixels of data for 8192 by 8192: the rest reads as black, matched
  // once per run of one colour, while each change of colour is matched anew.
  RGBcolor pal[256] = {};
  pal[1] = RGBcolor{0, 0, 250, 0};  // red
  pal[2] = RGBcolor{250, 0, 0, 0};  // blue
  write_file("big.bmp", hand_bmp(BMP_MAX_SIDE, BMP_MAX_SIDE, 24, 0, {}, {0, 0, 240, 240, 0, 0, 0, 0, 240}));
  Frame* f = bmp_load24("big.bmp", pal);
  ASSERT_NE(f, nullptr);
  const uint8_t* bottom = f->image + static_cast<size_t>(BMP_MAX_SIDE - 1) * f->pitch;
  EXPECT_EQ((Bytes{bottom[0], bottom[1], bottom[2], bottom[3]}), (Bytes{1, 2, 1, 0}));
  // Black equals entry 0 and entries 3 to 255 alike; the first of equals wins, so missing pixels
  // become 0.
  EXPECT_EQ(f->image[0], 0);
  frame_release(f);
}

TEST_F(Bmp, ColourTableBehindTheLargestHeaderSizeReadsAsBlack) {
  Bytes b = hand_bmp(1, 1, 8, 0, grey_table(256), {0, 0, 0, 0});
  // The colour table is looked for behind the info header, and 14 plus this size no longer fits a
  // signed 32-bit int.
  b[14] = b[15] = b[16] = 0xFF, b[17] = 0x7F;  // info header size 2147483647
  write_file("huge_header.bmp", b);
  RGBcolor pal[256];
  // Starting from 9 shows that the entries are really set to black and not just left alone.
  for (RGBcolor& c : pal) c = RGBcolor{9, 9, 9, 0};
  EXPECT_EQ(bmp_read_palette("huge_header.bmp", pal), 8);
  EXPECT_EQ(pal[255].r + pal[255].g + pal[255].b, 0);
}

TEST_F(Bmp, PaletteToMasterStaysInItsTable) {
  RGBcolor master[256];
  test_palette(master);
  std::vector<uint32_t> cols;
  // The colours are master entries 1 to 16, so colour k has an exact match at k + 1.
  for (int k = 0; k < 16; ++k) cols.push_back((master[k + 1].r << 16) | (master[k + 1].g << 8) | master[k + 1].b);
  write_file("p4.bmp", hand_bmp(1, 1, 4, 0, cols, {0, 0, 0, 0}));
  std::vector<int> table(10, 0);
  bmp_palette_to_master("p4.bmp", master, table, 3);  // bytes 3..18: from the high byte of element 1
  // Each int of the table carries two byte slots: slot n is in element n / 2, in the high byte
  // when n is odd. Slot 3 is thus the high byte of element 1, and slot 18, the last, the low byte
  // of element 9.
  EXPECT_EQ(table[1], 1 << 8);
  EXPECT_EQ(table[2], 2 | 3 << 8);
  EXPECT_EQ(table[9], 16);
  std::vector<int> small(4, -1);
  bmp_palette_to_master("p4.bmp", master, small, 6);  // runs past the end: the rest is dropped
  // Slots 6 and 7 fill element 3, the last one, leaving no place for the other 14 colours.
  EXPECT_EQ(small[3], 1 | 2 << 8);
  RGBcolor from_image[256] = {};
  Bytes px;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      int top_y = 15 - y;  // stored bottom row first
      px.insert(px.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(top_y), 7});
    }
  write_file("p24.bmp", hand_bmp(16, 16, 24, 0, {}, px));
  bmp_palette_from_image("p24.bmp", from_image);
  // Palette entry 16 * y + x comes from the pixel at x, y counted from the top, so entry 53 holds
  // x = 5 as blue and y = 3 as green.
  EXPECT_EQ(from_image[16 * 3 + 5].b, 5);
  EXPECT_EQ(from_image[16 * 3 + 5].g, 3);
  EXPECT_EQ(from_image[16 * 3 + 5].r, 7);
}

TEST(NearestColour, PicksTheClosestAndTheFirstOfEquals) {
  RGBcolor p[256] = {};
  for (int i = 0; i < 256; ++i) p[i] = RGBcolor{200, 200, 200, 0};
  p[10] = RGBcolor{30, 20, 10, 0};
  p[20] = RGBcolor{30, 20, 10, 0};
  p[30] = RGBcolor{0, 0, 100, 0};
  // The arguments are red, green, blue, the reverse of the field order, so 10, 20, 30 matches {30,
  // 20, 10} exactly. Entry 20 is equal, but entry 10 comes first.
  EXPECT_EQ(nearest_colour(p, 10, 20, 30), 10);
  EXPECT_EQ(nearest_colour(p, 90, 0, 0), 30);
  EXPECT_EQ(nearest_colour(p, 190, 210, 200), 0);
}

}  // namespace
