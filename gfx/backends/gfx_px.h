// The last-resort graphics backend, on our own small window layer over Xlib;
// it needs the polling thread for its keys and mouse.
#pragma once

// The slot filler: puts gfx_px's entry points into the slots (the key and mouse
// readers are the polling thread's defaults); always true.
int gfx_px_setprocs();
// Tests: closes the window so that the next gfx_init opens a new one.
void gfx_px_close_window();
// Tests: the options back to their defaults (the window, if open, stays).
void gfx_px_reset_options();
// The screen size and letterbox offset gfx_init worked out.
int gfx_px_screen_width();
int gfx_px_screen_height();
int gfx_px_letterbox_offset();
