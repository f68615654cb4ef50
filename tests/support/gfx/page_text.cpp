#include "tests/support/gfx/page_text.h"

#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/pages.h"

namespace {

// The pixels of the page at x, y through a reader; the line drawn alone on a
// blank page is the reference.
template <typename Pixel>
bool matches(const TextLine& l, int w, int h, Pixel pixel) {
  int ref = page_new(w, h);
  page_clear(ref, 0);
  if (l.edged) {
    text_draw_edged(l.text, l.x, l.y, l.colour, ref);
  } else {
    text_draw(l.text, l.x, l.y, l.colour, ref);
  }
  Frame* f = page_frame(ref, "page_text");
  bool same = f != nullptr;
  for (int y = l.y; same && y < l.y + 8 && y < h; ++y)
    for (int x = l.x; x < l.x + 8 * static_cast<int>(l.text.size()) && x < w; ++x)
      same = same && (f->image[y * f->pitch + x] == l.colour) == (pixel(x, y) == l.colour);
  page_free(ref);
  return same;
}

}  // namespace

bool shows_text(const ShownPage& page, const TextLine& line) {
  return matches(line, page.w, page.h, [&](int x, int y) { return page.at(x, y); });
}

bool page_shows_text(int page, const TextLine& line) {
  Frame* f = page_frame(page, "page_shows_text");
  if (!f) return false;
  return matches(line, f->w, f->h, [&](int x, int y) { return f->image[y * f->pitch + x]; });
}
