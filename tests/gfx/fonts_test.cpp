/*
 * Draws text on a 64 by 32 page and compares the set of pixels found in each colour with a set
 * worked out straight from the glyphs' column bytes. The fixture rebuilds the global normal and
 * edged fonts from bitmap words before each test, so no test depends on fonts left by another. The
 * text colours are global too, which is why tests set them before drawing and some check what a
 * draw call leaves in them.
 */
#include "gfx/fonts.h"

#include <set>
#include <utility>
#include <vector>

#include "data/uicolors.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

// Column bytes of the glyphs the tests draw; bit k of byte j is row k of column j.
const uint8_t kGlyphA[8] = {0x7E, 0x09, 0x09, 0x7E, 0, 0, 0, 0};
// The last byte makes the fourth word 0x8000, the smallest value that put_glyph turns negative.
const uint8_t kGlyphB[8] = {0x7F, 0x49, 0x49, 0x36, 0, 0, 0, 0x80};
const uint8_t kGlyphHigh[8] = {0x01, 0x80, 0, 0, 0, 0, 0, 0xFF};  // code 200, high bytes set

// Packs eight column bytes into four words starting at 4 * code, the even column in the low byte.
// For kGlyphHigh the first word is 0x8001, stored as -32767, and the last is 0xFF00, stored as
// -256.
void put_glyph(std::vector<int>& data, int code, const uint8_t* cols) {
  for (int i = 0; i < 4; ++i) {
    int word = cols[2 * i] | (cols[2 * i + 1] << 8);
    data[4 * code + i] = word >= 0x8000 ? word - 0x10000 : word;  // as the BSAVE reader leaves them
  }
}

// 1024 words are 256 glyphs of four words; codes that are not put here stay blank.
std::vector<int> test_font_data() {
  std::vector<int> data(1024, 0);
  put_glyph(data, 'A', kGlyphA);
  put_glyph(data, 'B', kGlyphB);
  put_glyph(data, 200, kGlyphHigh);
  return data;
}

using Pixels = std::set<std::pair<int, int>>;

// Works from the bytes and not from the font, so it can serve as the expected result. Byte 0x09 in
// column 1 gives the points x + 1, y and x + 1, y + 3.
Pixels glyph_pixels(const uint8_t* cols, int x, int y) {
  Pixels out;
  for (int j = 0; j < 8; ++j)
    for (int k = 0; k < 8; ++k)
      if (cols[j] >> k & 1) out.insert({x + j, y + k});
  return out;
}

class FontsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::vector<int> data = test_font_data();
    fonts_from_bitmap(data.data());
    page = page_new(64, 32);
    frame = page_frame(page, "test");
    DefaultUIColors(uicolors);
    // Set after the defaults are filled in, so that they can't replace it; the edged text test
    // looks for this colour.
    uicolors[UI_OUTLINE] = 7;
  }
  void TearDown() override { page_free(page); }
  int at(int x, int y) const { return frame->image[y * frame->pitch + x]; }
  // Every pixel of the page, by colour, outside the background 0.
  Pixels coloured(int colour) const {
    Pixels out;
    for (int y = 0; y < frame->h; ++y)
      for (int x = 0; x < frame->w; ++x)
        if (at(x, y) == colour) out.insert({x, y});
    return out;
  }
  TestGraphics graphics;
  int page = -1;
  Frame* frame = nullptr;
};

TEST_F(FontsTest, NormalFontSetsOnlyGlyphPixelsAndAdvancesEightPerCharacter) {
  text_colour(15, 0);
  text_draw("AB", 10, 20, page);
  Pixels want = glyph_pixels(kGlyphA, 10, 20);
  Pixels b = glyph_pixels(kGlyphB, 18, 20);
  want.insert(b.begin(), b.end());
  EXPECT_EQ(coloured(15), want);
  // A has 16 pixels and B 18, so 2048 - 34 = 2014 must remain 0; a stray pixel in a third colour
  // would lower that count.
  EXPECT_EQ(coloured(0).size(), static_cast<size_t>(64 * 32) - want.size());
}

TEST_F(FontsTest, BackgroundColourFillsTheWholeCells) {
  text_colour(15, 4);
  text_draw("AB", 10, 20, page);
  Pixels fg = coloured(15), bg = coloured(4);
  // Two 8 by 8 cells have 128 pixels: 34 in the text colour and 94 in the background colour.
  EXPECT_EQ(fg.size() + bg.size(), 16u * 8u);
  for (int y = 20; y < 28; ++y)
    for (int x = 10; x < 26; ++x) EXPECT_TRUE(at(x, y) == 15 || at(x, y) == 4) << x << "," << y;
  EXPECT_EQ(at(9, 20), 0);
  EXPECT_EQ(at(26, 20), 0);
}

TEST_F(FontsTest, ColouredTextDrawKeepsTheTextColours) {
  text_colour(3, 0);
  text_draw("A", 0, 0, 9, page);
  EXPECT_EQ(coloured(9), glyph_pixels(kGlyphA, 0, 0));
  EXPECT_EQ(text_fg_colour, 3);
}

TEST_F(FontsTest, EdgedFontOutlinesTheGlyphAtOneOne) {
  // Starts from colours other than 15 and 0, so the last checks show that edged drawing changes
  // both globals, unlike the text_draw overload that takes a colour.
  text_colour(3, 5);
  text_draw_edged("A", 0, 0, 15, page);
  Pixels glyph = glyph_pixels(kGlyphA, 1, 1);
  Pixels outline;
  // The outline is the four direct neighbours of each glyph pixel, without diagonals. It needs one
  // extra pixel on each side, hence the glyph at 1, 1 and a font height of 10.
  for (auto [x, y] : glyph)
    for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
      if (!glyph.count({x + dx, y + dy})) outline.insert({x + dx, y + dy});
  EXPECT_EQ(coloured(15), glyph);
  EXPECT_EQ(coloured(7), outline);
  for (auto [x, y] : outline) {
    EXPECT_GE(x, 0);
    EXPECT_LE(x, 9);
    EXPECT_LE(y, 9);
  }
  EXPECT_EQ(text_fg_colour, 15);
  EXPECT_EQ(text_bg_colour, 0);
  EXPECT_EQ(edge_font.h, 10);
}

TEST_F(FontsTest, HighCodesAndSignExtendedWordsKeepTheirBytes) {
  text_colour(15, 0);
  // Where char is signed this character is negative, so the glyph is found only if the code is
  // read as unsigned.
  text_draw(std::string(1, static_cast<char>(200)), 0, 0, page);
  EXPECT_EQ(coloured(15), glyph_pixels(kGlyphHigh, 0, 0));
}

TEST_F(FontsTest, TextStopsAtThePageEdge) {
  text_colour(15, 0);
  text_draw(std::string(40, 'A'), 40, 0, page);
  Pixels want;
  // From x = 40 three cells fit, at 40, 48 and 56; the other 37 characters fall outside the page.
  for (int x = 40; x < 64; x += 8) {
    Pixels g = glyph_pixels(kGlyphA, x, 0);
    for (auto p : g)
      if (p.first < 64) want.insert(p);
  }
  EXPECT_EQ(coloured(15), want);
}

TEST_F(FontsTest, EmptyTextAndBlankFontsDrawNothing) {
  text_colour(15, 4);
  text_draw("", 0, 0, page);
  Font blank;
  RemapTable pal{};
  pal[1] = 15;
  text_draw_font("AB", 0, 0, blank, pal, page);
  EXPECT_EQ(coloured(0).size(), static_cast<size_t>(64 * 32));
  LogCapture log;
  Font target;
  createedgefont(&target, &blank);
  EXPECT_TRUE(log.contains("createedgefont was passed a blank font!"));
  createedgefont(&target, nullptr);
  EXPECT_TRUE(log.contains("createedgefont wasn't passed a font!"));
  EXPECT_EQ(target.layers[0], nullptr);
}

TEST_F(FontsTest, RebuildingTheFontsReleasesTheSharedLayer) {
  // Both fonts hold this layer, which accounts for the count of 2. After the rebuild the test
  // looks at the new layer and no longer reads through this pointer.
  FontLayer* shared = normal_font.layers[1];
  EXPECT_EQ(edge_font.layers[1], shared);
  EXPECT_EQ(shared->refcount, 2);
  std::vector<int> data(1024, 0);
  fonts_from_bitmap(data.data());
  EXPECT_EQ(normal_font.layers[1]->refcount, 2);
  EXPECT_EQ(edge_font.layers[1], normal_font.layers[1]);
}

}  // namespace
