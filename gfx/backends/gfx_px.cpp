/*
 * Shows 8-bit pages in a window opened through the px_ calls, and plugs itself into the slots by
 * gfx_px_setprocs. Options gather in pxs; px_init turns them into a screen size and opens the
 * window, and px_setoption refuses changes until it is closed. The main thread sends pages and
 * palettes while the polling thread reads keys and mouse, so pointer visibility and the mouse
 * rectangle need their atomic and mutex. A page position times the zoom, plus the letterbox offset
 * for y, is a screen position.
 */
#include "gfx/backends/gfx_px.h"

#include <cmath>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

#include "data/debug_log.h"
#include "data/util.h"
#include "gfx/backends/backend.h"
#include "gfx/backends/px_window.h"
#include "gfx/draw.h"
#include "gfx/input.h"

namespace {

// screen_w, screen_h and offset are derived from the options by work_out_screen_size. The last_
// fields keep the newest mouse reading, its position in page pixels; colours holds palette entries
// as 0xFFRRGGBB.
struct PxState {
  int zoom = 2, depth = 8, border = 0, smooth = 0, windowed = 1, started = 0;
  int screen_w = 640, screen_h = 400, offset = 0;
  int last_x = 0, last_y = 0, last_wheel = 0, last_buttons = 0;
  uint32_t colours[256] = {};
};

PxState pxs;

// Set by the main thread and read by the polling thread (io_updatekeys and
// io_getmouse), also through mouse_show, which holds no input mutex.
std::atomic<int> pointer_visible{1};
std::mutex mouse_rect_mutex;
GfxPxMouseRect mouse_rect;  // under mouse_rect_mutex

// Corrects the border option too: zoom 3 and 4 drop it, zoom 1 at 32 bits forces it. Zoom 2 with a
// border gives 640 x 440 and offset 20, so a 400-row picture has 20 rows above and below.
void work_out_screen_size() {
  bool eight = pxs.depth == 8;
  if (pxs.zoom >= 3) pxs.border = 0;
  if (pxs.zoom == 1 && !eight) pxs.border = 1;
  switch (pxs.zoom) {
    case 1:
      pxs.screen_w = 320;
      pxs.screen_h = eight ? (pxs.border ? 220 : 200) : 240;
      break;
    case 2:
      pxs.screen_w = 640;
      pxs.screen_h = pxs.border ? 440 : 400;
      break;
    case 3:
      pxs.screen_w = 960;
      pxs.screen_h = 600;
      break;
    default:
      pxs.screen_w = 1280;
      pxs.screen_h = 800;
      break;
  }
  pxs.offset = pxs.border && pxs.zoom < 3 ? pxs.zoom * 10 : 0;
}

// With the window already open, a call just writes the description again. A failed open leaves
// started at 0, so a later call tries anew.
int px_init(GfxTerminateFn, const char*, char* info, int info_len) {
  if (!pxs.started) {
    work_out_screen_size();
    if (!px_open(pxs.screen_w, pxs.screen_h, pxs.depth, !pxs.windowed, pxs.windowed && pointer_visible)) {
      if (info && info_len > 0) std::snprintf(info, static_cast<size_t>(info_len), "gfx_px: could not open the window");
      return 0;
    }
    pxs.started = 1;
  }
  if (info && info_len > 0)
    std::snprintf(info, static_cast<size_t>(info_len), ", %dbpp, %s driver", px_screen_depth(), px_driver_name());
  return 1;
}

// Every way out of the program closes the backend: the window's X thread is
// joined there, a lost display's too.
void px_close_backend() { gfx_px_close_window(); }
int px_getversion() { return 1; }

void px_showpage(const unsigned char* pixels, int w, int h) {
  if (!pixels || w <= 0 || h <= 0) return;
  int depth = px_screen_depth();
  uint8_t* mem = px_lock();
  if (mem) {
    int pitch = px_bytes_per_row();
    // A page larger than the screen is cut at the screen's right and bottom edges.
    int cw = std::min(w, pxs.screen_w / pxs.zoom);
    // With zoom 2 and a border, (440 - 20) / 2 lets 210 page rows through.
    int ch = std::min(h, (pxs.screen_h - pxs.offset) / pxs.zoom);
    uint8_t* start = mem + static_cast<size_t>(pxs.offset) * pitch;
    if (depth == 8) {
      // The blitter takes a single width for the copy and for the step to the next source row, so
      // a page that is cut goes row by row, without smoothing.
      if (cw == w)
        zoomblit8to8(pixels, start, cw, ch, pitch, pxs.zoom, pxs.smooth);
      else
        for (int y = 0; y < ch; ++y)
          zoomblit8to8(pixels + static_cast<size_t>(y) * w, start + static_cast<size_t>(y) * pxs.zoom * pitch, cw, 1,
                       pitch, pxs.zoom, 0);
    } else if (depth == 32) {
      uint32_t* start32 = reinterpret_cast<uint32_t*>(start);
      // start32 steps in pixels, not bytes: a row of 2560 bytes is 640 pixels.
      int pitch32 = pitch / 4;
      if (cw == w)
        zoomblit8to32(pixels, start32, cw, ch, pitch32, pxs.zoom, pxs.smooth, pxs.colours);
      else
        for (int y = 0; y < ch; ++y)
          zoomblit8to32(pixels + static_cast<size_t>(y) * w, start32 + static_cast<size_t>(y) * pxs.zoom * pitch32, cw,
                        1, pitch32, pxs.zoom, 0, pxs.colours);
    } else {
      debug("gfx_px_showpage: depth " + std::to_string(depth));
    }
  }
  px_unlock();
  px_flip();
}

// The colours are stored at depth 8 too, because px_setwindowed reloads the palette from them.
// Bytes 16, 32, 48, 0 become 0xFF302010.
void px_setpal(const unsigned char* pal) {
  if (!pal) return;
  for (int i = 0; i < 256; ++i) {
    int r = pal[i * 4 + 2], g = pal[i * 4 + 1], b = pal[i * 4];
    if (pxs.started && px_screen_depth() == 8) px_set_palette(i, r, g, b);
    pxs.colours[i] = 0xFF000000u + static_cast<uint32_t>(r) * 65536u + static_cast<uint32_t>(g) * 256u +
                     static_cast<uint32_t>(b);
  }
}

int px_screenshot(const char*) { return 0; }

// Before the window opens the flag is just stored for px_init. Afterwards the mode changes at
// once, and an 8-bit screen gets its palette again.
void px_setwindowed(int flag) {
  int w = flag ? 1 : 0;
  if (w == pxs.windowed) return;
  pxs.windowed = w;
  if (!pxs.started) return;
  px_set_mode(!w, w && pointer_visible);
  if (px_screen_depth() == 8)
    for (int i = 0; i < 256; ++i)
      px_set_palette(i, (pxs.colours[i] >> 16) & 255, (pxs.colours[i] >> 8) & 255, pxs.colours[i] & 255);
}

void px_windowtitle(const char* title) { px_set_title(title); }
int* px_getwindowstate() { return nullptr; }

// The default -1 counts as 1 for border and smooth, so a bare "-border" turns it on. A zoom
// outside 1 to 4 changes nothing but still counts as used; any depth other than 24 or 32 means 8.
int px_setoption(const char* name, const char* value) {
  if (pxs.started) return 0;
  std::string opt = name ? name : "", val = value ? value : "";
  int n = parseintdefault(val, -1);
  if (opt == "zoom" || opt == "z") {
    if (n >= 1 && n <= 4) pxs.zoom = n;
  } else if (opt == "depth" || opt == "d") {
    pxs.depth = n == 24 || n == 32 ? 32 : 8;  // a 24-bit screen is drawn as 32-bit
  } else if (opt == "border" || opt == "b") {
    pxs.border = n == 1 || n == -1 ? 1 : 0;
  } else if (opt == "smooth" || opt == "s") {
    pxs.smooth = n == 1 || n == -1 ? 1 : 0;
  } else {
    return 0;
  }
  return isintstring(val) ? 2 : 1;
}

const char* px_describe_options() {
  return "-z -zoom [1|2|3|4]  Scale screen to 1,2,3 or 4x normal size (2x default)\n"
         "-b -border [0|1]    Add a letterbox border (default off)\n"
         "-d -depth [8|32]    Set color bit-depth (default 8-bit)\n"
         "-s -smooth          Enable smoothing filter for zoom modes (default off)";
}

void px_nothing() {}

// Runs from io_pollkeyevents as well as px_updatekeys, so an event goes to whichever call reads it
// first. Both queues are emptied up to their -1. Focus event 1 restores the chosen pointer
// visibility; any other shows the pointer.
void px_handle_window_events() {
  for (int f; (f = px_read_focus_event()) != -1;) px_show_pointer(f == 1 ? pxs.windowed && pointer_visible : true);
  for (int k; (k = px_read_key()) != -1;)
    if (k == PX_CLOSE_KEY || k == 27647) request_close();
  if (px_key_down(SC_ALT) && px_key_down(SC_F4)) request_close();
}

void px_updatekeys(int* keys) {
  px_handle_window_events();
  for (int k = 0; k < 128; ++k)
    if (px_key_down(k)) keys[k] |= 8;
}

// When px_pointer gives no reading, the last one is returned again. A pointer outside an active
// rectangle is moved back to its edge, and the clamped position is reported at once.
void px_getmouse(int* x, int* y, int* wheel, int* buttons) {
  int sx = 0, sy = 0, sw = 0, sb = 0;
  if (px_pointer(sx, sy, sw, sb)) {
    const GfxPxMouseRect rect = gfx_px_mouse_rect();
    if (rect.active) {
      int cx = std::max(rect.bounds[0], std::min(sx, rect.bounds[1]));
      int cy = std::max(rect.bounds[2], std::min(sy, rect.bounds[3]));
      if (cx != sx || cy != sy) px_warp_pointer(cx, cy);
      sx = cx;
      sy = cy;
    }
    pxs.last_x = sx / pxs.zoom;
    pxs.last_y = (sy - pxs.offset) / pxs.zoom;
    pxs.last_wheel = sw;
    pxs.last_buttons = sb;
  }
  *x = pxs.last_x;
  *y = pxs.last_y;
  *wheel = pxs.last_wheel;
  *buttons = pxs.last_buttons;
}

void px_setmouse(int x, int y) { px_warp_pointer(x * pxs.zoom, y * pxs.zoom + pxs.offset); }

void px_setmousevisibility(int visible) {
  pointer_visible = visible ? 1 : 0;
  px_show_pointer(pxs.windowed && visible);
}

void px_mouserect(int xmin, int xmax, int ymin, int ymax) {
  int z = pxs.zoom;
  GfxPxMouseRect rect;
  rect.bounds[0] = xmin * z;
  // The far edge is the last screen pixel of the page pixel: at zoom 2, xmax 319 gives 639.
  rect.bounds[1] = xmax * z + z - 1;
  rect.bounds[2] = ymin * z + pxs.offset;
  rect.bounds[3] = ymax * z + z - 1 + pxs.offset;
  rect.active = xmin >= 0;
  {
    // The lock ends before px_confine_pointer, so that call does not hold up a polling thread
    // reading the rectangle.
    std::lock_guard<std::mutex> lock(mouse_rect_mutex);
    mouse_rect = rect;
  }
  px_confine_pointer(rect.active);
}

// Axes become whole hundredths, rounded down: 0.5 gives 50, -0.125 gives -13. Without an answer
// the outputs stay untouched.
int px_readjoysane(int n, int* buttons, int* x, int* y) {
  float axes[2] = {0.0f, 0.0f};
  int b = 0;
  if (!px_joystick(n, axes, b)) return 0;
  *x = static_cast<int>(std::floor(100.0f * axes[0]));
  *y = static_cast<int>(std::floor(100.0f * axes[1]));
  *buttons = b;
  return 1;
}

}  // namespace

int gfx_px_setprocs() {
  gfx_init = px_init;
  gfx_close = px_close_backend;
  gfx_getversion = px_getversion;
  gfx_showpage = px_showpage;
  gfx_setpal = px_setpal;
  gfx_screenshot = px_screenshot;
  gfx_setwindowed = px_setwindowed;
  gfx_windowtitle = px_windowtitle;
  gfx_getwindowstate = px_getwindowstate;
  gfx_getresize = default_gfx_getresize;
  gfx_setresizable = default_gfx_setresizable;
  gfx_setoption = px_setoption;
  gfx_describe_options = px_describe_options;
  io_init = px_nothing;
  io_pollkeyevents = px_handle_window_events;
  io_waitprocessing = px_nothing;
  io_keybits = default_io_keybits;
  io_updatekeys = px_updatekeys;
  io_mousebits = default_io_mousebits;
  io_getmouse = px_getmouse;
  io_setmouse = px_setmouse;
  io_setmousevisibility = px_setmousevisibility;
  io_mouserect = px_mouserect;
  io_readjoysane = px_readjoysane;
  return 1;
}

// Clearing started lets px_init open a window again and px_setoption accept options.
void gfx_px_close_window() {
  px_close();
  pxs.started = 0;
}

// started survives the reset because the window does; otherwise px_init would open a second one.
void gfx_px_reset_options() {
  bool started = pxs.started;
  pxs = PxState{};
  pxs.started = started;
  pointer_visible = 1;
  std::lock_guard<std::mutex> lock(mouse_rect_mutex);
  mouse_rect = GfxPxMouseRect{};
}

bool gfx_px_pointer_visible() { return pointer_visible != 0; }

// Returns a copy made under the lock, so active and bounds come from the same px_mouserect call.
GfxPxMouseRect gfx_px_mouse_rect() {
  std::lock_guard<std::mutex> lock(mouse_rect_mutex);
  return mouse_rect;
}

int gfx_px_screen_width() { return pxs.screen_w; }
int gfx_px_screen_height() { return pxs.screen_h; }
int gfx_px_letterbox_offset() { return pxs.offset; }
