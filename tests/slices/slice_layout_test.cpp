/*
 * Builds small slice trees, lays them out and checks the screen positions, pixels, hits and clamps
 * that result. Layout flows from the tree downwards: a slice's own fields and those of what it is
 * placed against give ScreenX and ScreenY, and these are only brought up to date by a refresh or a
 * draw. So the tests change the inputs first, then call RefreshSliceScreenPos or DrawSlice, then
 * compare. Tests that draw set up TestGraphics first and read page 0 back as strings with one
 * digit per pixel.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "gfx/boxes.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "slices/slice.h"
#include "slices/slice_layout.h"
#include "slices/slice_types.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/page_rows.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

// Owns a root of 320 by 200. Deleting the root frees everything parented below it, so slices made
// under it need no clean-up of their own.
struct Tree {
  Slice* root = NewSlice(nullptr);
  Tree() {
    root->Width = 320;
    root->Height = 200;
  }
  ~Tree() { DeleteSlice(root); }
};

// The position is parent start + left padding + aligned point of the padded box + X - anchor point
// of the child. For {2, 1, 0, 20, -5} the padded width is 300, so 10 + 300 - 5 - 50 = 255.
TEST(SliceLayout, AlignAnchorAndPaddingGiveTheScreenPosition) {
  struct Case {
    int align, anchor, pad_left, pad_right, x, want_x;
  } cases[] = {
      {0, 0, 0, 0, 0, 10},      // left edge of the parent at 10
      {1, 1, 0, 0, 0, 10 + 110},  // centred 100 in 320: 160 - 50
      {2, 2, 0, 0, 0, 10 + 220},  // right edges together
      {1, 2, 0, 0, 0, 10 + 60},
      {0, 0, 7, 0, 3, 20},      // padding and X add
      {1, 0, 10, 30, 0, 10 + 10 + 140},  // centre of the padded box
      {2, 1, 0, 20, -5, 10 + 300 - 50 - 5},
      {5, 0, 0, 0, 4, 4},       // unknown alignment counts from 0
      {0, 7, 0, 0, 0, 10},      // unknown anchor is 0
  };
  for (const Case& c : cases) {
    // Neither slice is in a tree: DefaultChildRefresh is handed both, so the parent's screen
    // position can be set by hand.
    Slice p;
    p.ScreenX = 10;
    p.ScreenY = 0;
    p.Width = 320;
    p.Height = 200;
    p.PaddingLeft = c.pad_left;
    p.PaddingRight = c.pad_right;
    Slice ch;
    ch.Width = 100;
    ch.Height = 100;
    ch.AlignHoriz = c.align;
    ch.AnchorHoriz = c.anchor;
    ch.X = c.x;
    // Vertically the same rules with the other fields.
    ch.AlignVert = c.align;
    ch.AnchorVert = c.anchor;
    ch.Y = c.x;
    // The vertical start and size now equal the horizontal ones, so one expected number serves
    // both axes.
    p.ScreenY = 10;
    p.Height = 320;
    p.PaddingTop = c.pad_left;
    p.PaddingBottom = c.pad_right;
    DefaultChildRefresh(&p, &ch);
    EXPECT_EQ(ch.ScreenX, c.want_x) << c.align << " " << c.anchor << " " << c.pad_left;
    EXPECT_EQ(ch.ScreenY, c.want_x) << c.align << " " << c.anchor << " " << c.pad_left;
  }
  // Half of an odd width rounds down: 5 / 2 gives 2. The height is left at its default, which puts
  // the bottom edge at 0.
  Slice odd;
  odd.Width = 5;
  odd.AnchorHoriz = 1;
  EXPECT_EQ(SliceXAnchor(&odd), 2);
  EXPECT_EQ(SliceEdgeY(&odd, 2), 0);
}

// A filling slice ignores its own X of 30 and its right alignment. It starts at 10 + 2 and 20 + 3,
// and its size is 100 - 2 - 4 by 50 - 3 - 5.
TEST(SliceLayout, FillTakesThePaddedBoxAtEachRefresh) {
  Tree t;
  Slice* parent = NewSlice(t.root);
  parent->X = 10;
  parent->Y = 20;
  parent->Width = 100;
  parent->Height = 50;
  parent->PaddingLeft = 2;
  parent->PaddingTop = 3;
  parent->PaddingRight = 4;
  parent->PaddingBottom = 5;
  Slice* fill = NewSlice(parent);
  fill->Fill = -1;
  fill->X = 30;
  fill->AlignHoriz = 2;
  RefreshSliceScreenPos(fill);
  EXPECT_EQ(fill->ScreenX, 12);
  EXPECT_EQ(fill->ScreenY, 23);
  EXPECT_EQ(fill->Width, 94);
  EXPECT_EQ(fill->Height, 42);
  // The left padding becomes 7, giving 10 + 7 = 17 and 100 - 7 - 4 = 89. The size is worked out
  // afresh from the parent, not from the slice's previous width.
  parent->PaddingLeft += 5;
  RefreshSliceScreenPos(fill);
  EXPECT_EQ(fill->ScreenX, 17);
  EXPECT_EQ(fill->Width, 89);
}

// The parent counts only while nothing else is chosen: 50 + 1 under a, then 100 + 1 once b is
// attached. Refreshing c must also bring a or b up to date, as neither is refreshed here on its
// own.
TEST(SliceLayout, AttachedAndAttachModeChooseWhatASliceIsPlacedAgainst) {
  Tree t;
  Slice* a = NewSlice(t.root);
  a->X = 50;
  Slice* b = NewSlice(t.root);
  b->X = 100;
  Slice* c = NewSlice(a);
  c->X = 1;
  RefreshSliceScreenPos(c);
  EXPECT_EQ(c->ScreenX, 51);
  c->Attached = b;
  RefreshSliceScreenPos(c);
  EXPECT_EQ(c->ScreenX, 101);
  // The mode outranks the Attached pointer, which still names b.
  c->AttachMode = 1;
  EXPECT_EQ(GetSliceDrawAttachParent(c), slice_screen());
}


// Makes a rectangle that shows up in page_rows as the digit of its colour. It belongs to the
// parent's tree, so callers keep the pointer only to change or check it.
Slice* solid(Slice* parent, int x, int y, int w, int h, int colour) {
  Slice* r = NewSliceByType(SL_RECTANGLE, parent, 0);
  r->X = x;
  r->Y = y;
  r->Width = w;
  r->Height = h;
  ChangeRectangleSlice(r, -2, colour, -1, -2, 0);
  return r;
}

TEST(SliceLayout, DrawsContentUnderChildrenAndClipsToThePaddedBox) {
  TestGraphics gfx;
  Tree t;
  // Covers columns 1 to 6 and rows 1 to 4. With its padding the clip area is columns 2 to 6 and
  // rows 2 to 4, so the child below, starting at column 4 and row 3, keeps 3 by 2 pixels and the
  // screen-placed one keeps a single pixel at 2,2.
  Slice* back = solid(t.root, 1, 1, 6, 4, 1);
  back->Clip = -1;
  back->PaddingLeft = 1;
  back->PaddingTop = 1;
  solid(back, 2, 1, 9, 9, 2);  // runs past the padded box: clipped
  Slice* screen_placed = solid(back, 0, 0, 3, 3, 3);
  screen_placed->AttachMode = 1;  // placed at 0,0 on the screen, still clipped by back
  Slice* hidden = solid(t.root, 0, 0, 3, 3, 4);
  hidden->Visible = 0;
  // Visible in itself, but a hidden parent takes its whole subtree out of the drawing, so no 5
  // appears.
  solid(hidden, 0, 0, 1, 1, 5);
  DrawSlice(t.root, 0);
  EXPECT_EQ(page_rows(0, 0, 0, 9, 6), (std::vector<std::string>{
                                       "000000000",
                                       "011111100",
                                       "013111100",
                                       "011122200",
                                       "011122200",
                                       "000000000",
                                   }));
  // The draw offset is shared by all drawing, so it has to be back at zero afterwards or the next
  // draw would be shifted.
  EXPECT_EQ(SliceDrawOffset.x, 0);
  EXPECT_EQ(SliceDrawOffset.y, 0);
}

// The outer clip leaves columns 2 to 5 and rows 0 to 2. The inner one starts at 3,1 and cuts that
// to columns 3 to 5 and rows 1 to 2. The last box begins at column 2, outside the inner clip, and
// must not get that column back from the outer one.
TEST(SliceLayout, NestedClipsNarrowEachOther) {
  TestGraphics gfx;
  Tree t;
  Slice* outer = solid(t.root, 2, 0, 4, 3, 1);
  outer->Clip = -1;
  Slice* inner = solid(outer, 1, 1, 6, 6, 2);
  inner->Clip = -1;
  solid(inner, -1, 0, 9, 9, 3);
  DrawSlice(t.root, 0);
  EXPECT_EQ(page_rows(0, 0, 0, 8, 4), (std::vector<std::string>{"00111100", "00133300", "00133300", "00000000"}));
}

// DrawSlice lays slices out as it reaches them and passes over invisible ones, so the new X of 9
// is not taken up and ScreenX stays 5.
TEST(SliceLayout, InvisibleSliceKeepsItsOldPosition) {
  TestGraphics gfx;
  Tree t;
  Slice* s = NewSlice(t.root);
  s->X = 5;
  DrawSlice(t.root, 0);
  EXPECT_EQ(s->ScreenX, 5);
  s->Visible = 0;
  s->X = 9;
  DrawSlice(t.root, 0);
  EXPECT_EQ(s->ScreenX, 5);
}

// Drawing goes down the tree and a refresh goes up the attach chain. Both must stop at a limit and
// log it, instead of using up the stack on 5000 levels.
TEST(SliceLayout, DeepTreesDrawAndRefreshWithinACap) {
  TestGraphics gfx;
  Tree t;
  Slice* cur = t.root;
  for (int i = 0; i < 5000; ++i) {
    cur = NewSlice(cur);
    cur->X = 1;
  }
  LogCapture log;
  DrawSlice(t.root, 0);
  EXPECT_TRUE(log.contains("DrawSlice: slice tree deeper than"));
  RefreshSliceScreenPos(cur);
  EXPECT_TRUE(log.contains("RefreshSliceScreenPos: attach chain longer than"));
}

// Boxes include their first pixel but not their end: 0 to 9 and 10 to 19 only touch, while a start
// at 9 shares one column. A box of no width hits nothing.
TEST(SliceLayout, CollisionOfBoxes) {
  struct Case {
    int ax, aw, bx, bw, want;
  } cases[] = {{0, 10, 10, 10, 0}, {0, 10, 9, 10, -1}, {5, 2, 0, 20, -1}, {0, 0, 0, 10, 0}};
  for (const Case& c : cases) {
    Slice a, b;
    a.ScreenX = c.ax;
    a.Width = c.aw;
    b.ScreenX = c.bx;
    b.Width = c.bw;
    // Equal heights at the same default ScreenY always overlap, so the horizontal numbers alone
    // decide.
    a.Height = b.Height = 10;
    EXPECT_EQ(SliceCollide(&a, &b), c.want) << c.ax << " " << c.bx;
  }
  Slice p;
  p.ScreenX = 2;
  p.Width = 3;
  p.Height = 1;
  // Starting at 2 with width 3, the box holds columns 2 to 4.
  EXPECT_EQ(SliceCollidePoint(&p, 4, 0), -1);
  EXPECT_EQ(SliceCollidePoint(&p, 5, 0), 0);
}

TEST(SliceLayout, FindAtPointCountsMatchesInPreOrderAndSkipsSpecial) {
  Tree t;
  auto box = [](Slice* parent, int type) {
    Slice* s = NewSliceByType(type, parent, 0);
    s->Width = s->Height = 10;
    return s;
  };
  Slice* a = box(t.root, SL_CONTAINER);
  Slice* a1 = box(a, SL_CONTAINER);
  box(t.root, SL_SPECIAL);
  Slice* c = box(t.root, SL_CONTAINER);
  // nth is counted down by one for each match until it reaches the wanted slice, so it is set
  // again before each call. Going into children, a is match 0 and a1 is match 1; without them,
  // match 1 is c.
  int nth = 1;
  EXPECT_EQ(FindSliceAtPoint(t.root, 5, 5, nth, 1), a1);
  nth = 1;
  EXPECT_EQ(FindSliceAtPoint(t.root, 5, 5, nth, 0), c);
  // A negative start never reaches zero, so the whole tree is counted: a, a1 and c take -1 to -4.
  nth = -1;
  EXPECT_EQ(FindSliceAtPoint(t.root, 5, 5, nth, 1), nullptr);
  EXPECT_EQ(nth, -4);
  nth = 0;
  EXPECT_EQ(FindSliceCollision(t.root, a, nth, 1), c);  // a and its subtree are skipped
}

TEST(SliceLayout, ClampMovesInsideAndLeftEdgeWins) {
  Tree t;
  Slice* outer = NewSlice(t.root);
  outer->X = 10;
  outer->Y = 10;
  outer->Width = 30;
  outer->Height = 30;
  struct Case {
    int x, w, want_x;
  } cases[] = {{0, 10, 10}, {35, 10, 30}, {15, 10, 15}, {10, 40, 10}, {12, 40, 10}, {0, 40, 10}};
  for (const Case& c : cases) {
    Slice* inner = NewSlice(t.root);
    inner->X = inner->Y = c.x;
    inner->Width = inner->Height = c.w;
    SliceClamp(outer, inner);
    EXPECT_EQ(inner->X, c.want_x) << c.x << " " << c.w;
    EXPECT_EQ(inner->Y, c.want_x) << c.x << " " << c.w;
    DeleteSlice(inner);
  }
  // The position of a filling slice comes from its parent, so moving its X would change nothing on
  // screen. The call is refused with a log line.
  Slice* filled = NewSlice(t.root);
  filled->Fill = -1;
  filled->X = 99;
  LogCapture log;
  SliceClamp(outer, filled);
  EXPECT_TRUE(log.contains("SliceClamp cannot move slices with .Fill=ON"));
  EXPECT_EQ(filled->X, 99);
}

// Positions, sizes and paddings of any int, as scripts may store them: laid
// out without overflow, clipped where drawn, negative sizes drawing nothing.
TEST(FarSlices, NegativeSizesDrawNothing) {
  TestGraphics gfx;
  Tree s;
  // Each box has just one bad dimension, -4 wide, -4 high or 0 wide, so either one alone must be
  // enough to stop the drawing.
  solid(s.root, 6, 6, -4, 3, 1);
  solid(s.root, 6, 6, 3, -4, 2);
  solid(s.root, 0, 0, 0, 3, 3);
  DrawSlice(s.root, 0);
  EXPECT_EQ(page_rows(0, 0, 0, 10, 10), std::vector<std::string>(10, "0000000000"));
}

TEST(FarSlices, LayoutDoesNotWrapAround) {
  Tree s;
  Slice* parent = solid(s.root, 100, 0, 50, 50, 1);
  // The two paddings nearly cancel: 50 - INT_MAX - INT_MIN is 51, the width the filler should get.
  parent->PaddingLeft = INT_MAX;
  parent->PaddingRight = INT_MIN;
  Slice* right = solid(parent, INT_MAX, 0, 10, 10, 2);
  // The far edge, 100 + INT_MAX, does not fit an int, yet the hit test must still find 5000 inside
  // and 99 outside.
  Slice* wide = solid(s.root, 100, 0, INT_MAX, 10, 3);
  Slice* filler = solid(parent, 0, 0, 1, 1, 4);
  filler->Fill = -1;
  RefreshSliceScreenPos(right);
  RefreshSliceScreenPos(wide);
  RefreshSliceScreenPos(filler);
  EXPECT_GT(right->ScreenX, 320);  // far right, not wrapped round to the left
  EXPECT_EQ(right->X, INT_MAX);    // stored as given
  EXPECT_TRUE(SliceCollidePoint(wide, 5000, 5));
  EXPECT_FALSE(SliceCollidePoint(wide, 99, 5));
  EXPECT_GT(filler->Width, 0);  // 50 - INT_MAX - INT_MIN, not wrapped
}

// A box far larger than the page is cut before it is drawn, in steps that
// keep the pattern: the page shows what the whole box would show.
TEST(FarSlices, AHugeBoxLooksAsDrawnWhole) {
  TestGraphics gfx;
  Tree s;
  // The colour argument of -1 keeps the 1 given by solid, matching the 1 passed to draw_edgebox
  // below.
  ChangeRectangleSlice(solid(s.root, -1001, -999, 1500, 1400, 1), -2, -1, 7, -1, BOX_TRANSLUCENT);
  DrawSlice(s.root, 0);
  // The reference is drawn from its true origin on a page of its own, so a pattern shifted by the
  // cut would show as a difference.
  const int whole = page_new(320, 200);
  draw_edgebox(-1001, -999, 1500, 1400, 1, 7, whole, BOX_TRANSLUCENT, -1);
  EXPECT_EQ(page_rows(0, 0, 0, 320, 200), page_rows(whole, 0, 0, 320, 200));
  page_free(whole);
  // Its far edges stay out of view, and one at any distance is cut too.
  Tree t;
  // Runs from about -1073741824 to 1073741823 both ways, so it covers the page and whatever the
  // first tree left there.
  solid(t.root, INT_MIN / 2, INT_MIN / 2, INT_MAX, INT_MAX, 2);
  DrawSlice(t.root, 0);
  EXPECT_EQ(page_rows(0, 0, 0, 4, 2), (std::vector<std::string>{"2222", "2222"}));
}

}  // namespace
