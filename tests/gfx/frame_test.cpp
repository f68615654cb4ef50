/*
 * Exercises frames from creation to release: arrays, views into another frame, reference counts,
 * and the operations that flip, copy, fill, rotate and describe them. A view points into its
 * base's pixels and holds a reference on it, so the order of releases matters, and a release that
 * is carried out sets the caller's pointer to null. Pixel results are mostly compared as rows of
 * digits from frame_rows. The clip rectangle is global state that must not outlive its frame.
 */
#include "gfx/frame.h"

#include <gtest/gtest.h>

#include "gfx/draw.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

// A w by h frame whose pixel x, y holds 1 + x + w * y (kept below 10 in the grids).
Frame* numbered(int w, int h) {
  // Pixels are addressed by pitch but numbered by width, so the values don't depend on row
  // padding.
  Frame* f = frame_create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) f->image[y * f->pitch + x] = static_cast<uint8_t>(1 + x + w * y);
  return f;
}

TEST(Frame, CreateGivesZeroedArrayWithElementFlags) {
  Frame* f = frame_create(3, 2, 3, true, true);
  ASSERT_NE(f, nullptr);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(f[k].arraylen, 3);
    EXPECT_EQ(f[k].pitch, 3);
    // Element 0 lacks the flag because the whole array is released through it.
    EXPECT_EQ((f[k].flags & FRAME_ARRAYELEM) != 0, k > 0);
    ASSERT_NE(f[k].mask, nullptr);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f[k].image[i] | f[k].mask[i], 0);
  }
  frame_release(f);
  EXPECT_EQ(f, nullptr);
}

TEST(Frame, CreateRefusesBadSizes) {
  LogCapture log;
  EXPECT_EQ(frame_create(-1, 5), nullptr);
  EXPECT_EQ(frame_create(5, 5, 0), nullptr);
  EXPECT_TRUE(log.contains("frame_create: invalid size"));
}

TEST(Frame, ViewClampsToItsBase) {
  // Expected sizes are what is left of the base: a view at 3, 4 asking for 100 by 100 gets 10 - 3
  // = 7 columns and 10 - 4 = 6 rows.
  Frame* base = frame_create(10, 10);
  struct Case { int x, y, w, h, ew, eh, ex, ey; } cases[] = {
      {-5, 0, 20, 4, 10, 4, 0, 0},  // negative x shortens the view and starts at column 0
      {10, 0, 5, 5, 0, 0, 0, 0},    // starting at the right edge gives 0 by 0
      {3, 4, 100, 100, 7, 6, 3, 4},
      {2, 2, 0, 5, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Frame* v = frame_make_view(base, c.x, c.y, c.w, c.h);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->w, c.ew) << c.x << "," << c.y;
    EXPECT_EQ(v->h, c.eh) << c.x << "," << c.y;
    // A view keeps the base's pitch, even when it is empty, because its rows lie inside the base's
    // rows.
    EXPECT_EQ(v->pitch, 10);
    if (c.ew) {
      EXPECT_EQ(v->image, base->image + c.ey * 10 + c.ex);
    }
    frame_release(v);
  }
  // Each view gave its reference back, leaving the creator's.
  EXPECT_EQ(base->refcount, 1);
  frame_release(base);
}

TEST(Frame, ViewOfViewHoldsTheOuterBase) {
  Frame* base = numbered(4, 4);
  Frame* outer = frame_make_view(base, 1, 1, 3, 3);
  Frame* inner = frame_make_view(outer, 1, 1, 2, 2);
  // A view of a view refers to the frame that owns the pixels, not to the outer view. The base
  // therefore counts three holders: its creator and two views.
  EXPECT_EQ(inner->base, base);
  EXPECT_EQ(base->refcount, 3);
  // The two offsets add up, so this is base pixel 2, 2, which holds 11.
  EXPECT_EQ(inner->image[0], 1 + 2 + 4 * 2);
  frame_release(inner);
  EXPECT_EQ(base->refcount, 2);
  frame_release(base);  // the outer view still holds it
  // The release above cleared the variable base, so the frame is reached through the view.
  EXPECT_EQ(outer->base->refcount, 1);
  EXPECT_EQ(outer->image[0], 1 + 1 + 4 * 1);
  frame_release(outer);  // frees the base too (checked by the sanitizers)
}

TEST(Frame, UncountedFrameIsFreedByFirstReleaseAndViewsDoNotCountIt) {
  LogCapture log;
  Frame* f = frame_create(4, 4);
  f->refcount = FRAME_NOT_COUNTED;
  // The call still returns the frame, but logs an error and leaves the marker in the count.
  EXPECT_EQ(frame_addref(f), f);
  EXPECT_TRUE(log.contains("tried to reference a non-refcounted sprite!"));
  EXPECT_EQ(f->refcount, FRAME_NOT_COUNTED);
  // A view of it neither counts nor frees it.
  Frame* v = frame_make_view(f, 0, 0, 2, 2);
  frame_release(v);
  EXPECT_EQ(f->refcount, FRAME_NOT_COUNTED);
  frame_release(f);
  EXPECT_EQ(f, nullptr);
}

TEST(Frame, ReleasingAnArrayElementIsRefused) {
  LogCapture log;
  Frame* arr = frame_create(2, 2, 3);
  Frame* elem = &arr[1];
  frame_release(elem);
  EXPECT_TRUE(log.contains("arrayelem with refcount = 0"));
  EXPECT_EQ(elem, &arr[1]);  // not cleared
  // The refused release was logged with a count of 0, so the element's count is set to 1 again
  // before the array goes as a whole.
  arr[1].refcount = 1;
  frame_release(arr);
}

TEST(Frame, FreeingTheClipFrameDropsTheClip) {
  Frame* a = frame_create(8, 8);
  clip_set_frame(1, 1, 5, 5, a);
  ASSERT_EQ(clip_rect.frame, a);
  frame_release(a);
  EXPECT_EQ(clip_rect.frame, nullptr);
  // A later frame, even at the same address, starts with its whole area.
  Frame* b = frame_create(8, 8);
  // With the old clip of 1, 1 to 5, 5 still in force, row 0 would stay empty.
  rectangle(0, 0, 8, 8, 3, b);
  EXPECT_EQ(frame_rows(b)[0], "33333333");
  frame_release(b);
}

TEST(Frame, FlipsMirrorBothPlanesAndRefuseSharedFrames) {
  Frame* f = frame_create(3, 2, 1, true, true);
  uint8_t img[] = {1, 2, 3, 4, 5, 6};
  std::copy(img, img + 6, f->image);
  // One marked mask pixel shows that the mask moves with the image: index 0 goes to 2 in the
  // horizontal flip, then to 2 + 3 = 5 in the vertical one.
  f->mask[0] = 9;
  frame_flip_h(f);
  EXPECT_EQ(frame_rows(f), (std::vector<std::string>{"321", "654"}));
  EXPECT_EQ(f->mask[2], 9);
  frame_flip_v(f);
  EXPECT_EQ(frame_rows(f), (std::vector<std::string>{"654", "321"}));
  EXPECT_EQ(f->mask[5], 9);
  LogCapture log;
  // A second holder makes the frame shared, so the next flip must leave the pixels alone. Both
  // references are released at the end.
  Frame* second = frame_addref(f);
  frame_flip_h(f);
  EXPECT_TRUE(log.contains("illegal hflip on '"));
  EXPECT_EQ(frame_rows(f)[0], "654");
  frame_release(second);
  frame_release(f);
}

TEST(Frame, CopyOfANarrowViewIsWhole) {
  Frame* big = numbered(9, 3);
  Frame* v = frame_make_view(big, 2, 0, 3, 3);
  Frame* c = frame_copy_new(v, false, true);
  // The copy is packed to its own width and doesn't take over the pitch of 9 from the big frame.
  EXPECT_EQ(c->pitch, 3);
  EXPECT_EQ(frame_rows(c), frame_rows(v));
  ASSERT_NE(c->mask, nullptr);
  EXPECT_EQ(c->mask[0], c->image[0]);  // the mask of a maskless source is its image
  Frame* blank = frame_copy_new(v, true, false);
  EXPECT_EQ(frame_rows(blank)[0], "000");
  EXPECT_EQ(blank->mask, nullptr);
  frame_release(blank);
  frame_release(c);
  frame_release(v);
  frame_release(big);
}

TEST(Frame, FillCoversOnlyTheViewAndClearsTheMask) {
  Frame* base = frame_create(4, 3, 1, true, true);
  std::fill(base->mask, base->mask + 12, 1);
  Frame* v = frame_make_view(base, 1, 1, 2, 2);
  frame_fill(v, 7);
  EXPECT_EQ(frame_rows(base), (std::vector<std::string>{"0000", "0770", "0770"}));
  // Index 5 is row 1, column 1, the view's first pixel; index 4 is just left of the view and keeps
  // its mask.
  EXPECT_EQ(base->mask[5], 0);
  EXPECT_EQ(base->mask[4], 1);
  frame_release(v);
  frame_release(base);
}

TEST(Frame, RotationsTurnTheImage) {
  Frame* f = numbered(3, 2);  // 123 / 456
  // The width and height swap. Turning left makes the right column, 3 and 6, the top row; turning
  // right makes the left column, read upward as 4 and 1, the top row.
  Frame* l = frame_rotate_left(f);
  Frame* r = frame_rotate_right(f);
  EXPECT_EQ(frame_rows(l), (std::vector<std::string>{"36", "25", "14"}));
  EXPECT_EQ(frame_rows(r), (std::vector<std::string>{"41", "52", "63"}));
  frame_release(l);
  frame_release(r);
  frame_release(f);
}

TEST(Frame, DescribeAndValidate) {
  EXPECT_EQ(frame_describe(nullptr), "'(null)'");
  Frame* f = frame_create(5, 6, 2);
  std::string d = frame_describe(f);
  EXPECT_NE(d.find(") 2x5x6 img=0x"), std::string::npos) << d;
  EXPECT_NE(d.find(" pitch=5 cached=0 aelem=0 view=0 base=0x0 refc=1' "), std::string::npos) << d;
  // A valid frame gives -1, not 1.
  EXPECT_EQ(frame_validate(f), -1);
  LogCapture log;
  // A pitch below the width of 5 would make rows overlap. It is restored before the release.
  f->pitch = 2;
  EXPECT_EQ(frame_validate(f), 0);
  EXPECT_TRUE(log.contains("Invalid sprite '"));
  f->pitch = 5;
  frame_release(f);
}

}  // namespace
