/*
 * Builds a font from one picture file per character code and checks where its glyphs come from.
 * The first test saves a single picture, loads it over an 8 by 8 fallback font and compares widths
 * and pixels of both sources; the second loads without a fallback and expects a logged message and
 * an empty layer slot.
 */
#include <cstring>

#include "gfx/bmp.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/palette.h"
#include "platform/platform.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

TEST_F(TempDirTest, FontFromBmpsTakesFilesAndTheFallbackElsewhere) {
  // Glyph 'A' is a 3 by 5 picture of values 1 and 2; every other glyph comes from the fallback.
  ASSERT_EQ(plat_makedir(dir.file("testfont")), 0);
  Frame* a = frame_create(3, 5);
  ASSERT_NE(a, nullptr);
  for (int i = 0; i < 15; ++i) a->image[(i / 3) * a->pitch + i % 3] = static_cast<uint8_t>(i % 2 + 1);
  RGBcolor pal[256] = {};
  ASSERT_TRUE(bmp_save8(dir.file("testfont/65.bmp"), a, pal));
  frame_release(a);

  int bitmap[1025] = {};
  // Four words hold a glyph, two columns to a word with the lower byte first, so B starts at word
  // 264.
  bitmap[4 * 'B'] = 0x00FF;  // glyph B: column 0 fully set
  Font fallback;
  font_from_8x8(fallback, bitmap);
  Font font;
  font_loadbmps(font, &fallback);
  ASSERT_NE(font.layers[1], nullptr);
  EXPECT_EQ(font.layers[0], nullptr);
  EXPECT_EQ(font.w['A'], 3);
  EXPECT_EQ(font.w['B'], 8);
  EXPECT_EQ(font.h, 8);
  EXPECT_EQ(font.cols, 2);
  const GlyphInfo& ga = font.layers[1]->chdata['A'];
  ASSERT_EQ(ga.w, 3);
  ASSERT_EQ(ga.h, 5);
  // Glyph rows are packed without padding: row r of A starts at offset + 3 * r.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(font.layers[1]->spr->image[ga.offset + i], i % 2 + 1) << i;
  const GlyphInfo& gb = font.layers[1]->chdata['B'];
  for (int row = 0; row < 8; ++row) EXPECT_EQ(font.layers[1]->spr->image[gb.offset + row * 8], 1) << row;
  font_unload(font);
  font_unload(fallback);
}

TEST_F(TempDirTest, FontFromBmpsWithoutFallbackStopsAtAMissingFile) {
  LogCapture log;
  Font font;
  font_loadbmps(font, nullptr);
  EXPECT_TRUE(log.contains("font_loadbmps: fallback font not provided"));
  EXPECT_EQ(font.layers[1], nullptr);
}
