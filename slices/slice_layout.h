// Placing slices on the screen and drawing them: attach slices, alignment,
// anchoring, padding and fill, clipped drawing, refreshing, hit tests and the
// clamp that script commands use.
#pragma once

#include <cstdint>

struct Slice;

// Screen positions and laid-out sizes stay within this distance of the
// screen, whatever scripts store, so that layout arithmetic cannot overflow.
constexpr int32_t SLICE_FAR = 1 << 28;
int32_t slice_clamp_coord(int64_t v);

// Added to a slice's screen position while its Draw method runs; lowered by the
// origin of a clip view so that slices land where they would on the full page.
struct SliceOffset {
  int x = 0, y = 0;
};
extern SliceOffset SliceDrawOffset;

// The slice sl is placed against: Attached, else Parent, else the screen slice
// (always the screen slice when AttachMode is not 0); null (logged) for none.
Slice* GetSliceDrawAttachParent(Slice* sl);
// The x (y) of the point of p that c aligns to; 0 (logged) for a null c.
int SliceXAlign(const Slice* c, const Slice* p);
int SliceYAlign(const Slice* c, const Slice* p);
// The offset of c's anchor point from its top-left corner; 0 (logged) for null.
int SliceXAnchor(const Slice* c);
int SliceYAnchor(const Slice* c);
// 0, half or all of the width (height) for edge 0, 1, 2; 0 otherwise and (logged) for null.
int SliceEdgeX(const Slice* sl, int edge);
int SliceEdgeY(const Slice* sl, int edge);

// A temporary page viewing a box of a page (the box given in full-page
// coordinates, SliceDrawOffset included), with SliceDrawOffset lowered so that
// slices drawn on it land where they would on the full page; a bad page is
// logged with the routine's name.
struct SliceClipView {
  int page = -1;  // -1: none could be made; draw nothing
  int dx = 0, dy = 0;
};
SliceClipView slice_clip_view_begin(int page, int x, int y, int w, int h, const char* routine);
// Frees the view's page and puts SliceDrawOffset back; nothing for none.
void slice_clip_view_end(const SliceClipView& view);

// The default ChildRefresh: computes c's screen box from p's (fill or align/anchor).
void DefaultChildRefresh(Slice* p, Slice* c);
// The default ChildDraw: draws the children, clipped to the padded box when Clip is on.
void DefaultChildDraw(Slice* sl, int page);
// Draws sl and its visible subtree on a video page; a null slice is logged.
void DrawSlice(Slice* sl, int page);
// Recomputes sl's screen box from the top of its chain of attach slices.
void RefreshSliceScreenPos(Slice* sl);

// -1 when the current screen boxes overlap (touching is not overlap); 0 for null.
int SliceCollide(const Slice* a, const Slice* b);
// -1 when the point lies in sl's screen box; 0 for null.
int SliceCollidePoint(const Slice* sl, int x, int y);
// -1 when b's box lies wholly inside a's (both refreshed first); 0 for null.
int SliceContains(Slice* a, Slice* b);
// The nth (counted down in nth) non-Special descendant of parent overlapping sl; null when none.
Slice* FindSliceCollision(Slice* parent, Slice* sl, int& nth, int recurse);
// The nth non-Special descendant of parent whose box holds the point; null when none.
Slice* FindSliceAtPoint(Slice* parent, int x, int y, int& nth, int recurse);
// Moves inner (its X and Y) inside outer's box; a Fill slice is reported and not moved.
void SliceClamp(Slice* outer, Slice* inner);
