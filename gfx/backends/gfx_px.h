// The last-resort graphics backend, on our own small window layer over Xlib;
// it needs the polling thread for its keys and mouse.
#pragma once

// The slot filler: puts gfx_px's entry points into the slots (the key and mouse
// readers are the polling thread's defaults); always true.
int gfx_px_setprocs();
// Tests: closes the window so that the next gfx_init opens a new one.
void gfx_px_close_window();
// Tests: the options, the pointer's visibility and the mouse rectangle back to
// their defaults (the window, if open, stays).
void gfx_px_reset_options();
// The screen size and letterbox offset gfx_init worked out.
int gfx_px_screen_width();
int gfx_px_screen_height();
int gfx_px_letterbox_offset();

// The mouse rectangle in screen pixels (xmin, xmax, ymin, ymax) and whether it
// holds the pointer. Any thread may read it and the pointer's visibility while
// the main thread sets them.
struct GfxPxMouseRect {
  bool active = false;
  int bounds[4] = {-1, -1, -1, -1};
};
GfxPxMouseRect gfx_px_mouse_rect();
bool gfx_px_pointer_visible();
