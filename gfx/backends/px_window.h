// A small palettised window over Xlib for the gfx_px backend: an 8- or 32-bit
// screen in memory with lock and unlock, a flip that shows it, a palette, the
// window title, key-down state by scancode, a buffer of typed keys (256 is the
// close button), the pointer with confinement to the window, focus events and
// the Linux joystick device. One thread of this layer owns the X connection and
// is the only one that reads X events or calls Xlib after px_open.
#pragma once

#include <cstdint>

constexpr int PX_CLOSE_KEY = 256;  // in the typed-key buffer: the window's close button

// Opens the window with a screen of w by h pixels of depth 8 or 32 (24 counts as 32).
// False (with nothing left open) when there is no display or no window.
bool px_open(int w, int h, int depth, bool fullscreen, bool pointer_visible);
// Closes the window and ends the layer's thread; safe when nothing is open.
void px_close();
bool px_is_open();
// "X11", the name of the layer's display driver.
const char* px_driver_name();
int px_screen_depth();   // 8 or 32
int px_screen_width();
int px_screen_height();
int px_bytes_per_row();
// Screen memory: px_lock gives the start of the work page (none when closed);
// every px_lock is followed by px_unlock.
uint8_t* px_lock();
void px_unlock();
// Shows the work page in the window and returns once the window has it.
void px_flip();
// One palette entry of the 8-bit screen.
void px_set_palette(int index, int red, int green, int blue);
void px_set_title(const char* title);
// Full screen or windowed, and whether the pointer shows over the window.
void px_set_mode(bool fullscreen, bool pointer_visible);
void px_show_pointer(bool visible);
// Holds the pointer inside the window while on.
void px_confine_pointer(bool on);
// Whether the key with this scancode (0 to 127) is down.
bool px_key_down(int scancode);
// The next key of the typed-key buffer, or -1 when it is empty.
int px_read_key();
// The next focus change: 1 gained, 0 lost, -1 none.
int px_read_focus_event();
// The pointer in screen pixels, the wheel count and the buttons (bit 0 left,
// bit 1 right, bit 2 middle); false when the pointer is not over the window.
bool px_pointer(int& x, int& y, int& wheel, int& buttons);
// Moves the pointer to screen pixels of the window.
void px_warp_pointer(int x, int y);
// Joystick n (0 to 3) from /dev/input/jsN: two axes in -1.0 .. 1.0 and button
// bits; false when that joystick is not there.
bool px_joystick(int n, float axes[2], int& buttons);
