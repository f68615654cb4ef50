// Drawing frames onto frames: clipped placement, transparency, remapping and scaling.
#include <algorithm>
#include <cstring>

#include "data/debug_log.h"
#include "gfx/draw.h"
#include "gfx/draw_rows.h"
#include "gfx/frame.h"
#include "gfx/pages.h"

// Draws a source frame onto a target by cutting its placement down to clip_rect and passing the
// visible rectangle on. frame_blit_page turns a page into its frame for frame_blit, which settles
// the clip frame and then picks blit_clipped for a scale of 1 or less, blit8scaled above that.
// blit_clipped reduces the cut to a source offset for blit8masked, which chooses a row kernel.
// Neither blit8masked nor blit8scaled clips, so their callers must pass rectangles inside both
// frames.
void blit8masked(const Frame* src, Frame* target, const RemapTable* pal, long srcoffset, int x1, int y1, int x2,
                 int y2, bool trans) {
  const int w = x2 - x1 + 1;
  if (w <= 0 || y2 < y1) return;
  const RowRect r{target->image + static_cast<size_t>(y1) * target->pitch + x1,
                  target->pitch,
                  src->image + srcoffset,
                  (src->mask ? src->mask : src->image) + srcoffset,
                  src->pitch,
                  w,
                  y2 - y1 + 1};
  if (pal && trans)
    row_kernels.remap_masked(r, pal->data());
  else if (pal)
    row_kernels.remap(r, pal->data());
  else if (trans)
    row_kernels.copy_masked(r);
  else
    row_kernels.copy(r);
}

void blit_clipped(const Frame* src, Frame* target, const RemapTable* pal, int x, int y, bool trans) {
  long x1 = std::max(x, clip_rect.left), y1 = std::max(y, clip_rect.top);
  long x2 = std::min<long>(static_cast<long>(x) + src->w - 1, clip_rect.right);
  long y2 = std::min<long>(static_cast<long>(y) + src->h - 1, clip_rect.bottom);
  if (x2 < x1 || y2 < y1) return;
  // Skips the source pixels cut off at the left and top: with x = -3, y = -2, a clip starting at
  // 0, 0 and a pitch of 16, this is 3 + 2 * 16 = 35.
  long offset = (x1 - x) + (y1 - y) * static_cast<long>(src->pitch);
  blit8masked(src, target, pal, offset, static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
              static_cast<int>(y2), trans);
}

void blit8scaled(const Frame* src, Frame* target, const RemapTable* pal, int x, int y, int x1, int y1, int x2,
                 int y2, bool trans, int scale) {
  if (x2 < x1 || y2 < y1 || scale < 1) return;
  const uint8_t* mask = src->mask ? src->mask : src->image;
  for (int i = y1; i <= y2; ++i) {
    // Needs i >= y, as division rounds towards zero. With y = -5 and scale 3, target row 0 reads
    // source row 5 / 3 = 1, whose enlarged rows are -2 to 0.
    size_t srow = static_cast<size_t>((i - y) / scale) * src->pitch;
    const uint8_t* s = src->image + srow;
    const uint8_t* m = mask + srow;
    uint8_t* d = target->image + static_cast<size_t>(i) * target->pitch;
    for (int j = x1; j <= x2; ++j) {
      int sx = (j - x) / scale;
      // Tested before remapping, so a drawn pixel may still become 0 through the table.
      if (trans && !m[sx]) continue;
      d[j] = pal ? (*pal)[s[sx]] : s[sx];
    }
  }
}

void frame_blit(const Frame* src, const RemapTable* pal, int x, int y, int scale, bool trans, Frame* target) {
  if (!src) {
    debug("trying to draw null frame");
    return;
  }
  if (!target) {
    debug("frame_blit null ptr");
    return;
  }
  if (target != clip_rect.frame) clip_set_frame(0, 0, 9999, 9999, target);
  // A zero or negative scale is drawn unscaled too.
  if (scale <= 1) {
    blit_clipped(src, target, pal, x, y, trans);
    return;
  }
  long x1 = std::max(x, clip_rect.left), y1 = std::max(y, clip_rect.top);
  long x2 = std::min<long>(static_cast<long>(x) + static_cast<long>(scale) * src->w - 1, clip_rect.right);
  long y2 = std::min<long>(static_cast<long>(y) + static_cast<long>(scale) * src->h - 1, clip_rect.bottom);
  if (x2 < x1 || y2 < y1) return;
  blit8scaled(src, target, pal, x, y, static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
              static_cast<int>(y2), trans, scale);
}

void frame_blit_page(const Frame* src, const RemapTable* pal, int x, int y, int scale, bool trans, int page) {
  if (!src) {
    debug("trying to draw null frame");
    return;
  }
  Frame* f = page_frame(page, "frame_blit_page");
  if (!f) return;
  // Done before frame_blit so that the page is remembered; frame_blit then finds its target
  // already set and keeps the rectangle.
  if (f != clip_rect.frame) clip_set_page(0, 0, 9999, 9999, page);
  frame_blit(src, pal, x, y, scale, trans, f);
}
