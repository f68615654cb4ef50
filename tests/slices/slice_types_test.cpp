/*
 * Drives rectangle, text, sprite and map slices through their setters and DrawSlice, then checks
 * the type's data struct, the slice's size, the debug log or the pixels of page 0. Negative setter
 * arguments mostly mean that a value is kept, and which number does so differs by parameter. Tests
 * that compare UI colours first refill the shared uicolors table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/game_paths.h"
#include "data/tilemap.h"
#include "data/uicolors.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "gfx/pal16.h"
#include "gfx/sprite_cache.h"
#include "slices/slice.h"
#include "slices/slice_layout.h"
#include "slices/slice_types.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/page_rows.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

// Deletes the slice at scope end, also when an ASSERT returns early from the test.
struct Owned {
  Slice* sl;
  explicit Owned(Slice* s) : sl(s) {}
  ~Owned() { DeleteSlice(sl); }
};

// Style n takes its background from uicolors[18 + 2n] and its foreground from the next entry:
// style 2 gives 22 and 23, so the 5 passed with it loses. A later colour alone resets Style to -1
// but keeps the foreground and border the style had set.
TEST(RectangleSlice, StyleIsAppliedAfterColoursAndAColourDropsIt) {
  DefaultUIColors(uicolors);
  Owned r(NewSliceByType(SL_RECTANGLE, nullptr, 0));
  RectangleSliceData* d = GetRectangleSliceData(r.sl);
  EXPECT_EQ(d->Style, -1);
  EXPECT_EQ(d->Border, -1);
  ChangeRectangleSlice(r.sl, 2, 5, -1, -3, -1);
  EXPECT_EQ(d->BgCol, uicolors[22]);
  EXPECT_EQ(d->FgCol, uicolors[23]);
  EXPECT_EQ(d->Border, 2);
  EXPECT_EQ(d->StyleLoaded, -1);
  ChangeRectangleSlice(r.sl, -2, 7, -1, -3, -1);
  EXPECT_EQ(d->Style, -1);
  EXPECT_EQ(d->BgCol, 7);
  EXPECT_EQ(d->FgCol, uicolors[23]);
  EXPECT_EQ(d->Border, 2);
  ChangeRectangleSlice(r.sl, 99, -1, -1, -3, 1);  // a style from package data past the table
  EXPECT_EQ(d->Style, 14);
  EXPECT_EQ(d->BgCol, uicolors[18 + 28]);
  EXPECT_EQ(d->Translucent, 1);
}

TEST(SliceSetters, RefuseNullAndOtherTypes) {
  LogCapture log;
  ChangeTextSlice(nullptr, "x", -1, -2, -2, -1);
  EXPECT_TRUE(log.contains("ChangeTextSlice null ptr"));
  Owned map(NewSliceByType(SL_MAP, nullptr, 0));
  ChangeSpriteSlice(map.sl, 1, -1, -2, -1, -2, -2);
  EXPECT_TRUE(log.contains("Attempt to use Map slice " + slice_address_text(map.sl) + " as a sprite"));
  EXPECT_EQ(map.sl->Width, 0);
}

// Characters are 8 pixels wide, so width 64 gives 8 per line. Width 7 holds none and falls back to
// the 40 of a 320-pixel line; X 313 leaves 7 pixels and X 400 none, yet a line still gets 1
// character.
TEST(TextSlice, WrapWidthFollowsTheSliceOrItsX) {
  struct Case {
    int width, x;
    size_t want_first;
  } cases[] = {{64, 0, 8}, {7, 0, 40}, {0, 313, 1}, {0, 400, 1}};
  std::string text(100, 'a');  // one long word, cut at the line width
  for (const Case& c : cases) {
    Owned t(NewSliceByType(SL_TEXT, nullptr, 0));
    t.sl->X = c.x;
    ChangeTextSlice(t.sl, text, -1, -2, 1, -1);
    t.sl->Width = c.width;
    std::vector<std::string> lines;
    WrapTextSliceLines(t.sl, lines);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].size(), c.want_first) << c.width << " " << c.x;
    EXPECT_EQ(GetTextSliceData(t.sl)->LineCount, static_cast<int>(lines.size()));
  }
}

// Width comes from the longest line, 11 characters of 8 pixels. Height is 10 pixels a line, so
// three lines give 30 and a limit of 2 gives 20.
TEST(TextSlice, SizeCountsLinesAndTheKeepTextKeepsIt) {
  Owned t(NewTextSlice(nullptr, TextSliceData{.Text = "abc\nlonger line\nx"}));
  EXPECT_EQ(t.sl->Width, 88);
  EXPECT_EQ(t.sl->Height, 0);
  TextSliceData* d = GetTextSliceData(t.sl);
  d->LineLimit = -1;
  ChangeTextSlice(t.sl, TEXT_KEEP, 4, 1, -2, -1);
  EXPECT_EQ(d->Text, "abc\nlonger line\nx");
  EXPECT_EQ(d->Col, 4);
  EXPECT_EQ(d->Outline, -1);
  EXPECT_EQ(t.sl->Height, 30);
  d->LineLimit = 2;
  UpdateTextSliceSize(t.sl);
  EXPECT_EQ(t.sl->Height, 20);
}


// Nothing is clipped here, so the rectangle must lie within the page.
int count_colour(int x, int y, int w, int h, int colour) {
  Frame* f = page_frame(0, "test");
  int n = 0;
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) n += f->image[yy * f->pitch + xx] == colour;
  return n;
}

TEST(TextSlice, LineLimitAndTheInsertCursor) {
  TestGraphics gfx;
  int font[1025] = {};
  for (int i = 0; i < 1024; ++i) font[i] = 0xFFFF;  // every glyph a solid 8x8 block
  fonts_from_bitmap(font);
  DefaultUIColors(uicolors);
  Owned t(NewTextSlice(nullptr, TextSliceData{.Col = 1, .BgCol = 0, .Text = "ab\ncd"}));
  TextSliceData* d = GetTextSliceData(t.sl);
  d->LineLimit = -1;
  // With a limit of -1 no text pixel appears, but the draw still wraps the text and updates
  // LineCount.
  DrawSlice(t.sl, 0);
  EXPECT_EQ(count_colour(0, 0, 40, 30, 1), 0);
  EXPECT_EQ(d->LineCount, 2);

  // The cursor after the first line's last character stands on line 0 at x 16.
  page_clear(0, 0);
  d->LineLimit = 0;
  d->Text = "a\nbcd";
  d->ShowInsert = -1;
  d->Insert = 1;
  d->InsertTog = 1;  // flipped to 0 by the draw: UI colour 7
  uicolors[7] = 6;
  DrawSlice(t.sl, 0);
  // The letter fills x 0 to 7 with colour 1, the cursor x 8 to 15 with colour 6, and x 16 stays
  // background.
  EXPECT_EQ(page_rows(0, 0, 0, 17, 1)[0], "11111111666666660");
  EXPECT_EQ(page_rows(0, 0, 10, 33, 1)[0], "111111111111111111111111000000000");
}

TEST(SpriteSlice, FrameChecksAndKindChanges) {
  Owned s(NewSliceByType(SL_SPRITE, nullptr, 0));
  SpriteSliceData* d = GetSpriteSliceData(s.sl);
  EXPECT_EQ(d->Pal, -1);
  ChangeSpriteSlice(s.sl, 4, 3, -2, 7, -2, -2);  // walkabout, 8 frames
  EXPECT_EQ(s.sl->Width, 20);
  EXPECT_EQ(d->FrameNum, 7);
  d->Loaded = -1;
  ChangeSpriteSlice(s.sl, -1, -1, -2, 2, -2, -2);
  EXPECT_EQ(d->Loaded, -1);  // a frame alone does not reload
  LogCapture log;
  ChangeSpriteSlice(s.sl, -1, -1, -2, 9, -2, -2);
  EXPECT_TRUE(log.contains("Sprite frame 9 is out of range for Walkabout sprites, valid range 0 to 7"));
  EXPECT_EQ(d->FrameNum, 2);
  // Frame 7 is valid for this kind but not for the next, so the kind change itself has to bring
  // FrameNum back to 0.
  ChangeSpriteSlice(s.sl, -1, -1, -2, 7, -2, -2);
  ChangeSpriteSlice(s.sl, 8, -1, -2, -1, -2, -2);  // portraits have one frame
  EXPECT_EQ(d->FrameNum, 0);
  EXPECT_EQ(s.sl->Height, 50);
  ChangeSpriteSlice(s.sl, 12, -1, -2, -1, -2, -2);
  EXPECT_TRUE(log.contains("ChangeSpriteSlice: invalid sprite kind 12"));
  EXPECT_EQ(d->SpriteType, 8);
}

TEST(SpriteSlice, LoadsLazilyAndDrawsFlipped) {
  TempDir dir;
  TestGraphics gfx;
  sprite_cache_init();
  pal16_cache_init();
  game_prefix = dir.file("demo");
  // One weapon set (kind 5: two 24x24 frames): frame 1 has pixel value 3 in
  // its top-left corner, 4-bit pixels column by column, upper row high nibble.
  std::vector<uint8_t> bytes(2 * 288, 0);
  // A 24x24 frame at two pixels a byte takes 288 bytes, so byte 288 opens frame 1.
  bytes[288] = 0x30;
  write_file(game_prefix + ".pt5", bytes);
  {
    // The inner scope deletes the slice before the sprite cache is emptied and shut down.
    Owned s(NewSliceByType(SL_SPRITE, nullptr, 0));
    ChangeSpriteSlice(s.sl, 5, 0, -2, 1, -1, -2);
    s.sl->X = 10;
    DrawSlice(s.sl, 0);
    EXPECT_EQ(GetSpriteSliceData(s.sl)->Loaded, -1);
    // The horizontal flip moves the corner pixel from column 0 to column 23.
    EXPECT_EQ(page_rows(0, 10, 0, 24, 1)[0], std::string(23, '0') + "3");

    LogCapture log;
    ChangeSpriteSlice(s.sl, 6, -1, -2, -1, -2, -2);  // a kind without a lump
    DrawSlice(s.sl, 0);
    EXPECT_TRUE(log.contains("null sprite ptr for slice " + slice_address_text(s.sl)));
  }
  sprite_empty_cache();
  sprite_cache_shutdown();
  game_prefix.clear();
}

TEST(MapSlice, LayerAndTileMapChanges) {
  Owned m(NewSliceByType(SL_MAP, nullptr, 0));
  MapSliceData* d = GetMapSliceData(m.sl);
  TileMap tiles;
  InitTilemap(tiles, 30, 20, 0);
  ChangeMapSlice(m.sl, &tiles, 1, 2);
  EXPECT_EQ(m.sl->Width, 600);
  EXPECT_EQ(m.sl->Height, 400);
  EXPECT_EQ(d->Transparent, -1);
  // The keep marker differs from nullptr, which detaches the tile map and takes the size to 0. The
  // 3 is not taken: Layer stays 2.
  ChangeMapSlice(m.sl, map_slice_keep_tiles(), -2, 3);
  EXPECT_EQ(d->Tiles, &tiles);
  EXPECT_EQ(d->Layer, 2);
  ChangeMapSlice(m.sl, nullptr, 0, -1);
  EXPECT_EQ(m.sl->Width, 0);
  EXPECT_EQ(d->Tiles, nullptr);
  EXPECT_EQ(d->Transparent, 0);
}

}  // namespace
