// gfx_px's pointer state without a window: the mouse rectangle in screen pixels
// and the pointer's visibility, which the polling thread reads while the main
// thread sets them.
#include "gfx/backends/gfx_px.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "gfx/backends/backend.h"
#include "gfx/backends/gfx_slots.h"

namespace {

class GfxPxPointer : public ::testing::Test {
 protected:
  void SetUp() override {
    gfx_px_setprocs();
    gfx_px_reset_options();
  }
  void TearDown() override {
    gfx_px_reset_options();
    backend_clear_slots();
  }
};

std::vector<int> bounds_of(const GfxPxMouseRect& r) { return {r.bounds[0], r.bounds[1], r.bounds[2], r.bounds[3]}; }

TEST_F(GfxPxPointer, RectangleInScreenPixelsAndVisibility) {
  EXPECT_FALSE(gfx_px_mouse_rect().active);
  EXPECT_TRUE(gfx_px_pointer_visible());
  io_mouserect(10, 20, 5, 6);  // zoom 2: each page pixel is two screen pixels
  EXPECT_TRUE(gfx_px_mouse_rect().active);
  EXPECT_EQ(bounds_of(gfx_px_mouse_rect()), (std::vector<int>{20, 41, 10, 13}));
  io_mouserect(-1, -1, -1, -1);
  EXPECT_FALSE(gfx_px_mouse_rect().active);
  io_setmousevisibility(0);
  EXPECT_FALSE(gfx_px_pointer_visible());
  io_setmousevisibility(-1);
  EXPECT_TRUE(gfx_px_pointer_visible());
  io_mouserect(0, 1, 2, 3);
  io_setmousevisibility(0);
  gfx_px_reset_options();
  EXPECT_FALSE(gfx_px_mouse_rect().active);
  EXPECT_TRUE(gfx_px_pointer_visible());
}

// A reader on another thread sees each rectangle whole, never half of one and
// half of the next.
TEST_F(GfxPxPointer, AReaderSeesWholeRectangles) {
  const std::vector<int> a{0, 1, 0, 1}, b{200, 301, 100, 201}, none{-1, -1, -1, -1};
  std::atomic<bool> done{false};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (!done) {
      GfxPxMouseRect r = gfx_px_mouse_rect();
      std::vector<int> got = bounds_of(r);
      if (got != a && got != b && !(got == none && !r.active)) ++torn;
      (void)gfx_px_pointer_visible();
    }
  });
  for (int i = 0; i < 20000; ++i) {
    if (i % 2)
      io_mouserect(100, 150, 50, 100);
    else
      io_mouserect(0, 0, 0, 0);
    io_setmousevisibility(i % 3 ? -1 : 0);
  }
  done = true;
  reader.join();
  EXPECT_EQ(torn, 0);
}

}  // namespace
