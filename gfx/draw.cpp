// The clip rectangle, rectangles, checker fills and single pixels.
#include "gfx/draw.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "data/debug_log.h"
#include "gfx/frame.h"
#include "gfx/pages.h"

// Shared by all drawing here. All four edges are inclusive, and the frame is a plain pointer that
// must be dropped through clip_forget_frame before it goes stale.
ClipRect clip_rect;

// Upper bound tested first, so an empty range gives the upper bound.
static int clamp_upper_first(int v, int lo, int hi) {
  if (v > hi) return hi;
  if (v < lo) return lo;
  return v;
}

// A null frame keeps the current one. Left and top may reach one past the last pixel, so a clip
// wholly outside comes out empty: on a frame 320 wide, left 400 becomes 320 while right stops at
// 319.
void clip_set_frame(int left, int top, int right, int bottom, Frame* frame) {
  if (frame) clip_rect.frame = frame;
  int w = clip_rect.frame ? clip_rect.frame->w : 0;
  int h = clip_rect.frame ? clip_rect.frame->h : 0;
  clip_rect.left = clamp_upper_first(left, 0, w);
  clip_rect.top = clamp_upper_first(top, 0, h);
  clip_rect.right = clamp_upper_first(right, 0, w - 1);
  clip_rect.bottom = clamp_upper_first(bottom, 0, h - 1);
}

void clip_set_page(int left, int top, int right, int bottom, int page) {
  Frame* f = page_frame(page, "clip_set_page");
  if (!f) return;
  clip_rect.page = page;
  clip_set_frame(left, top, right, bottom, f);
}

// Intersects with the current clip, so on the same frame it can only get smaller. On another frame
// it starts from that whole frame.
void clip_shrink(int left, int top, int right, int bottom, Frame* frame) {
  if (!frame) return;
  if (frame != clip_rect.frame) clip_set_frame(0, 0, 9999, 9999, frame);
  clip_set_frame(std::max(left, clip_rect.left), std::max(top, clip_rect.top), std::min(right, clip_rect.right),
                 std::min(bottom, clip_rect.bottom), frame);
}

// Without this, a new frame allocated at the same address would pass for the old one and inherit
// its clip. The edges 0 and -1 let no pixel through.
void clip_forget_frame(const Frame* frame) {
  if (frame && clip_rect.frame == frame) {
    clip_rect.frame = nullptr;
    clip_rect.left = clip_rect.top = 0;
    clip_rect.right = clip_rect.bottom = -1;
  }
}

// Applies the clip rule for a drawing on this frame.
static void clip_for(Frame* target) {
  // A clip lasts only while drawing stays on one frame. Drawing on another frame resets it to that
  // whole frame, and coming back does not restore it.
  if (target != clip_rect.frame) clip_set_frame(0, 0, 9999, 9999, target);
}

// The page's frame with the clip rule applied through clip_set_page.
static Frame* clip_for_page(int page, const char* routine) {
  Frame* f = page_frame(page, routine);
  // Sets the page number along with the frame, so that the frame routine called next finds a match
  // and leaves the clip alone.
  if (f && f != clip_rect.frame) clip_set_page(0, 0, 9999, 9999, page);
  return f;
}

struct Span {
  int x1, y1, x2, y2;
  bool empty() const { return x2 < x1 || y2 < y1; }
};

// A negative width or height extends the rectangle left or up from x, y.
static void normalize_rect(int& x, int& y, int& w, int& h) {
  if (w < 0) {
    // The starting pixel stays part of the rectangle: x = 10 with w = -3 becomes x = 8 with w = 3,
    // covering columns 8 to 10.
    x = x + w + 1;
    w = -w;
  }
  if (h < 0) {
    y = y + h + 1;
    h = -h;
  }
}

// The rectangle with negative sizes turned round, intersected with the clip.
static Span clipped_rect(int x, int y, int w, int h) {
  normalize_rect(x, y, w, h);
  // The far edges are held as long and cut to the clip before they are narrowed to int. A width of
  // 0 puts x2 left of x, which makes the span empty.
  long x2 = static_cast<long>(x) + w - 1, y2 = static_cast<long>(y) + h - 1;
  return Span{std::max(x, clip_rect.left), std::max(y, clip_rect.top),
              static_cast<int>(std::min<long>(x2, clip_rect.right)),
              static_cast<int>(std::min<long>(y2, clip_rect.bottom))};
}

// The span must already lie inside the frame, since nothing is checked here. Rows are pitch bytes
// apart, which need not equal the width.
static void fill_span(Frame* f, const Span& s, int colour) {
  for (int y = s.y1; y <= s.y2; ++y)
    std::memset(f->image + static_cast<size_t>(y) * f->pitch + s.x1, colour, s.x2 - s.x1 + 1);
}

void rectangle(int x, int y, int w, int h, int colour, Frame* frame) {
  if (!frame) {
    debug("rectangle null ptr");
    return;
  }
  // Must come before clipped_rect, which reads the clip edges this may change.
  clip_for(frame);
  Span s = clipped_rect(x, y, w, h);
  if (!s.empty()) fill_span(frame, s, colour);
}

void rectangle_page(int x, int y, int w, int h, int colour, int page) {
  if (Frame* f = clip_for_page(page, "rectangle_page")) rectangle(x, y, w, h, colour, f);
}

void drawbox(int x, int y, int w, int h, int colour, Frame* frame) {
  if (!frame) {
    debug("drawbox null ptr");
    return;
  }
  clip_for(frame);
  // The sizes are turned round here as well, because the edge tests below compare with x, y and
  // the far corner. Doing it again in clipped_rect changes nothing.
  normalize_rect(x, y, w, h);
  Span s = clipped_rect(x, y, w, h);
  if (s.empty()) return;
  long right = static_cast<long>(x) + w - 1, bottom = static_cast<long>(y) + h - 1;
  // A side is drawn only if the clipped span still reaches it. A box starting at x = -5 gets no
  // left line at column 0, where its inside is showing.
  if (s.y1 == y) fill_span(frame, Span{s.x1, s.y1, s.x2, s.y1}, colour);
  if (s.x1 == x) fill_span(frame, Span{s.x1, s.y1, s.x1, s.y2}, colour);
  if (s.x2 == right) fill_span(frame, Span{s.x2, s.y1, s.x2, s.y2}, colour);
  // In a box one pixel high the bottom row is the top row, which is already drawn.
  if (s.y2 - s.y1 + 1 > 1 && s.y2 == bottom) fill_span(frame, Span{s.x1, s.y2, s.x2, s.y2}, colour);
}

void drawbox_page(int x, int y, int w, int h, int colour, int page) {
  if (Frame* f = clip_for_page(page, "drawbox_page")) drawbox(x, y, w, h, colour, f);
}

void checker_rect(int x, int y, int w, int h, int colour, Frame* frame) {
  if (!frame) {
    debug("checker_rect null ptr");
    return;
  }
  clip_for(frame);
  Span s = clipped_rect(x, y, w, h);
  if (s.empty()) return;
  // The pattern is anchored to the clipped span's bottom left corner, not to the frame. With left
  // edge 0 and bottom row 9, row 9 fills columns 1, 3, 5 and row 8 fills 0, 2, 4.
  for (int row = s.y2; row >= s.y1; --row) {
    uint8_t* p = frame->image + static_cast<size_t>(row) * frame->pitch;
    for (int c = s.x1 + ((s.y2 - row) % 2 == 0 ? 1 : 0); c <= s.x2; c += 2) p[c] = static_cast<uint8_t>(colour);
  }
}

void checker_rect_page(int x, int y, int w, int h, int colour, int page) {
  if (Frame* f = clip_for_page(page, "checker_rect_page")) checker_rect(x, y, w, h, colour, f);
}

static bool in_clip(int x, int y) {
  return x >= clip_rect.left && x <= clip_rect.right && y >= clip_rect.top && y <= clip_rect.bottom;
}

int readpixel(int x, int y, int page) {
  Frame* f = clip_for_page(page, "readpixel");
  if (!f) return 0;
  // The clip limits reading too. The result 0 is also a valid colour, so a caller cannot tell the
  // two apart.
  if (!in_clip(x, y)) {
    debug("attempt to readpixel off-screen " + std::to_string(x) + "," + std::to_string(y) + " on page " +
          std::to_string(page));
    return 0;
  }
  return f->image[static_cast<size_t>(y) * f->pitch + x];
}

void putpixel_frame(Frame* frame, int x, int y, int colour) {
  if (!frame) {
    debug("putpixel_frame null ptr");
    return;
  }
  clip_for(frame);
  if (in_clip(x, y)) frame->image[static_cast<size_t>(y) * frame->pitch + x] = static_cast<uint8_t>(colour);
}

void putpixel(int x, int y, int colour, int page) {
  if (Frame* f = clip_for_page(page, "putpixel")) putpixel_frame(f, x, y, colour);
}

// Goes by the frame's own size and neither uses nor changes the clip.
int readpixel_frame(const Frame* frame, int x, int y) {
  if (!frame || x < 0 || y < 0 || x >= frame->w || y >= frame->h) return 0;
  return frame->image[static_cast<size_t>(y) * frame->pitch + x];
}

void drawline(int x1, int y1, int x2, int y2, int colour, int page) {
  Frame* f = clip_for_page(page, "drawline");
  if (!f) return;
  // The line is not cut: it is refused unless both ends lie inside the clip. Every point between
  // them then lies inside too, so plot needs no test.
  if (!in_clip(x1, y1) || !in_clip(x2, y2)) {
    debug("drawline: outside clipping");
    return;
  }
  auto plot = [&](int x, int y) { f->image[static_cast<size_t>(y) * f->pitch + x] = static_cast<uint8_t>(colour); };
  int dx = std::abs(x2 - x1), dy = std::abs(y2 - y1);
  int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  if (dx == 0 || dy == 0 || dx == dy) {  // straight and 45-degree lines step both axes evenly
    int n = std::max(dx, dy);
    for (int i = 0; i <= n; ++i) plot(x1 + (dx ? sx * i : 0), y1 + (dy ? sy * i : 0));
    return;
  }
  // Run-slice: along the major axis the line is made of runs of nearly equal
  // length; the error term decides whether a run gets one extra pixel.
  bool xmajor = dx > dy;
  // The line is built of minor + 1 runs, the first and last about half length. From (0, 0) to (7,
  // 2), whole is 3 and the error starts at -1. The middle run raises it to 1 and gets an extra
  // pixel, so the runs are 2, 4 and 2, which is 8 pixels.
  int major = xmajor ? dx : dy, minor = xmajor ? dy : dx;
  int whole = major / minor;          // minimum run length
  int adj_up = (major % minor) * 2;   // error added per run
  int adj_down = minor * 2;           // error removed when a run gets the extra pixel
  int error = (major % minor) - minor * 2;
  // The first and last runs share the remainder of the rounding.
  int initial = whole / 2 + 1, final_run = initial;
  // With an even run length and no remainder the two end runs would be one pixel too many. For 8
  // across and 2 down the runs are 2, 4 and 3, which is 9 pixels.
  if (adj_up == 0 && (whole & 1) == 0) --initial;
  if (whole & 1) error += minor;
  int x = x1, y = y1;
  auto run = [&](int len) {
    for (int i = 0; i < len; ++i) {
      plot(x, y);
      if (xmajor) x += sx; else y += sy;
    }
    // Each run ends with one step along the minor axis. After the last run this moves past the end
    // point, but nothing more is plotted.
    if (xmajor) y += sy; else x += sx;
  };
  run(initial);
  for (int i = 0; i < minor - 1; ++i) {
    int len = whole;
    if ((error += adj_up) > 0) {
      ++len;
      error -= adj_down;
    }
    run(len);
  }
  run(final_run);
}

// Fills the area of one colour joined by sides, not by corners, within the clip. Seeds wait in a
// vector instead of on the call stack, so a large area cannot exhaust the stack.
void flood_fill(int x, int y, int colour, int page) {
  Frame* f = clip_for_page(page, "flood_fill");
  if (!f || !in_clip(x, y)) return;
  auto at = [&](int px, int py) -> uint8_t& { return f->image[static_cast<size_t>(py) * f->pitch + px]; };
  uint8_t old = at(x, y);
  // Filled pixels are recognised by no longer having the old colour. If both colours were equal,
  // neighbouring rows could go on seeding each other for ever.
  if (old == static_cast<uint8_t>(colour)) return;
  std::vector<std::pair<int, int>> seeds{{x, y}};
  while (!seeds.empty()) {
    auto [sx, sy] = seeds.back();
    seeds.pop_back();
    // Another span may have filled this seed since it was stored.
    if (at(sx, sy) != old) continue;
    int l = sx, r = sx;
    while (l > clip_rect.left && at(l - 1, sy) == old) --l;
    while (r < clip_rect.right && at(r + 1, sy) == old) ++r;
    std::memset(&at(l, sy), colour, r - l + 1);
    for (int ny : {sy - 1, sy + 1}) {
      if (ny < clip_rect.top || ny > clip_rect.bottom) continue;
      // Stores one seed for each stretch of old colour above or below, at its leftmost pixel
      // within l to r. If the stretch goes on further left, the widening step finds the rest when
      // the seed is taken.
      for (int c = l; c <= r; ++c)
        if (at(c, ny) == old && (c == l || at(c - 1, ny) != old)) seeds.push_back({c, ny});
    }
  }
}
