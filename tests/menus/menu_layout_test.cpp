// Menu layout and drawing: the box, caption positions and colours, hidden
// items, the volume bar and the scroll bar, on a 320 by 200 page.
#include <climits>
#include <string>
#include <vector>

#include "data/uicolors.h"
#include "gfx/audio/audio.h"
#include "gfx/pages.h"
#include "tests/menus/menu_fixture.h"
#include "tests/support/data/log_capture.h"

namespace {

class MenuLayout : public MenuTest {
 protected:
  // Border 0, min chars 14, the longest caption 10 characters: 128 x 46 centred.
  MenuDef three_items() {
    MenuDef menu;
    ClearMenuData(menu);
    menu.MinChars = 14;
    for (const char* c : {"Items", "Ten chars!", "Quit"}) append_menu_item(menu, c, 0, 0);
    return menu;
  }
  MenuState state_for(MenuDef& menu) {
    MenuState st;
    init_menu_state(st, menu);
    // Any value but 0 counts as active, and only an active menu shows its selection.
    st.active = -1;
    return st;
  }
  // The edge colours of the box styles lie two entries apart, so style 2 uses UI_BOX_EDGE0 + 4.
  int edge(int style) const { return uicolors[UI_BOX_EDGE0 + 2 * style]; }
};

TEST_F(MenuLayout, BoxSizeAndPlace) {
  MenuDef menu = three_items();
  // Width is 14 characters x 8 + 16 = 128 and height 3 rows x 10 + 16 = 46. Centring on the page
  // gives (320 - 128) / 2 = 96 and (200 - 46) / 2 = 77.
  layout_menu_box(menu, page);
  EXPECT_EQ(menu.BoxW, 128);
  EXPECT_EQ(menu.BoxH, 46);
  EXPECT_EQ(menu.BoxX, 96);
  EXPECT_EQ(menu.BoxY, 77);

  // Each case changes one thing from the box above. A border of 4 adds 8 to both sizes, and the
  // hidden caption of 17 characters makes the width 17 x 8 + 16 = 152. Offsets count from the
  // page's middle: 160 - 150 = 10 across and 100 + 10 = 110 down. 60 characters would need 496
  // pixels, so the width is cut to the page's 320.
  struct Case {
    const char* name;
    void (*change)(MenuDef&);
    int x, y, w, h;
  } cases[] = {
      {"max rows 2", [](MenuDef& m) { m.MaxRows = 2; }, 96, 82, 128, 36},
      {"border 4", [](MenuDef& m) { m.Border = 4; }, 92, 73, 136, 54},
      {"a hidden item widens but does not heighten",
       [](MenuDef& m) {
         append_menu_item(m, "A long hidden one", 0, 0);
         m.Items[3]->Disabled = m.Items[3]->HideIfDisabled = -1;
       },
       84, 77, 152, 46},
      {"anchored top left at an offset",
       [](MenuDef& m) {
         m.AnchorX = m.AnchorY = -1;
         m.OffsetX = -150;
         m.OffsetY = 10;
       },
       10, 110, 128, 46},
      {"anchored bottom right", [](MenuDef& m) { m.AnchorX = m.AnchorY = 1; }, 32, 54, 128, 46},
      {"wider than the page", [](MenuDef& m) { m.MinChars = 60; }, 0, 77, 320, 46},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuDef m = three_items();
    c.change(m);
    layout_menu_box(m, page);
    EXPECT_EQ(m.BoxX, c.x);
    EXPECT_EQ(m.BoxY, c.y);
    EXPECT_EQ(m.BoxW, c.w);
    EXPECT_EQ(m.BoxH, c.h);
  }
  // Anchor 0 takes half the size rounded down, 45 to 22, and 1 takes all of it. Other values, such
  // as 2, act like -1 and give 0.
  for (int anchor : {-1, 0, 1, 2}) EXPECT_EQ(anchor_offset(anchor, 45), anchor == 0 ? 22 : anchor == 1 ? 45 : 0) << anchor;
}

TEST_F(MenuLayout, CaptionPositions) {
  // Text starts 8 pixels plus the border inside the box, and rows are 10 apart. Right-aligned
  // "Quit" ends 8 short of the edge: 180 - 8 - 32 = 140. Row 2 with border 3 lies at 50 + 8 + 3 +
  // 20 = 81. Centring 40 pixels in 45 leaves 2.5, which rounds to 2, and in 47 leaves 3.5, which
  // rounds to 4.
  struct Case {
    const char* name;
    int box_x, box_w, border, align, row;
    const char* caption;
    int x, y;
  } cases[] = {
      {"right", 100, 80, 0, 1, 0, "Quit", 140, 58},
      {"centred, a half to even", 0, 45, 0, 0, 0, "Spell", 2, 58},
      {"centred, a half up to even", 0, 47, 0, 0, 0, "Spell", 4, 58},
      {"left with a border", 100, 80, 3, -1, 2, "Quit", 111, 81},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuDef menu;
    menu.BoxX = c.box_x;
    menu.BoxY = 50;
    menu.BoxW = c.box_w;
    menu.Border = c.border;
    menu.Align = c.align;
    int x = 0, y = 0;
    menu_item_text_position(menu, c.caption, c.row, x, y);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

// Captions are solid bars in their colour (the edged font draws a glyph one
// pixel in from its outline); the selection alternates between two colours
// from frame to frame, and only on the active menu.
TEST_F(MenuLayout, CaptionColours) {
  MenuDef menu = three_items();
  menu.NoBox = -1;
  menu.Items[2]->Disabled = -1;
  MenuState st = state_for(menu);
  auto caption_colour_at = [&](int row, int len, int colour) {
    int x = 0, y = 0;
    menu_item_text_position(menu, std::string(static_cast<size_t>(len), 'x'), row, x, y);
    // A solid glyph has 8 x 8 = 64 pixels. The rectangle is 2 larger than the text each way to
    // take in the outline, yet stops short of the next row.
    return count(x, y, 8 * len + 2, 10, colour) == 64 * len;
  };
  const int normal = uicolors[1], disabled = uicolors[2];
  draw_menu(menu, st, page);
  // draw_menu changes tog, so the expected colour is looked up only after the draw.
  EXPECT_TRUE(caption_colour_at(0, 5, uicolors[3 + st.tog]));
  EXPECT_TRUE(caption_colour_at(1, 10, normal));
  EXPECT_TRUE(caption_colour_at(2, 4, disabled));
  const int first_flash = st.tog;
  draw_menu(menu, st, page);
  EXPECT_NE(st.tog, first_flash);
  EXPECT_TRUE(caption_colour_at(0, 5, uicolors[3 + st.tog]));

  st.cursor = 2;
  draw_menu(menu, st, page);
  EXPECT_TRUE(caption_colour_at(2, 4, uicolors[5 + st.tog])) << "disabled and selected";
  st.active = 0;
  draw_menu(menu, st, page);
  EXPECT_TRUE(caption_colour_at(2, 4, disabled)) << "no selection on an inactive menu";
  EXPECT_TRUE(caption_colour_at(0, 5, normal));
  // This is a palette colour used as it is, not an index into uicolors.
  menu.TextColour = 77;
  draw_menu(menu, st, page);
  EXPECT_TRUE(caption_colour_at(0, 5, 77)) << "the menu's own text colour";
}

TEST_F(MenuLayout, HiddenItemsAreNotDrawnAndTheVolumeBarShowsTheVolume) {
  MenuDef menu = three_items();
  append_menu_item(menu, "V", MI_SPECIAL, SPECIAL_VOLUME);
  // Both flags are needed to hide an item: one that is only disabled is still drawn, in the
  // disabled colour.
  menu.Items[1]->Disabled = menu.Items[1]->HideIfDisabled = -1;
  // Flags set by hand do not reorder the items. Sorting moves the hidden one behind the shown
  // ones, so V becomes the third row.
  SortMenuItems(menu);
  menu.NoBox = -1;
  menu.Align = -1;
  menu.BoxStyle = 2;
  MenuState st = state_for(menu);
  st.active = 0;
  // The volume is a global that the fixture does not set itself, so it is put back for later
  // tests.
  const int saved_volume = music_volume;
  music_volume = 15;
  draw_menu(menu, st, page);
  music_volume = saved_volume;
  // Rows Items, Quit and V at x 104, y 85, 95 and 105 in a box at 96, 77.
  ASSERT_EQ(menu.BoxH, 46) << "three shown rows";
  EXPECT_EQ(count(96, 0, 128, 200, uicolors[1]), 64 * (5 + 4 + 1)) << "the hidden caption is not drawn";
  const int x = 104, y = 105;
  EXPECT_EQ(count(x + 44, y - 1, 1, 12, edge(2)), 10) << "the bar's right edge at 3 x 15 = 45, 10 high";
  EXPECT_EQ(count(x + 45, y, 3, 10, edge(2)), 0) << "nothing past 45";
}

// The scroll bar: track and thumb at the box's right edge, only when not
// everything fits on one page.
TEST_F(MenuLayout, ScrollBar) {
  const int track = uicolors[UI_BACKGROUND];
  MenuDef menu = three_items();
  menu.MaxRows = 2;
  MenuState st = state_for(menu);
  draw_menu(menu, st, page);
  ASSERT_EQ(menu.BoxH, 36);
  // The bar is 4 pixels wide, starts 6 in from the box's right edge and leaves 2 free above and
  // below, so its track is 36 - 4 = 32 high.
  const int x = 96 + 128 - 6, top = 82 + 2;
  // 32 pixels of track for 3 entries: a thumb of round(32 / 3 x 2) = 21 from the top.
  EXPECT_EQ(count(x, top, 4, 21, edge(0)), 4 * 21);
  EXPECT_EQ(count(x, top + 21, 4, 11, track), 4 * 11);
  // Top 1 is the last page of 3 entries shown 2 at a time. The thumb then ends at 11 + 21 = 32,
  // the bottom of the track.
  st.top = 1;
  st.cursor = 2;
  draw_menu(menu, st, page);
  EXPECT_EQ(count(x, top, 4, 11, track), 4 * 11) << "moved down round(32 / 3) = 11";
  EXPECT_EQ(count(x, top + 11, 4, 21, edge(0)), 4 * 21);

  // Painting the page over removes the bar drawn above, which would otherwise spoil the zero
  // count.
  page_clear(page, 99);
  MenuDef fits = three_items();
  fits.BoxStyle = 1;
  MenuState all = state_for(fits);
  draw_menu(fits, all, page);
  EXPECT_EQ(count(96 + 128 - 6, 79, 4, 42, edge(1)), 0) << "three rows on a page of 18";
  MenuState none;
  // A last entry of -1 means an empty list, for which no track is drawn either.
  none.last = -1;
  draw_scrollbar(none, {0, 0, 50, 50}, 0, 0, page);
  EXPECT_EQ(count(44, 2, 4, 46, track), 0);
}

TEST_F(MenuLayout, StringList) {
  std::vector<std::string> lines = {"zero", "one", "two", "three long", "four"};
  MenuState st;
  st.top = 1;
  // The size is the number of rows minus 1, so entries 1 to 3 are shown.
  st.size = 2;
  st.last = 3;
  st.cursor = 3;
  draw_string_list(lines, st, 10, 20, page, false, false, 4);
  EXPECT_EQ(count(10, 20, 40, 8, uicolors[1]), 64 * 3) << "row 0 is entry 1";
  EXPECT_EQ(count(10, 28, 40, 8, uicolors[1]), 64 * 3);
  // Which of the two flash colours comes first is not fixed, so it is found from the page. 7 -
  // flash then names the other one, 3 for 4 and 4 for 3.
  const int flash = count(10, 36, 80, 8, uicolors[3]) ? 3 : 4;
  EXPECT_EQ(count(10, 36, 80, 8, uicolors[flash]), 64 * 4) << "the cursor's entry cut to its last 4 characters";
  EXPECT_EQ(count(10, 44, 80, 8, uicolors[1]), 0) << "past last";
  draw_string_list(lines, st, 10, 20, page, false, false, 4);
  EXPECT_EQ(count(10, 36, 80, 8, uicolors[7 - flash]), 64 * 4) << "flashes";
}

// Fields a script wrote with any value still lay out and draw within reason.
TEST_F(MenuLayout, ExtremeFieldsStayInBounds) {
  MenuDef menu = three_items();
  // Odd fields get the largest int and even ones the smallest. Field 15 is left out because it
  // holds the flag bits, not a size or a place.
  for (int n = 12; n <= 23; ++n)
    if (n != 15) write_menu_int(menu, n, n % 2 ? INT_MAX : INT_MIN);
  MenuState st = state_for(menu);
  // Set after the state was made, so the set-up meets the smallest row count and the drawing the
  // largest.
  menu.MaxRows = INT_MAX;
  // One below the limit, so that size + 1 still fits an int.
  st.size = INT_MAX - 1;
  LogCapture log;
  draw_menu(menu, st, page);
  EXPECT_LE(menu.BoxW, 320);
  EXPECT_LE(menu.BoxH, 200);
  draw_scrollbar(st, {0, 0, 40, 40}, 1, 0, page);
}

}  // namespace
