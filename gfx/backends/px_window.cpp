// The X side of the px window: one thread owns the display connection, reads
// its events and carries out what the other threads ask for.
#include "gfx/backends/px_window.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/debug_log.h"
#include "gfx/backends/keymap.h"
#include "gfx/backends/x_guard.h"

namespace {

// State shared by the X thread and the callers of the px_ functions. Callers leave requests as a
// value plus a pending flag, which the X thread carries out and clears; events travel the other
// way into keys, queues and pointer fields. A second request before the first is carried out
// replaces it. A display that is not null also marks the window as open.
struct PxWindow {
  Display* display = nullptr;
  Window window = 0;
  GC gc = nullptr;
  XImage* image = nullptr;
  Cursor blank_cursor = 0;
  Atom wm_delete = 0, wm_state = 0, wm_fullscreen = 0;
  int w = 0, h = 0, depth = 8;
  // The work page and the palette are used under the mutex too: px_lock holds it while the caller
  // draws, and px_flip while it converts the page.
  std::vector<uint8_t> screen;       // the work page: w * h bytes or w * h * 4
  uint32_t palette[256] = {};        // 8-bit screens: index to 0x00RRGGBB
  std::thread thread;
  std::atomic<bool> stop{false};

  // Everything below is shared with the layer's thread, under the mutex.
  std::mutex mutex;
  std::condition_variable shown;
  // Flips are counted: a flip is finished once flip_done has reached the number it drew from
  // flip_asked.
  long flip_asked = 0, flip_done = 0;
  std::string title;
  bool title_pending = false;
  bool fullscreen = false, pointer_visible = true, mode_pending = false;
  bool cursor_pending = false;
  bool confine = false, confine_pending = false;
  bool warp_pending = false;
  bool redraw_pending = false;  // an exposed window shows the last picture again
  int warp_x = 0, warp_y = 0;
  bool keys[128] = {};
  std::deque<int> typed;
  std::deque<int> focus;
  bool inside = false;
  int px = 0, py = 0, wheel = 0, buttons = 0;
};

// Never destroyed: the layer's thread may still run while the program exits.
PxWindow& px = *new PxWindow;
constexpr size_t QUEUE_LIMIT = 64;

// A full queue drops the new value and keeps the older ones, so a program that does not read its
// events cannot make it grow past 64.
void push_bounded(std::deque<int>& q, int v) {
  if (q.size() < QUEUE_LIMIT) q.push_back(v);
}

// X numbers the buttons left 1, middle 2, right 3, while the result has right in bit 1 and middle
// in bit 2. Other buttons give 0, which leaves the button state unchanged.
int button_bit(unsigned xbutton) {
  switch (xbutton) {
    case Button1: return 1;
    case Button3: return 2;
    case Button2: return 4;
    default: return 0;
  }
}

// The X thread: events in, requests out.
void handle_event(XEvent& ev) {
  std::lock_guard<std::mutex> lock(px.mutex);
  switch (ev.type) {
    case KeyPress:
    case KeyRelease: {
      // Index 0 asks for the symbol without Shift, so a key pressed with Shift and released
      // without it still clears the same entry. The A key gives 'a' and so scancode 30 either way.
      int code = scancode_from_keysym(keysym_from_x(XLookupKeysym(&ev.xkey, 0)));
      if (code > 0 && code < 128) px.keys[code] = ev.type == KeyPress;
      break;
    }
    case ButtonPress:
    case ButtonRelease:
      px.px = ev.xbutton.x;
      px.py = ev.xbutton.y;
      // X reports a wheel step as a press of button 4 or 5. The count is a running total that
      // reading does not reset; the matching release falls through to button_bit, which gives 0.
      if (ev.type == ButtonPress && (ev.xbutton.button == Button4 || ev.xbutton.button == Button5))
        px.wheel += ev.xbutton.button == Button4 ? 1 : -1;
      else if (ev.type == ButtonPress)
        px.buttons |= button_bit(ev.xbutton.button);
      else
        px.buttons &= ~button_bit(ev.xbutton.button);
      break;
    case MotionNotify:
      px.px = ev.xmotion.x;
      px.py = ev.xmotion.y;
      // Motion in the window also proves that the pointer is inside, even if no EnterNotify was
      // seen.
      px.inside = true;
      break;
    case EnterNotify:
    case LeaveNotify:
      px.inside = ev.type == EnterNotify;
      px.px = ev.xcrossing.x;
      px.py = ev.xcrossing.y;
      break;
    case FocusIn:
    case FocusOut:
      push_bounded(px.focus, ev.type == FocusIn ? 1 : 0);
      // Releases after the focus is lost go to another window, so keys held at that moment would
      // otherwise stay down.
      if (ev.type == FocusOut) std::memset(px.keys, 0, sizeof px.keys);
      break;
    case Expose:
      // Only noted here; carry_out_requests puts the last image again on the next round of the X
      // thread.
      px.redraw_pending = true;
      break;
    case ClientMessage:
      if (static_cast<Atom>(ev.xclient.data.l[0]) == px.wm_delete) push_bounded(px.typed, PX_CLOSE_KEY);
      break;
    default:
      break;
  }
}

// Asks the window manager through the root window, which is how the state of a mapped window is
// changed; 1 adds the full-screen state and 0 removes it. Before mapping, px_open sets the
// property directly instead.
void set_fullscreen_state(bool on) {
  XEvent ev{};
  ev.type = ClientMessage;
  ev.xclient.window = px.window;
  ev.xclient.message_type = px.wm_state;
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = on ? 1 : 0;
  ev.xclient.data.l[1] = static_cast<long>(px.wm_fullscreen);
  XSendEvent(px.display, DefaultRootWindow(px.display), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
}

// Runs on the X thread, once per round, with the mutex held except while it waits for the server.
void carry_out_requests() {
  std::unique_lock<std::mutex> lock(px.mutex);
  if (px.title_pending) {
    XStoreName(px.display, px.window, px.title.c_str());
    px.title_pending = false;
  }
  if (px.mode_pending) {
    set_fullscreen_state(px.fullscreen);
    px.mode_pending = false;
    // The cursor depends on the mode as well, so a mode change must come before the cursor step
    // below to take effect in the same round.
    px.cursor_pending = true;
  }
  if (px.cursor_pending) {
    // In full screen the pointer is hidden whatever pointer_visible says.
    if (!px.fullscreen && px.pointer_visible)
      XUndefineCursor(px.display, px.window);
    else
      XDefineCursor(px.display, px.window, px.blank_cursor);
    px.cursor_pending = false;
  }
  if (px.warp_pending) {
    XWarpPointer(px.display, None, px.window, 0, 0, 0, 0, px.warp_x, px.warp_y);
    // Stored at once, so px_pointer gives the new place before the server's motion event arrives.
    px.px = px.warp_x;
    px.py = px.warp_y;
    px.warp_pending = false;
  }
  if (px.confine_pending) {
    if (px.confine)
      XGrabPointer(px.display, px.window, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                   GrabModeAsync, GrabModeAsync, px.window, None, CurrentTime);
    else
      XUngrabPointer(px.display, CurrentTime);
    px.confine_pending = false;
  }
  // An exposed window is redrawn only after a first flip, since until then the image holds no
  // picture.
  if (px.flip_done < px.flip_asked || (px.redraw_pending && px.flip_asked > 0)) {
    // Remembered before the mutex is released, as a new flip may come during XSync. If 5 was put
    // and 6 is asked meanwhile, flip_done becomes 5 and the next round puts 6.
    long asked = px.flip_asked;
    px.redraw_pending = false;
    XPutImage(px.display, px.window, px.gc, px.image, 0, 0, 0, 0, static_cast<unsigned>(px.w), static_cast<unsigned>(px.h));
    // The pixels have been handed to Xlib by now, so other threads may refill the image and post
    // requests while XSync waits for the server.
    lock.unlock();
    XSync(px.display, False);
    lock.lock();
    px.flip_done = asked;
    px.shown.notify_all();
  }
  XFlush(px.display);
}

// Each round carries out the requests, empties the event queue and then sleeps until the
// connection has data.
void x_thread() {
  int fd = ConnectionNumber(px.display);
  // A lost or failing display takes no more requests; the main loop ends the program.
  while (!px.stop && !x_display_failed()) {
    carry_out_requests();
    while (XPending(px.display) > 0) {
      XEvent ev;
      XNextEvent(px.display, &ev);
      handle_event(ev);
    }
    pollfd p{fd, POLLIN, 0};
    // Requests from other threads do not wake the poll; the 2 ms limit is what gets them noticed
    // soon.
    poll(&p, 1, 2);
  }
  // Nobody may wait for a flip that will not come.
  std::lock_guard<std::mutex> lock(px.mutex);
  px.flip_done = px.flip_asked;
  px.shown.notify_all();
}

// The 32-bit picture the window shows, from the work page.
void fill_image() {
  // Called with the mutex held. The palette is applied here, so a changed entry shows from the
  // next flip on and not in the picture already in the window.
  uint32_t* out = reinterpret_cast<uint32_t*>(px.image->data);
  size_t n = static_cast<size_t>(px.w) * px.h;
  if (px.depth == 8) {
    for (size_t i = 0; i < n; ++i) out[i] = px.palette[px.screen[i]];
  } else {
    std::memcpy(out, px.screen.data(), n * 4);
  }
}

}  // namespace

// Builds the whole window on the calling thread, waits until it is mapped and only then starts the
// X thread, so two threads never use the connection at once. When a window is already open, the
// arguments are ignored and the result is true.
bool px_open(int w, int h, int depth, bool fullscreen, bool pointer_visible) {
  if (px.display) return true;
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) {
    debug("px_open: bad screen size " + std::to_string(w) + "x" + std::to_string(h));
    return false;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    debug("px_open: no X display");
    return false;
  }
  x_guard_display(d);
  int scr = DefaultScreen(d);
  Visual* visual = DefaultVisual(d, scr);
  // Pixels go out as 0x00RRGGBB without conversion, which needs a true-colour display with at
  // least 8 bits for each colour.
  if (DefaultDepth(d, scr) < 24 || visual->c_class != TrueColor) {
    debug("px_open: the display is not true colour of 24 bits or more");
    XCloseDisplay(d);
    return false;
  }
  px.w = w;
  px.h = h;
  px.depth = depth == 8 ? 8 : 32;
  px.window = XCreateSimpleWindow(d, RootWindow(d, scr), 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), 0,
                                  BlackPixel(d, scr), BlackPixel(d, scr));
  XSizeHints* hints = XAllocSizeHints();
  if (hints) {
    // Equal minimum and maximum sizes tell the window manager that the window cannot be resized;
    // the image and the work page have a fixed size.
    hints->flags = PMinSize | PMaxSize;
    hints->min_width = hints->max_width = w;
    hints->min_height = hints->max_height = h;
    XSetWMNormalHints(d, px.window, hints);
    XFree(hints);
  }
  XSelectInput(d, px.window,
               KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                   EnterWindowMask | LeaveWindowMask | FocusChangeMask | ExposureMask | StructureNotifyMask);
  px.wm_delete = XInternAtom(d, "WM_DELETE_WINDOW", False);
  px.wm_state = XInternAtom(d, "_NET_WM_STATE", False);
  px.wm_fullscreen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
  XSetWMProtocols(d, px.window, &px.wm_delete, 1);
  // Set before the window is mapped, so the window manager finds it when the window first appears.
  if (fullscreen) XChangeProperty(d, px.window, px.wm_state, XA_ATOM, 32, PropModeReplace,
                                  reinterpret_cast<unsigned char*>(&px.wm_fullscreen), 1);
  // A held key then repeats as presses without releases in between, so its entry in keys stays
  // true until it is let go.
  XkbSetDetectableAutoRepeat(d, True, nullptr);
  px.gc = XCreateGC(d, px.window, 0, nullptr);
  // Must come from malloc or calloc, because XDestroyImage releases it with the image.
  char* data = static_cast<char*>(std::calloc(static_cast<size_t>(w) * h, 4));
  px.image = XCreateImage(d, visual, static_cast<unsigned>(DefaultDepth(d, scr)), ZPixmap, 0, data,
                          static_cast<unsigned>(w), static_cast<unsigned>(h), 32, w * 4);
  // A single zero bit serves as shape and mask, which makes a cursor with no visible pixel.
  char blank = 0;
  Pixmap empty = XCreateBitmapFromData(d, px.window, &blank, 1, 1);
  XColor black{};
  px.blank_cursor = XCreatePixmapCursor(d, empty, empty, &black, &black, 0, 0);
  XFreePixmap(d, empty);
  XMapRaised(d, px.window);
  // The window must be on screen before the first picture and pointer moves.
  // XNextEvent only with an event queued: on a lost display it would find none.
  bool mapped = false;
  while (!mapped && !x_display_failed()) {
    if (XPending(d) == 0) {
      pollfd p{ConnectionNumber(d), POLLIN, 0};
      poll(&p, 1, 10);
      continue;
    }
    XEvent ev;
    XNextEvent(d, &ev);
    // MapNotify arrives because StructureNotifyMask was selected above. Other events read while
    // waiting are dropped.
    mapped = ev.type == MapNotify && ev.xmap.window == px.window;
  }
  if (!mapped) {
    debug("px_open: " + x_failure_text());
    XDestroyImage(px.image);
    px.image = nullptr;
    XCloseDisplay(d);
    return false;
  }
  {
    // Other threads see the window only once it is complete.
    std::lock_guard<std::mutex> lock(px.mutex);
    px.screen.assign(static_cast<size_t>(w) * h * (px.depth == 8 ? 1 : 4), 0);
    px.fullscreen = fullscreen;
    px.pointer_visible = pointer_visible;
    // Makes the X thread set the right cursor in its first round. A title given before opening is
    // still pending and is set then too.
    px.cursor_pending = true;
    px.flip_asked = px.flip_done = 0;
    px.display = d;
  }
  // px_close leaves stop true, so it must be cleared before the thread starts or the loop would
  // end at once.
  px.stop = false;
  px.thread = std::thread(x_thread);
  return true;
}

void px_close() {
  if (!px.display) return;
  px.stop = true;
  // Joined before the display is cleared, since the thread uses it, and without holding the mutex,
  // which the thread takes on its way out.
  if (px.thread.joinable()) px.thread.join();
  Display* d = px.display;
  {
    std::lock_guard<std::mutex> lock(px.mutex);
    px.display = nullptr;
    px.screen.clear();
    // Input and requests of this window must not carry over to the next one;
    // its pointer grab ends with it.
    std::memset(px.keys, 0, sizeof px.keys);
    px.typed.clear();
    px.focus.clear();
    px.inside = false;
    px.px = px.py = px.wheel = px.buttons = 0;
    px.confine = px.confine_pending = false;
    px.warp_pending = px.mode_pending = px.redraw_pending = false;
  }
  XDestroyImage(px.image);  // frees the pixel buffer too
  px.image = nullptr;
  // A failed display takes no more calls: Xlib would wait for a reply that
  // never comes. Its connection is left to the end of the program.
  if (x_display_failed()) return;
  XFreeCursor(d, px.blank_cursor);
  XFreeGC(d, px.gc);
  XDestroyWindow(d, px.window);
  XCloseDisplay(d);
}

bool px_is_open() { return px.display != nullptr; }
const char* px_driver_name() { return "X11"; }
int px_screen_depth() { return px.depth; }
int px_screen_width() { return px.w; }
int px_screen_height() { return px.h; }
int px_bytes_per_row() { return px.w * (px.depth == 8 ? 1 : 4); }

// The mutex stays locked until px_unlock, even when the result is null. In between, the same
// thread must not call px_flip, px_key_down or another function that takes the mutex: it would
// wait for itself. The X thread is held up as well, so keep the time short.
uint8_t* px_lock() {
  px.mutex.lock();
  return px.display ? px.screen.data() : nullptr;
}

void px_unlock() { px.mutex.unlock(); }

// Converts the work page into the image, takes the next flip number and sleeps until the X thread
// reports it done. Waiting releases the mutex, which the X thread needs to put the image.
void px_flip() {
  std::unique_lock<std::mutex> lock(px.mutex);
  if (!px.display || x_display_failed()) return;  // no flip will come
  fill_image();
  long want = ++px.flip_asked;
  // After 2 seconds it returns even if the picture was not shown, so a stuck display cannot hold
  // the caller for good.
  px.shown.wait_for(lock, std::chrono::seconds(2), [want] { return px.flip_done >= want; });
}

// Only the low 8 bits of each part count: 255, 128, 0 is stored as 0x00FF8000, and 256 would
// become 0.
void px_set_palette(int index, int red, int green, int blue) {
  if (index < 0 || index > 255) return;
  std::lock_guard<std::mutex> lock(px.mutex);
  px.palette[index] = (static_cast<uint32_t>(red & 255) << 16) | (static_cast<uint32_t>(green & 255) << 8) |
                      static_cast<uint32_t>(blue & 255);
}

void px_set_title(const char* title) {
  std::lock_guard<std::mutex> lock(px.mutex);
  px.title = title ? title : "";
  px.title_pending = true;
}

void px_set_mode(bool fullscreen, bool pointer_visible) {
  std::lock_guard<std::mutex> lock(px.mutex);
  px.fullscreen = fullscreen;
  px.pointer_visible = pointer_visible;
  px.mode_pending = true;
}

void px_show_pointer(bool visible) {
  std::lock_guard<std::mutex> lock(px.mutex);
  px.pointer_visible = visible;
  px.cursor_pending = true;
}

void px_confine_pointer(bool on) {
  std::lock_guard<std::mutex> lock(px.mutex);
  // Asking again for the current state sends no new grab to the server.
  if (px.confine == on) return;
  px.confine = on;
  px.confine_pending = true;
}

bool px_key_down(int scancode) {
  if (scancode < 0 || scancode > 127) return false;
  std::lock_guard<std::mutex> lock(px.mutex);
  return px.keys[scancode];
}

int px_read_key() {
  std::lock_guard<std::mutex> lock(px.mutex);
  if (px.typed.empty()) return -1;
  int k = px.typed.front();
  px.typed.pop_front();
  return k;
}

int px_read_focus_event() {
  std::lock_guard<std::mutex> lock(px.mutex);
  if (px.focus.empty()) return -1;
  int f = px.focus.front();
  px.focus.pop_front();
  return f;
}

// When false, the four outputs are left as they were.
bool px_pointer(int& x, int& y, int& wheel, int& buttons) {
  std::lock_guard<std::mutex> lock(px.mutex);
  if (!px.display || !px.inside) return false;
  x = px.px;
  y = px.py;
  wheel = px.wheel;
  buttons = px.buttons;
  return true;
}

// Takes effect on the X thread's next round, so px_pointer may still give the old place right
// after this call.
void px_warp_pointer(int x, int y) {
  std::lock_guard<std::mutex> lock(px.mutex);
  px.warp_x = x;
  px.warp_y = y;
  px.warp_pending = true;
}
