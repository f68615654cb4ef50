// Drawing primitives, the clip rectangle, frame blits and the zoom blitters.
// Every routine draws within the one clip rectangle; drawing on a frame that is
// not the clip frame first resets the clip to the whole of that frame.
#pragma once

#include <array>
#include <cstdint>

struct Frame;

// A colour remap for blits: source value v is written as table[v]. Always 256
// entries, so a source value above a small palette's range stays in bounds.
using RemapTable = std::array<uint8_t, 256>;

struct ClipRect {
  int left = 0, top = 0, right = -1, bottom = -1;  // inclusive
  Frame* frame = nullptr;  // the frame the rectangle belongs to, compared by address
  int page = 0;            // the page last given to clip_set_page
};
extern ClipRect clip_rect;

// Makes the frame (none keeps the current one) the clip frame with the rectangle clamped to it.
void clip_set_frame(int left, int top, int right, int bottom, Frame* frame);
// The same for a page's frame, remembering the page; logs a bad page and changes nothing.
void clip_set_page(int left, int top, int right, int bottom, int page);
// Makes the frame the clip frame and narrows the current rectangle to the given one.
void clip_shrink(int left, int top, int right, int bottom, Frame* frame);
// Called when a frame is freed: a clip rectangle that belonged to it is dropped.
void clip_forget_frame(const Frame* frame);

// A filled rectangle (negative sizes extend left/up from x, y); logs a missing frame.
void rectangle(int x, int y, int w, int h, int colour, Frame* frame);
void rectangle_page(int x, int y, int w, int h, int colour, int page);
// The one-pixel outline of a rectangle; edges outside the clip are left out.
void drawbox(int x, int y, int w, int h, int colour, Frame* frame);
void drawbox_page(int x, int y, int w, int h, int colour, int page);
// The translucent fill: every second pixel, anchored at the visible bottom-left.
void checker_rect(int x, int y, int w, int h, int colour, Frame* frame);
void checker_rect_page(int x, int y, int w, int h, int colour, int page);
// A pixel of a page inside its clip rectangle; 0 (logged) outside.
int readpixel(int x, int y, int page);
// Sets one pixel when it lies inside the clip rectangle.
void putpixel(int x, int y, int colour, int page);
void putpixel_frame(Frame* frame, int x, int y, int colour);
// A pixel of a frame; 0 outside it.
int readpixel_frame(const Frame* frame, int x, int y);
// A line of single pixels, both ends included; logs and draws nothing when an end is outside the clip.
void drawline(int x1, int y1, int x2, int y2, int colour, int page);
// Recolours the 4-connected area of the start pixel's colour inside the clip rectangle.
void flood_fill(int x, int y, int colour, int page);

// Draws a frame at x, y, scaled by an integer, optionally remapped and transparent.
void frame_blit(const Frame* src, const RemapTable* pal, int x, int y, int scale, bool trans, Frame* target);
// frame_blit onto a page; logs a missing source ("trying to draw null frame") or page.
void frame_blit_page(const Frame* src, const RemapTable* pal, int x, int y, int scale, bool trans, int page);
// Unscaled placement clipped to the current rectangle (the caller has set the clip frame).
void blit_clipped(const Frame* src, Frame* target, const RemapTable* pal, int x, int y, bool trans);
// Copies the target rectangle x1..x2, y1..y2 from the source rows starting at the offset.
void blit8masked(const Frame* src, Frame* target, const RemapTable* pal, long srcoffset, int x1, int y1, int x2,
                 int y2, bool trans);
// Fills x1..x2, y1..y2 with the source placed at x, y enlarged scale times.
void blit8scaled(const Frame* src, Frame* target, const RemapTable* pal, int x, int y, int x1, int y1, int x2,
                 int y2, bool trans, int scale);

// Enlarges a w by h page zoom times into a target with the given pitch in bytes; smooth for zoom 2 and 3.
void zoomblit8to8(const uint8_t* src, uint8_t* dst, int w, int h, int pitch, int zoom, int smooth);
// The same into 32-bit pixels (pitch in pixels), each value written through the colour table.
void zoomblit8to32(const uint8_t* src, uint32_t* dst, int w, int h, int pitch, int zoom, int smooth,
                   const uint32_t* table);
