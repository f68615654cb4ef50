/*
 * Builds small trees of grids, rectangles and menu items, places or draws them, and compares the
 * outcome with positions and pixels worked out by hand. Placement tests refresh a single child and
 * read its screen position; drawing tests draw the root on page 0 and read it back as text, one
 * digit for each pixel's colour. The fixtures choose the UI colours beforehand so that every kind
 * of line or caption has a digit of its own. Trees are deleted from their root when the scope
 * ends, before the fixture takes its graphics down.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include "data/uicolors.h"
#include "gfx/fonts.h"
#include "gfx/pages.h"
#include "slices/grid_menu_slices.h"
#include "slices/slice.h"
#include "slices/slice_layout.h"
#include "slices/slice_types.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/page_rows.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

// Holds the root of a tree, whose deletion takes the children with it. A slice that has a parent
// must not be wrapped as well, or it would be deleted twice.
struct Owned {
  Slice* sl;
  explicit Owned(Slice* s) : sl(s) {}
  ~Owned() { DeleteSlice(sl); }
};

Slice* grid(Slice* parent, int x, int y, int w, int h, int rows, int cols) {
  Slice* g = NewGridSlice(parent, nullptr);
  g->X = g->ScreenX = x;  // placed already, for refreshes of its children
  g->Y = g->ScreenY = y;
  g->Width = w;
  g->Height = h;
  // A count of zero or less would be ignored here and the old one kept; a test that needs zero
  // columns writes the record directly.
  ChangeGridSlice(g, rows, cols);
  return g;
}

// A rectangle in one colour, which shows as that digit in the page rows. Callers that turn Fill on
// pass 1 by 1, because the fill replaces the size.
Slice* solid(Slice* parent, int w, int h, int colour) {
  Slice* r = NewRectangleSlice(parent, RectangleSliceData{});
  r->Width = w;
  r->Height = h;
  ChangeRectangleSlice(r, -2, colour, -1, -2, 0);
  return r;
}

// Grid lines in UI colour 13, here 5.
class GridDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DefaultUIColors(uicolors);
    uicolors[UI_TEXT] = 5;
  }
  GameStateGuard guard;
  TestGraphics gfx;
};

TEST(GridSlice, ChildrenFillRowsLeftToRightInAlignedCells) {
  Owned g(grid(nullptr, 10, 5, 100, 40, 2, 2));
  g.sl->PaddingLeft = 4;
  g.sl->PaddingRight = 6;
  std::vector<Slice*> kids;
  for (int i = 0; i < 4; ++i) kids.push_back(NewSlice(g.sl));
  kids[2]->Width = 8;
  kids[3]->Width = 8;
  kids[3]->AlignHoriz = 2;  // right edge of the padded cell
  kids[3]->AnchorHoriz = 2;
  kids[1]->AlignHoriz = 1;
  kids[1]->X = 1;
  kids[2]->AlignVert = 1;
  // The cells are 50 by 20. The second child starts at the middle of its padded cell: 10 + 50 + 4,
  // half of the 40 left, plus its own X of 1, makes 85. The fourth ends at the padded right edge:
  // 110 - 6 - 8 = 96. The second row starts at 5 + 20 = 25, and half a cell more puts the third
  // child at 35.
  struct Want {
    int x, y;
  } want[] = {{14, 5}, {10 + 50 + 4 + 20 + 1, 5}, {14, 25 + 10}, {10 + 50 + 50 - 6 - 8, 25}};
  for (int i = 0; i < 4; ++i) {
    RefreshSliceScreenPos(kids[i]);
    EXPECT_EQ(kids[i]->ScreenX, want[i].x) << i;
    EXPECT_EQ(kids[i]->ScreenY, want[i].y) << i;
  }
}

// An alignment outside 0..2 aligns to 0 rather than to the grid, but the
// child still moves by its cell: the fourth child is 50 right and 20 down.
TEST(GridSlice, AnUnknownAlignmentKeepsTheCellOffset) {
  Owned g(grid(nullptr, 10, 5, 100, 40, 2, 2));
  g.sl->PaddingLeft = 4;
  for (int i = 0; i < 3; ++i) NewSlice(g.sl);
  Slice* child = NewSlice(g.sl);
  child->AlignHoriz = 3;
  child->AlignVert = -1;
  child->X = 7;
  child->Y = 2;
  RefreshSliceScreenPos(child);
  // 50 + 7 across and 20 + 2 down: the grid's own position of 10, 5 and its left padding of 4 are
  // not added.
  EXPECT_EQ(child->ScreenX, 57);
  EXPECT_EQ(child->ScreenY, 22);
}

TEST(GridSlice, NoPaddingThirdChildOfTwoColumnsStartsTheSecondRow) {
  Owned g(grid(nullptr, 0, 0, 100, 40, 2, 2));
  NewSlice(g.sl);
  NewSlice(g.sl);
  Slice* third = NewSlice(g.sl);
  RefreshSliceScreenPos(third);
  EXPECT_EQ(third->ScreenX, 0);
  EXPECT_EQ(third->ScreenY, 20);
}

TEST(GridSlice, FillChildTakesThePaddedCell) {
  Owned g(grid(nullptr, 0, 0, 100, 40, 1, 2));
  g.sl->PaddingLeft = 2;
  g.sl->PaddingRight = 2;
  g.sl->PaddingTop = 1;
  NewSlice(g.sl);
  Slice* fill = NewSlice(g.sl);
  fill->Fill = -1;
  RefreshSliceScreenPos(fill);
  // The second cell spans 50 to 100. Padding of 2 on both sides leaves 46 from 52, and 1 at the
  // top leaves 39 of the 40 rows.
  EXPECT_EQ(fill->ScreenX, 52);
  EXPECT_EQ(fill->ScreenY, 1);
  EXPECT_EQ(fill->Width, 46);
  EXPECT_EQ(fill->Height, 39);
}

TEST_F(GridDrawTest, DrawsTheOutlineAndEachCellsTopAndLeftEdges) {
  Owned g(grid(nullptr, 1, 1, 9, 6, 2, 3));
  GetGridSliceData(g.sl)->Show = -1;
  DrawSlice(g.sl, 0);
  // Cells are 3 by 3, so their left edges stand at 1, 4 and 7 and their top edges at 1 and 4. The
  // outline adds the right edge at 9 and the bottom at 6, which leaves the last column one pixel
  // inside instead of two.
  EXPECT_EQ(page_rows(0, 0, 0, 11, 8), (std::vector<std::string>{
                                           "00000000000",
                                           "05555555550",
                                           "05005005050",
                                           "05005005050",
                                           "05555555550",
                                           "05005005050",
                                           "05555555550",
                                           "00000000000",
                                       }));
}

TEST_F(GridDrawTest, ZeroColumnsPlaceInOneColumnButDrawOnlyTheOutlineAndNoClippedChild) {
  Owned g(grid(nullptr, 0, 0, 10, 4, 2, 1));
  GridSliceData* d = GetGridSliceData(g.sl);
  // ChangeGridSlice would keep the old count, so the 0 goes straight into the record. Placement
  // treats it as one column, which puts the second child in row 1 at 4 / 2 = 2 with the full width
  // of 10.
  d->Cols = 0;
  d->Show = -1;
  Slice* a = solid(g.sl, 1, 1, 7);
  a->Fill = -1;
  Slice* b = solid(g.sl, 1, 1, 7);
  b->Fill = -1;
  RefreshSliceScreenPos(b);
  EXPECT_EQ(b->ScreenY, 2);
  EXPECT_EQ(b->Width, 10);
  g.sl->Clip = -1;
  DrawSlice(g.sl, 0);
  EXPECT_EQ(page_rows(0, 0, 0, 10, 4), (std::vector<std::string>{"5555555555", "5000000005", "5000000005",
                                                                   "5555555555"}));
}

TEST_F(GridDrawTest, ClippingDrawsEachChildInsideItsCellAndOnlyAsManyAsTheCells) {
  Owned g(grid(nullptr, 0, 0, 4, 4, 2, 2));
  g.sl->Clip = -1;
  solid(g.sl, 3, 3, 1);  // larger than its 2x2 cell: cut to it
  // With the solid above there are five children for four cells. The fifth, colour 5, would start
  // a third row at y = 4, and the zero rows expected there show that it is not drawn.
  for (int colour = 2; colour <= 5; ++colour) solid(g.sl, 1, 1, colour)->Fill = -1;
  DrawSlice(g.sl, 0);
  EXPECT_EQ(page_rows(0, 0, 0, 5, 7),
            (std::vector<std::string>{"11220", "11220", "33440", "33440", "00000", "00000", "00000"}));
  // The offset is shared between drawings, so a value left over from the last cell would shift
  // whatever is drawn next.
  EXPECT_EQ(SliceDrawOffset.x, 0);
  EXPECT_EQ(SliceDrawOffset.y, 0);
}

TEST_F(GridDrawTest, HugeRowAndColumnCountsDrawOnlyWhatReachesThePage) {
  auto start = std::chrono::steady_clock::now();
  // Cells of no size: every line falls on the outline's left and top.
  Owned tiny(grid(nullptr, 2, 2, 6, 3, INT_MAX, INT_MAX));
  GetGridSliceData(tiny.sl)->Show = -1;
  DrawSlice(tiny.sl, 0);
  EXPECT_EQ(page_rows(0, 0, 0, 10, 6),
            (std::vector<std::string>{"0000000000", "0000000000", "0055555500", "0050000500", "0055555500",
                                      "0000000000"}));
  // A grid two billion pixels wide of 1-pixel columns, far left of the page.
  page_clear(0, 0);
  // INT_MAX / 2^30 is 1 in whole numbers, so each column is one pixel wide and the page shows
  // columns 1000000 to 1000319. The three children sit in columns 0 to 2, far off the page.
  Owned wide(grid(nullptr, -1000000, 0, INT_MAX, 4, 1, 1 << 30));
  GetGridSliceData(wide.sl)->Show = -1;
  wide.sl->Clip = -1;
  for (int i = 0; i < 3; ++i) solid(wide.sl, 1, 1, 7)->Fill = -1;
  DrawSlice(wide.sl, 0);
  // Row 2 lies between the outline's top and bottom, so its 320 pixels can only come from the
  // columns' left edges.
  EXPECT_EQ(page_rows(0, 0, 2, 320, 1)[0], std::string(320, '5'));
  // The limit fails a loop that walks through every row, column or cell instead of only those on
  // the page.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(GridSlice, ChangeGridSliceKeepsZeroAndRefusesOtherTypes) {
  Owned g(grid(nullptr, 0, 0, 10, 10, 3, 4));
  ChangeGridSlice(g.sl, 0, -1);
  EXPECT_EQ(GetGridSliceData(g.sl)->Rows, 3);
  EXPECT_EQ(GetGridSliceData(g.sl)->Cols, 4);
  // Of this record the new grid takes Show but not the counts: it starts with 1 row whatever is
  // asked for.
  GridSliceData start{.Show = -1, .Rows = 9, .Cols = 9};
  Owned fresh(NewGridSlice(nullptr, &start));
  EXPECT_EQ(GetGridSliceData(fresh.sl)->Rows, 1);
  EXPECT_EQ(GetGridSliceData(fresh.sl)->Show, -1);
  LogCapture log;
  ChangeGridSlice(nullptr, 1, 1);
  EXPECT_TRUE(log.contains("ChangeGridSlice null ptr"));
  Owned r(NewSliceByType(SL_RECTANGLE, nullptr, 0));
  ChangeGridSlice(r.sl, 1, 1);
  EXPECT_TRUE(log.contains("Attempt to use Rectangle slice " + slice_address_text(r.sl) + " as a grid"));
  GridChildDraw(r.sl, 0);
  EXPECT_TRUE(log.contains("GridChildDraw illegal slice type"));
}

class MenuSliceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int font[1025] = {};
    for (int i = 0; i < 1024; ++i) font[i] = 0xFFFF;  // every glyph a solid 8x8 block
    fonts_from_bitmap(font);
    DefaultUIColors(uicolors);
    // Each of these UI colours is drawn as its own number, so the digit read from the page tells
    // which one was chosen. Plain text and the outline get 5 and 6 to stand apart from them.
    for (int i : {2, 3, 4}) uicolors[i] = i;
    uicolors[UI_TEXT] = 5;
    uicolors[UI_OUTLINE] = 6;
  }
  // The colour inside the first character of the caption.
  static int caption_colour(const Slice* item) {
    // Three pixels in from the corner is inside the solid 8 by 8 glyph and away from the outline
    // around it.
    return page_rows(0, item->ScreenX + 3, item->ScreenY + 3, 1, 1)[0][0] - '0';
  }
  GameStateGuard guard;
  TestGraphics gfx;
};

TEST_F(MenuSliceTest, OnlyTheSelectedItemBlinks) {
  Owned menu(NewMenuSlice(nullptr, nullptr));
  GetMenuSliceData(menu.sl)->Selected = 1;
  std::vector<Slice*> items;
  for (int i = 0; i < 3; ++i) {
    // The 99 must not survive: an item added to a menu gets its place among the children as its
    // ordinal. Only the last item is disabled.
    MenuItemSliceData d{.Ordinal = 99, .Caption = "A", .Disabled = i == 2 ? -1 : 0};
    items.push_back(NewMenuItemSlice(menu.sl, &d));
    items.back()->Y = 10 * i;
    EXPECT_EQ(GetMenuItemSliceData(items.back())->Ordinal, i);
  }
  std::vector<int> seen;
  // Nothing but the drawing happens between the two frames, so drawing the menu is what moves the
  // blink on.
  for (int frame = 0; frame < 2; ++frame) {
    DrawSlice(menu.sl, 0);
    for (Slice* it : items) seen.push_back(caption_colour(it));
  }
  // Three items for each frame: the plain one stays 5, the selected one changes from 4 to 3, and
  // the disabled one stays 2.
  EXPECT_EQ(seen, (std::vector<int>{5, 4, 2, 5, 3, 2}));
  UpdateMenuItemSlice(items[0]);
  EXPECT_EQ(items[0]->Width, 8);
}

TEST_F(MenuSliceTest, AnItemOutsideAMenuIsDrawnUnselected) {
  // A rectangle's record read as a menu's would say Selected 0 (FgCol) and
  // blink phase -1 (Border): the item would take UI colour 2.
  Owned rect(NewSliceByType(SL_RECTANGLE, nullptr, 0));
  MenuItemSliceData d{.Ordinal = 0, .Caption = "A", .Disabled = 0};
  Slice* inside = NewMenuItemSlice(rect.sl, &d);
  DrawSlice(rect.sl, 0);
  EXPECT_EQ(caption_colour(inside), 5);
  Owned orphan(NewMenuItemSlice(nullptr, &d));
  EXPECT_EQ(GetMenuItemSliceData(orphan.sl)->Ordinal, 0);
  // Moved clear of the item drawn before; at the same place that item's pixel of colour 5 would
  // satisfy the check even if this one drew nothing.
  orphan.sl->X = 40;
  DrawSlice(orphan.sl, 0);
  EXPECT_EQ(caption_colour(orphan.sl), 5);
}

}  // namespace
