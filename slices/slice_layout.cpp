// Placement, drawing and refreshing of slices.
#include "slices/slice_layout.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/debug_log.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "slices/slice.h"

// Works out where slices lie on the screen, draws them in tree order and answers hit tests.
// DrawSlice places a slice through the ChildRefresh of its attach slice, calls Draw and then
// ChildDraw, which by default comes back to DrawSlice for the children, so a parent is placed
// before they are. Clipped children are drawn on a view page while SliceDrawOffset is shifted to
// match. Outside drawing, RefreshSliceScreenPos recomputes boxes down the attach chain, which
// SliceContains and SliceClamp rely on before they compare anything.
SliceOffset SliceDrawOffset;

// Callers must widen to 64 bits before they add, since a sum of 32-bit fields could overflow
// before it arrives here.
int32_t slice_clamp_coord(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, -SLICE_FAR, SLICE_FAR)); }

Slice* GetSliceDrawAttachParent(Slice* sl) {
  if (!sl) {
    debug("GetSliceDrawAttachParent null ptr");
    return nullptr;
  }
  if (sl->AttachMode == 0) {
    if (sl->Attached) return sl->Attached;
    if (sl->Parent) return sl->Parent;
  }
  return slice_screen();
}

int SliceXAlign(const Slice* c, const Slice* p) {
  if (!c) {
    debug("SliceXAlign null ptr");
    return 0;
  }
  const int64_t x = p->ScreenX, w = p->Width, left = p->PaddingLeft, right = p->PaddingRight;
  switch (c->AlignHoriz) {
    case 0: return slice_clamp_coord(x + left);
    // The middle of the padded box, not of the whole width: with x 10, width 100, left padding 20
    // and right padding 10 it is 10 + 20 + 70 / 2 = 65.
    case 1: return slice_clamp_coord(x + left + (w - left - right) / 2);
    case 2: return slice_clamp_coord(x + w - right);
    default: return 0;
  }
}

int SliceYAlign(const Slice* c, const Slice* p) {
  if (!c) {
    debug("SliceYAlign null ptr");
    return 0;
  }
  const int64_t y = p->ScreenY, h = p->Height, top = p->PaddingTop, bottom = p->PaddingBottom;
  switch (c->AlignVert) {
    case 0: return slice_clamp_coord(y + top);
    case 1: return slice_clamp_coord(y + top + (h - top - bottom) / 2);
    case 2: return slice_clamp_coord(y + h - bottom);
    default: return 0;
  }
}

static int edge_offset(int size, int edge) {
  switch (edge) {
    // Whole-number division: a width of 25 has its middle at 12.
    case 1: return size / 2;
    case 2: return size;
    default: return 0;
  }
}

int SliceXAnchor(const Slice* c) {
  if (!c) {
    debug("SliceXAnchor null ptr");
    return 0;
  }
  return edge_offset(c->Width, c->AnchorHoriz);
}

int SliceYAnchor(const Slice* c) {
  if (!c) {
    debug("SliceYAnchor null ptr");
    return 0;
  }
  return edge_offset(c->Height, c->AnchorVert);
}

int SliceEdgeX(const Slice* sl, int edge) {
  if (!sl) {
    debug("SliceEdgeX null ptr");
    return 0;
  }
  return edge_offset(sl->Width, edge);
}

int SliceEdgeY(const Slice* sl, int edge) {
  if (!sl) {
    debug("SliceEdgeY null ptr");
    return 0;
  }
  return edge_offset(sl->Height, edge);
}

void DefaultChildRefresh(Slice* p, Slice* c) {
  if (!c) {
    debug("DefaultChildRefresh null ptr");
    return;
  }
  if (!p) return;
  // A filling slice ignores its X, Y, alignment and anchor, and its stored Width and Height are
  // overwritten. Padding wider than the parent gives a negative size, and such a box holds no
  // point.
  if (c->Fill) {
    c->ScreenX = slice_clamp_coord(int64_t{p->ScreenX} + p->PaddingLeft);
    c->ScreenY = slice_clamp_coord(int64_t{p->ScreenY} + p->PaddingTop);
    c->Width = slice_clamp_coord(int64_t{p->Width} - p->PaddingLeft - p->PaddingRight);
    c->Height = slice_clamp_coord(int64_t{p->Height} - p->PaddingTop - p->PaddingBottom);
    return;
  }
  // The child's anchor point lands on the parent's align point, moved by X. A child 40 wide with X
  // 5, centred both ways in an unpadded parent at 10 that is 100 wide, gets 10 + 50 + 5 - 20 = 45.
  c->ScreenX = slice_clamp_coord(int64_t{SliceXAlign(c, p)} + c->X - SliceXAnchor(c));
  c->ScreenY = slice_clamp_coord(int64_t{SliceYAlign(c, p)} + c->Y - SliceYAnchor(c));
}

static int draw_depth = 0;
static bool draw_depth_reported = false;

void DrawSlice(Slice* sl, int page) {
  if (!sl) {
    debug("DrawSlice null ptr");
    return;
  }
  // Leaves before the refresh as well, so a hidden slice keeps its last screen box and its subtree
  // is skipped.
  if (!sl->Visible) return;
  if (draw_depth >= SLICE_MAX_DEPTH) {
    if (!draw_depth_reported)
      debug("DrawSlice: slice tree deeper than " + std::to_string(SLICE_MAX_DEPTH) + "; the rest is not drawn");
    draw_depth_reported = true;
    return;
  }
  // Depth 0 is the outermost call, so each new walk may report once again.
  if (draw_depth == 0) draw_depth_reported = false;
  ++draw_depth;
  Slice* attach = GetSliceDrawAttachParent(sl);
  if (attach && attach->ChildRefresh) attach->ChildRefresh(attach, sl);
  if (sl->Draw) {
    // The offset applies only while Draw runs. Children are placed from ScreenX and ScreenY in
    // full-page coordinates, so leaving it in would shift them twice.
    sl->ScreenX += SliceDrawOffset.x;
    sl->ScreenY += SliceDrawOffset.y;
    sl->Draw(sl, page);
    sl->ScreenX -= SliceDrawOffset.x;
    sl->ScreenY -= SliceDrawOffset.y;
  }
  if (sl->ChildDraw) sl->ChildDraw(sl, page);
  --draw_depth;
}

SliceClipView slice_clip_view_begin(int page, int x, int y, int w, int h, const char* routine) {
  SliceClipView v;
  Frame* target = page_frame(page, routine);
  if (!target) return v;
  Frame* view = frame_make_view(target, x, y, w, h);
  if (!view) return v;
  v.page = page_register(view);
  frame_release(view);
  if (v.page < 0) return v;
  // With x 30 the offset drops by 30, and a slice at ScreenX 50 is drawn at 20 on the view. A box
  // that starts left of the page has a negative x and leaves the offset alone.
  v.dx = std::max(x, 0);
  v.dy = std::max(y, 0);
  SliceDrawOffset.x -= v.dx;
  SliceDrawOffset.y -= v.dy;
  return v;
}

void slice_clip_view_end(const SliceClipView& v) {
  if (v.page < 0) return;
  page_free(v.page);
  SliceDrawOffset.x += v.dx;
  SliceDrawOffset.y += v.dy;
}

void DefaultChildDraw(Slice* sl, int page) {
  if (!sl) return;
  if (!sl->Clip) {
    for (Slice* c = sl->FirstChild; c; c = c->NextSibling) DrawSlice(c, page);
    return;
  }
  // The current offset is included because the page may itself be a view: inside one that starts
  // at 30, a slice at 50 with left padding 5 clips from 25.
  SliceClipView v = slice_clip_view_begin(
      page, slice_clamp_coord(int64_t{sl->ScreenX} + sl->PaddingLeft + SliceDrawOffset.x),
      slice_clamp_coord(int64_t{sl->ScreenY} + sl->PaddingTop + SliceDrawOffset.y),
      slice_clamp_coord(int64_t{sl->Width} - sl->PaddingLeft - sl->PaddingRight),
      slice_clamp_coord(int64_t{sl->Height} - sl->PaddingTop - sl->PaddingBottom), "DefaultChildDraw");
  if (v.page < 0) return;
  for (Slice* c = sl->FirstChild; c; c = c->NextSibling) DrawSlice(c, v.page);
  slice_clip_view_end(v);
}

void RefreshSliceScreenPos(Slice* sl) {
  if (!sl) return;
  // The chain of attach slices up to one placed against the screen, then each
  // placed against the one above it, top down. Capped, so a very deep tree (or
  // a loop of Attached slices) cannot run on.
  Slice* chain[SLICE_MAX_DEPTH + 1];
  int n = 0;
  chain[n++] = sl;
  Slice* screen = slice_screen();
  while (true) {
    Slice* a = GetSliceDrawAttachParent(chain[n - 1]);
    if (!a || a == screen) break;
    // The array has SLICE_MAX_DEPTH + 1 entries, so this must stop the walk before the next store.
    if (n > SLICE_MAX_DEPTH) {
      debug("RefreshSliceScreenPos: attach chain longer than " + std::to_string(SLICE_MAX_DEPTH) +
            "; refreshed from there");
      break;
    }
    chain[n++] = a;
  }
  // The topmost entry has nothing above it in the chain, so its present box is the base for the
  // rest. With a single entry nothing is recomputed.
  for (int i = n - 2; i >= 0; --i) {
    Slice* a = chain[i + 1];
    if (a->ChildRefresh) a->ChildRefresh(a, chain[i]);
  }
}

int SliceCollide(const Slice* a, const Slice* b) {
  if (!a || !b) return 0;
  // Compares doubled centres, which avoids halves. Boxes at 0 and 10, both 10 wide, give a
  // distance of 20 against a width sum of 20, so touching does not count.
  long dx = (2L * a->ScreenX + a->Width) - (2L * b->ScreenX + b->Width);
  long dy = (2L * a->ScreenY + a->Height) - (2L * b->ScreenY + b->Height);
  bool h = std::labs(dx) < static_cast<long>(a->Width) + b->Width;
  bool v = std::labs(dy) < static_cast<long>(a->Height) + b->Height;
  return h && v ? -1 : 0;
}

static bool box_holds(const Slice* sl, int64_t x, int64_t y) {
  // The left and top edges belong to the box, the right and bottom ones do not: x 10 with width 5
  // holds 10 to 14.
  return sl->ScreenX <= x && x < int64_t{sl->ScreenX} + sl->Width && sl->ScreenY <= y &&
         y < int64_t{sl->ScreenY} + sl->Height;
}

int SliceCollidePoint(const Slice* sl, int x, int y) { return sl && box_holds(sl, x, y) ? -1 : 0; }

int SliceContains(Slice* a, Slice* b) {
  if (!a || !b) return 0;
  RefreshSliceScreenPos(a);
  RefreshSliceScreenPos(b);
  bool in = box_holds(a, b->ScreenX, b->ScreenY) &&
            box_holds(a, int64_t{b->ScreenX} + b->Width - 1, int64_t{b->ScreenY} + b->Height - 1);
  return in ? -1 : 0;
}

// The pre-order walk shared by both searches: each descendant is placed
// against its parent, tested, then (with recurse) its children are searched.
// Iterative, so deep trees cannot overflow the stack.
template <typename Test>
static Slice* find_slice(Slice* parent, const Slice* skip, int& nth, int recurse, Test test) {
  Slice* cur = parent->FirstChild;
  while (cur) {
    bool descend = false;
    // The skipped slice is neither tested nor entered, so its whole subtree is left out of the
    // search.
    if (cur != skip) {
      Slice* p = cur->Parent;
      if (p && p->ChildRefresh) p->ChildRefresh(p, cur);
      // Special slices are never returned, but their children are still searched.
      if (cur->SliceType != SL_SPECIAL && test(cur)) {
        // nth is the caller's variable: 1 returns the second hit. When the search fails it holds
        // what is left, so 5 with two hits ends as 3.
        if (nth == 0) return cur;
        --nth;
      }
      descend = recurse && cur->FirstChild;
    }
    if (descend) {
      cur = cur->FirstChild;
      continue;
    }
    while (cur != parent && !cur->NextSibling) cur = cur->Parent;
    if (cur == parent) break;
    cur = cur->NextSibling;
  }
  return nullptr;
}

Slice* FindSliceCollision(Slice* parent, Slice* sl, int& nth, int recurse) {
  if (!parent || !sl) {
    debug("FindSliceCollision null ptr");
    return nullptr;
  }
  // sl itself is not refreshed here; the test uses the screen box it has on entry.
  return find_slice(parent, sl, nth, recurse, [sl](const Slice* c) { return SliceCollide(c, sl) != 0; });
}

Slice* FindSliceAtPoint(Slice* parent, int x, int y, int& nth, int recurse) {
  if (!parent) {
    debug("FindSliceAtPoint null ptr");
    return nullptr;
  }
  return find_slice(parent, nullptr, nth, recurse, [x, y](const Slice* c) { return SliceCollidePoint(c, x, y) != 0; });
}

void SliceClamp(Slice* outer, Slice* inner) {
  if (!outer || !inner) return;
  if (inner->Fill) {
    std::string msg = "SliceClamp cannot move slices with .Fill=ON";
    slice_script_error(msg, 5);
    return;
  }
  RefreshSliceScreenPos(outer);
  RefreshSliceScreenPos(inner);
  // The far edge is pulled in first and the near edge second, so that an inner
  // slice larger than outer ends with its left (top) edge on outer's.
  const int64_t right = (int64_t{inner->ScreenX} + inner->Width) - (int64_t{outer->ScreenX} + outer->Width);
  // With outer at 0 and 100 wide, an inner slice at 90 that is 30 wide sticks out by 20 and moves
  // by -20. One at 10 that is 120 wide first gets -30, which puts it at -20, and the left edge
  // then corrects the shift to -10.
  int64_t shift_x = right > 0 ? -right : 0;
  const int64_t left = inner->ScreenX + shift_x - outer->ScreenX;
  if (left < 0) shift_x -= left;
  // Only X changes; ScreenX follows at the next refresh or draw.
  inner->X = slice_clamp_coord(inner->X + shift_x);
  const int64_t bottom = (int64_t{inner->ScreenY} + inner->Height) - (int64_t{outer->ScreenY} + outer->Height);
  int64_t shift_y = bottom > 0 ? -bottom : 0;
  const int64_t top = inner->ScreenY + shift_y - outer->ScreenY;
  if (top < 0) shift_y -= top;
  inner->Y = slice_clamp_coord(inner->Y + shift_y);
}
