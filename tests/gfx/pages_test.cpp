/*
 * Exercises the table of video pages through its whole life: creating, registering, drawing,
 * presenting and freeing. Most tests draw into a page, present it and then inspect the picture or
 * palette that test_backend recorded. The clip rectangle is shared state that points at a page's
 * frame, so several tests check where it points once that frame is freed or replaced. The last
 * test starts the graphics layer on SDL's dummy drivers instead and puts the test backend back
 * afterwards.
 */
#include "gfx/pages.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "data/uicolors.h"
#include "gfx/draw.h"
#include "gfx/frame.h"
#include "gfx/palette.h"
#include "platform/platform.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

// The graphics are set up anew for each test with pages 0 to 3 taken, so the first page a test
// adds is number 4.
class Pages : public ::testing::Test {
 protected:
  TestGraphics graphics;
};

TEST_F(Pages, StartGivesFourBlankPages) {
  ASSERT_EQ(video_pages.size(), 4u);
  for (Frame* f : video_pages) {
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->w, 320);
    EXPECT_EQ(f->h, 200);
    EXPECT_EQ(f->mask, nullptr);
  }
  EXPECT_EQ(clip_rect.frame, video_pages[0]);
}

TEST_F(Pages, FreeChecksItsPageNumber) {
  LogCapture log;
  int p = page_new(10, 10);
  page_free(p);
  // Two numbers lie outside the table, and p was valid until it was freed. The log is cleared each
  // round so that an earlier message cannot satisfy the check.
  for (int bad : {-1, 99, p}) {
    log.clear();
    page_free(bad);
    EXPECT_TRUE(log.contains("Tried to free unallocated/invalid page " + std::to_string(bad))) << bad;
  }
  // Freeing empties the slot but does not shrink the table: four starting pages and p make 5.
  EXPECT_EQ(video_pages.size(), 5u);
}

TEST_F(Pages, SlotsAreReusedBeforeTheTableGrows) {
  int a = page_new(5, 5), b = page_new(5, 5);
  EXPECT_EQ(a, 4);
  EXPECT_EQ(b, 5);
  page_free(2);
  // The emptied slot 2 is taken first; with no gap left, the next page extends the table at 6.
  EXPECT_EQ(page_new(5, 5), 2);
  EXPECT_EQ(page_new(5, 5), 6);
  EXPECT_EQ(video_pages.size(), 7u);
}

TEST_F(Pages, FreeingTheClipPageMovesTheClipToPageZero) {
  int p = page_new(50, 50);
  clip_set_page(5, 5, 10, 10, p);
  page_free(p);
  // The clip must not keep pointing at a freed frame. It falls back to the whole of page 0, with
  // inclusive edges, hence 319 and 199.
  EXPECT_EQ(clip_rect.frame, video_pages[0]);
  EXPECT_EQ(clip_rect.right, 319);
  EXPECT_EQ(clip_rect.bottom, 199);
}

TEST_F(Pages, OperationsOnBadPagesAreLoggedAndHarmless) {
  LogCapture log;
  // Page 3 stays a number inside the table but has no frame, so a range check alone would not
  // catch it.
  page_free(3);
  page_clear(3, 1);
  page_copy(0, 3);
  page_present(3);
  EXPECT_EQ(page_fit_window(3), 0);
  EXPECT_TRUE(log.contains("page_clear: invalid page 3"));
  EXPECT_TRUE(log.contains("page_copy: invalid page 3"));
  EXPECT_TRUE(log.contains("page_present: invalid page 3"));
  EXPECT_TRUE(test_backend.pages.empty());
}

TEST_F(Pages, RegisteredFramesAreCountedUnlessSingleOwner) {
  Frame* f = frame_create(8, 8);
  int p = page_register(f);
  // The creator holds one reference and the page adds a second; page_free drops only the page's
  // own.
  EXPECT_EQ(f->refcount, 2);
  page_free(p);
  EXPECT_EQ(f->refcount, 1);
  frame_release(f);

  Frame* own = frame_create(8, 8);
  own->refcount = FRAME_NOT_COUNTED;
  LogCapture log;
  p = page_register(own);
  EXPECT_FALSE(log.contains("non-refcounted"));
  page_free(p);  // the page did not count it, so it must not free it
  EXPECT_EQ(own->refcount, FRAME_NOT_COUNTED);
  EXPECT_EQ(own->w, 8);
  frame_release(own);
}

TEST_F(Pages, ClearUsesUiColourZeroAndClearsTheMask) {
  uicolors[0] = 42;
  Frame* f = frame_create(4, 4, 1, true, true);
  std::fill(f->mask, f->mask + 16, 1);
  int p = page_register(f);
  // Colour -1 selects uicolors[0]. Index 15 is the last pixel of the 4 by 4 frame, so the clear
  // has to reach the end.
  page_clear(p, -1);
  EXPECT_EQ(f->image[15], 42);
  EXPECT_EQ(f->mask[15], 0);
  page_free(p);
  frame_release(f);
}

TEST_F(Pages, CopyRespectsTheTargetClip) {
  rectangle_page(0, 0, 320, 200, 7, 1);
  // The clip edges are inclusive: pixel 9 is copied and pixel 10 is not.
  clip_set_page(0, 0, 9, 9, 2);
  page_copy(1, 2);
  EXPECT_EQ(readpixel_frame(video_pages[2], 9, 9), 7);
  EXPECT_EQ(readpixel_frame(video_pages[2], 10, 9), 0);
}

TEST_F(Pages, PresentSendsThePageAndAChangedPaletteOnce) {
  RGBcolor a[256] = {}, b[256] = {};
  a[1].r = 10;
  b[1].r = 20;
  master_palette_set(a);
  // Set twice before a present, the palette is sent once with the later values; the second present
  // has nothing new to send.
  master_palette_set(b);
  putpixel(5, 6, 3, 0);
  page_present(0);
  page_present(0);
  ASSERT_EQ(test_backend.palettes.size(), 1u);
  EXPECT_EQ(test_backend.palettes[0][4 + 2], 20);  // entry 1, red byte
  ASSERT_EQ(test_backend.pages.size(), 2u);
  EXPECT_EQ(test_backend.pages[0].w, 320);
  EXPECT_EQ(test_backend.pages[0].at(5, 6), 3);
}

TEST_F(Pages, APageOtherThanTheWindowSizeIsShownAtTheTopLeft) {
  window_w = 330;
  window_h = 210;
  rectangle_page(0, 0, 320, 200, 4, 0);
  page_present(0);
  const ShownPage& s = test_backend.pages.at(0);
  EXPECT_EQ(s.w, 330);
  EXPECT_EQ(s.h, 210);
  EXPECT_EQ(s.at(319, 199), 4);
  EXPECT_EQ(s.at(320, 0), 0);
  EXPECT_EQ(s.at(0, 200), 0);
  EXPECT_EQ(s.at(329, 209), 0);
}

TEST_F(Pages, AViewPageIsPresentedWhole) {
  Frame* big = video_pages[1];
  // Draws a diagonal, pixel (y, y) on row y. The view starts 10 columns in and keeps the 320-byte
  // rows of its parent, so view pixel (0, 10) is on the line only if rows are stepped by the
  // parent's width, not by 300.
  for (int y = 0; y < 200; ++y) big->image[y * 320 + y % 320] = 1;
  Frame* v = frame_make_view(big, 10, 0, 300, 200);
  int p = page_register(v);
  window_w = 300;
  page_present(p);
  const ShownPage& s = test_backend.pages.at(0);
  ASSERT_EQ(s.w, 300);
  EXPECT_EQ(s.at(0, 10), 1);   // big's (10, 10)
  EXPECT_EQ(s.at(10, 20), 1);  // big's (20, 20)
  EXPECT_EQ(s.at(0, 0), 0);
  page_free(p);
  frame_release(v);
}

TEST_F(Pages, FollowingTheWindowReplacesThePage) {
  follow_window = true;
  test_backend.resize_w = 400;
  test_backend.resize_h = 250;
  int clipped = page_new(320, 200);
  clip_set_page(0, 0, 319, 199, clipped);
  // Presenting picks up the backend's new size and swaps in a 400 by 250 frame. The page then
  // fits, so page_fit_window() below returns 0.
  page_present(clipped);
  EXPECT_EQ(video_pages[clipped]->w, 400);
  EXPECT_EQ(video_pages[clipped]->h, 250);
  EXPECT_NE(clip_rect.frame, video_pages[clipped]);  // the replaced frame's clip went with it
  EXPECT_EQ(page_fit_window(clipped), 0);
  window_reset_size();
  EXPECT_EQ(video_pages[clipped]->w, 320);
  EXPECT_EQ(video_pages[0]->w, 320);
}

// The clock is a plain function pointer and cannot carry state, so the time lives in a global.
double fake_now = 0;
double fake_clock() { return fake_now; }

TEST_F(Pages, FramesPerSecondTextHasOneDecimalAtMost) {
  plat_set_monotonic_clock(fake_clock);
  fake_now = 1e9 + 1000;
  fps_reset();  // the count starts here, whatever an earlier run left
  auto present_at = [](double t, int times) {
    fake_now = t;
    for (int i = 0; i < times; ++i) page_present(0);
  };
  present_at(1e9 + 1000.5, 60);
  present_at(1e9 + 1001.0, 1);  // exactly one second on: not recounted yet
  // 62 / 1.01 is 61.386, shown as 61.3: the text is cut after one decimal, not rounded.
  present_at(1e9 + 1001.01, 1);  // 62 frames in 1.01 s
  EXPECT_EQ(fps_text(), "fps:61.3");
  present_at(1e9 + 1002.0, 119);
  // The count restarted at 1001.01, so this is 119 + 1 frames in 2 seconds; a whole number is
  // shown without a decimal.
  present_at(1e9 + 1003.01, 1);  // 120 frames in 2 s
  EXPECT_EQ(fps_text(), "fps:60");
  plat_set_monotonic_clock(nullptr);
}

}  // namespace

namespace {

TEST(GraphicsLayer, StartAndStopOnTheHeadlessBackend) {
  // SDL reads the driver names when it initialises, so they must be set before graphics_start().
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  graphics_start();
  ASSERT_EQ(video_pages.size(), 4u);
  for (Frame* f : video_pages) {
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->w * f->h, 320 * 200);
  }
  EXPECT_EQ(clip_rect.frame, video_pages[0]);
  EXPECT_EQ(clip_rect.page, 0);
  page_present(0);
  graphics_stop();
  for (Frame* f : video_pages) EXPECT_EQ(f, nullptr);
  EXPECT_EQ(clip_rect.frame, nullptr);
  // graphics_start() ran without the recording backend, which later tests in the same process rely
  // on.
  test_backend_install();
}

}  // namespace
