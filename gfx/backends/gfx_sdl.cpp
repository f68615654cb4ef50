/*
 * Shows 8-bit pages through SDL 1.2 and collects its input, with all state in the one sdl struct.
 * A page is zoomed into an 8-bit surface, which present blits with the palette onto the screen
 * before it pumps the events. Events leave key presses, clicks and a pending resize in the struct,
 * and the io_ and gfx_getresize entry points hand them over once. create_display makes the screen
 * anew whenever size, zoom or mode changes. Setters called before SDL's video runs just store
 * their value for it.
 */
#include "gfx/backends/gfx_sdl.h"

#include <SDL/SDL.h>
#include <SDL/SDL_syswm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "data/debug_log.h"
#include "data/util.h"
#include "gfx/backends/gfx_slots.h"
#include "gfx/backends/keymap.h"
#include "gfx/backends/x_guard.h"
#include "gfx/draw.h"
#include "gfx/input.h"
#include "platform/platform.h"

namespace {

struct SdlState {
  int zoom = 2;
  int smooth = 0;
  bool windowed = true;
  bool resizable = false;
  bool resize_pending = false;
  int resize_w = 0, resize_h = 0;
  int pointer_visible = 1;
  int page_w = 320, page_h = 200;
  SDL_Surface* screen = nullptr;
  SDL_Surface* page = nullptr;
  SDL_Color palette[256] = {};
  SDL_Joystick* joystick = nullptr;
  // By scancode: pump_events puts 6 here for a new press, and sdl_io_keybits adds bit 0 for a key
  // that is held.
  int keys[128] = {};
  int clicks = 0;  // SDL button bits
  bool confined = false;
  // The virtual position is what the program sees, in window pixels; the last real one is the
  // point from which a confined mouse's next movement is measured.
  int virtual_x = 0, virtual_y = 0, last_real_x = 0, last_real_y = 0;
  int bounds[4] = {-1, -1, -1, -1};
  SDL_Rect dest = {0, 0, 0, 0};
  int window_state[2] = {0, 0};
};

SdlState sdl;

bool video_running() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
bool has_focus() { return (SDL_GetAppState() & SDL_APPINPUTFOCUS) != 0; }

void free_page_surface() {
  if (sdl.page) SDL_FreeSurface(sdl.page);
  sdl.page = nullptr;
}

// Under X, SDL's own connection-loss handler ends the process (and leaves its
// displays unusable for the rest of the clean-up): ours takes over.
void guard_x_displays() {
  SDL_SysWMinfo info;
  // SDL_GetWMInfo fails unless the version is filled in first.
  SDL_VERSION(&info.version);
  if (SDL_GetWMInfo(&info) != 1 || info.subsystem != SDL_SYSWM_X11) return;
  x_guard_display(info.info.x11.display);
  // SDL may use a second X connection for drawing; it is guarded separately when it differs from
  // the first.
  if (info.info.x11.gfxdisplay != info.info.x11.display) x_guard_display(info.info.x11.gfxdisplay);
}

// Depth 0 asks SDL for the display's own depth. A 320 x 200 page at zoom 2 gives 640 x 400. On
// failure sdl.screen is null, which present and update_mouse check for. The screen surface belongs
// to SDL and must not be freed here.
int create_display() {
  Uint32 flags = SDL_SWSURFACE;
  if (!sdl.windowed) flags |= SDL_FULLSCREEN;
  if (sdl.resizable) flags |= SDL_RESIZABLE;
  SDL_ShowCursor(sdl.windowed && sdl.pointer_visible ? SDL_ENABLE : SDL_DISABLE);
  sdl.dest.x = 0;
  sdl.dest.y = 0;
  sdl.dest.w = static_cast<Uint16>(sdl.zoom * sdl.page_w);
  sdl.dest.h = static_cast<Uint16>(sdl.zoom * sdl.page_h);
  sdl.screen = SDL_SetVideoMode(sdl.zoom * sdl.page_w, sdl.zoom * sdl.page_h, 0, flags);
  if (!sdl.screen) {
    debug("Failed to allocate display");
    return 0;
  }
  guard_x_displays();
  return 1;
}

// SDL left, middle, right (bits 0, 1, 2) to the program's left, right, middle.
int convert_buttons(int b) { return (b & 1) | ((b & 2) ? 4 : 0) | ((b & 4) ? 2 : 0); }

void update_mouse() {
  int rx = 0, ry = 0;
  SDL_GetMouseState(&rx, &ry);
  if (!sdl.confined) {
    sdl.virtual_x = rx;
    sdl.virtual_y = ry;
    return;
  }
  // Without focus the pointer's movements are meant for other windows, so the virtual position
  // stands still.
  if (!has_focus() || !sdl.screen) return;
  sdl.virtual_x += rx - sdl.last_real_x;
  sdl.virtual_y += ry - sdl.last_real_y;
  int w = sdl.screen->w, h = sdl.screen->h;
  // Keeping the real pointer near the middle lets a confined mouse move on at the window's edge.
  if (rx < w * 3 / 8 || rx > w * 5 / 8 || ry < h * 3 / 8 || ry > h * 5 / 8) {
    // On a 640 x 400 screen the free zone is 240 to 400 across and 150 to 250 down. A pointer at x
    // 410 is put back to 320, and last_real follows so that the jump itself does not count as
    // movement.
    SDL_WarpMouse(static_cast<Uint16>(w / 2), static_cast<Uint16>(h / 2));
    sdl.last_real_x = w / 2;
    sdl.last_real_y = h / 2;
  } else {
    sdl.last_real_x = rx;
    sdl.last_real_y = ry;
  }
  sdl.virtual_x = std::max(sdl.bounds[0], std::min(sdl.virtual_x, sdl.bounds[1]));
  sdl.virtual_y = std::max(sdl.bounds[2], std::min(sdl.virtual_y, sdl.bounds[3]));
}

void pump_events() {
  SDL_PumpEvents();
  update_mouse();
  SDL_Event ev;
  while (SDL_PollEvent(&ev) > 0) {
    switch (ev.type) {
      case SDL_QUIT:
        request_close();
        break;
      case SDL_KEYDOWN: {
        if (ev.key.keysym.mod & KMOD_ALT) {
          if (ev.key.keysym.sym == SDLK_RETURN) {
            // Alt+Return switches between window and full screen, and still goes into the key
            // table below like any other key.
            sdl.windowed = !sdl.windowed;
            create_display();
          }
          if (ev.key.keysym.sym == SDLK_F4) request_close();
        }
        int code = scancode_from_keysym(ev.key.keysym.sym);
        if (code) sdl.keys[code] = 6;
        break;
      }
      case SDL_KEYUP: {
        int code = scancode_from_keysym(ev.key.keysym.sym);
        // Just the held bit is cleared: a key pressed and released between two reads keeps its 6
        // and is not lost.
        if (code) sdl.keys[code] &= ~1;
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        // Button 3 sets bit 2, the layout SDL_GetMouseState uses, so sdl_io_mousebits can combine
        // the two.
        if (ev.button.button >= 1 && ev.button.button <= 8) sdl.clicks |= 1 << (ev.button.button - 1);
        break;
      case SDL_ACTIVEEVENT:
        if (!(ev.active.state & SDL_APPINPUTFOCUS)) break;
        if (!ev.active.gain) {
          SDL_ShowCursor(SDL_ENABLE);
          // The real pointer leaves the window where the program's pointer was, not near the
          // middle where confinement held it.
          if (sdl.confined) SDL_WarpMouse(static_cast<Uint16>(sdl.virtual_x), static_cast<Uint16>(sdl.virtual_y));
        } else {
          SDL_ShowCursor(sdl.windowed && sdl.pointer_visible ? SDL_ENABLE : SDL_DISABLE);
          if (sdl.confined) {
            int rx = 0, ry = 0;
            SDL_GetMouseState(&rx, &ry);
            // Movement made while the focus was away must not count, so both positions start
            // afresh from the real pointer.
            sdl.virtual_x = sdl.last_real_x = rx;
            sdl.virtual_y = sdl.last_real_y = ry;
          }
        }
        break;
      case SDL_VIDEORESIZE:
        if (sdl.resizable) {
          sdl.resize_pending = true;
          // Rounds to the nearest whole page pixel: at zoom 3, a width of 1001 gives 334 and 1000
          // gives 333.
          sdl.resize_w = (ev.resize.w + sdl.zoom / 2) / sdl.zoom;
          sdl.resize_h = (ev.resize.h + sdl.zoom / 2) / sdl.zoom;
        }
        break;
      default:
        break;
    }
  }
}

void present() {
  // Nothing to show before the first page made the surface.
  if (!sdl.page || !sdl.screen) return;
  // The palette is set each time because the page surface may be new or the colours changed since
  // the last call.
  SDL_SetColors(sdl.page, sdl.palette, 0, 256);
  // SDL_BlitSurface writes the clipped rectangle back into its argument, so it gets a copy.
  SDL_Rect dest = sdl.dest;
  SDL_BlitSurface(sdl.page, nullptr, sdl.screen, &dest);
  SDL_Flip(sdl.screen);
  pump_events();
}

// Puts a text into the info buffer in front of what it held, cut to its size.
void info_prepend(char* info, int info_len, const std::string& text) {
  if (!info || info_len <= 0) return;
  // The old text is copied out first, since info is both source and target; strnlen stops at the
  // buffer's end if no terminator is found.
  std::string all = text + std::string(info, strnlen(info, static_cast<size_t>(info_len)));
  std::snprintf(info, static_cast<size_t>(info_len), "%s", all.c_str());
}

int sdl_gfx_init(GfxTerminateFn, const char*, char* info, int info_len) {
  // Must come before SDL's video starts, which reads them: the lock keys then report real presses
  // and releases.
  setenv("SDL_DISABLE_LOCK_KEYS", "1", 1);
  setenv("SDL_NO_LOCK_KEYS", "1", 1);
  // If nothing of SDL runs, video and joystick start together. If another part runs already, video
  // alone is added; if video runs too, the display is simply made again.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
    const SDL_version* v = SDL_Linked_Version();
    if (info && info_len > 0)
      std::snprintf(info, static_cast<size_t>(info_len), ", SDL %d.%d.%d", v->major, v->minor, v->patch);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_JOYSTICK) != 0) {
      info_prepend(info, info_len, std::string("Can't start SDL (video): ") + SDL_GetError() + "\r\n");
      return 0;
    }
  } else if (!video_running()) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      info_prepend(info, info_len, std::string("Can't start SDL video subsys: ") + SDL_GetError() + "\r\n");
      return 0;
    }
  }
  sdl.page_w = 320;
  sdl.page_h = 200;
  return create_display();
}

void sdl_gfx_close() {
  if (!video_running()) return;
  free_page_surface();
  if (sdl.joystick) SDL_JoystickClose(sdl.joystick);
  sdl.joystick = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // Quitting video frees the screen surface, so the pointer must not outlive it. SDL as a whole is
  // shut down when no subsystem is left, so parts in use elsewhere keep running.
  sdl.screen = nullptr;
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

int sdl_gfx_getversion() { return 1; }

void sdl_gfx_showpage(const unsigned char* pixels, int w, int h) {
  if (!pixels || w <= 0 || h <= 0) return;
  // A new page size needs a new screen and a new page surface; the surface is made below, at page
  // size times zoom.
  if (w != sdl.page_w || h != sdl.page_h) {
    sdl.page_w = w;
    sdl.page_h = h;
    create_display();
    free_page_surface();
  }
  if (!sdl.page) {
    sdl.page = SDL_CreateRGBSurface(SDL_SWSURFACE, w * sdl.zoom, h * sdl.zoom, 8, 0, 0, 0, 0);
    if (!sdl.page) {
      std::puts("Failed to allocate page wrapping surface");
      std::fflush(stdout);
      end_program(1);
    }
  }
  if (SDL_MUSTLOCK(sdl.page)) SDL_LockSurface(sdl.page);
  // SDL may pad its rows, so the surface's own pitch is passed rather than width times zoom.
  zoomblit8to8(pixels, static_cast<uint8_t*>(sdl.page->pixels), w, h, sdl.page->pitch, sdl.zoom, sdl.smooth);
  if (SDL_MUSTLOCK(sdl.page)) SDL_UnlockSurface(sdl.page);
  present();
}

void sdl_gfx_setpal(const unsigned char* pal) {
  if (!pal) return;
  for (int i = 0; i < 256; ++i) {
    sdl.palette[i].r = pal[i * 4 + 2];
    sdl.palette[i].g = pal[i * 4 + 1];
    sdl.palette[i].b = pal[i * 4 + 0];
  }
  // Shows the last page again, so a palette change is visible without a new page.
  present();
}

int sdl_gfx_screenshot(const char*) { return 0; }

void sdl_gfx_setwindowed(int windowed) {
  sdl.windowed = windowed != 0;
  if (video_running()) create_display();
}

void sdl_gfx_windowtitle(const char* title) {
  if (video_running() && title) SDL_WM_SetCaption(title, title);
}

// The array belongs to this backend and is overwritten by the next call. A clear SDL_APPACTIVE
// means the window is minimised.
int* sdl_gfx_getwindowstate() {
  Uint8 state = SDL_GetAppState();
  sdl.window_state[0] = (state & SDL_APPINPUTFOCUS) ? 1 : 0;
  sdl.window_state[1] = (state & SDL_APPACTIVE) ? 0 : 1;
  return sdl.window_state;
}

int sdl_gfx_getresize(int* w, int* h) {
  if (!sdl.resize_pending) return 0;
  if (w) *w = sdl.resize_w;
  if (h) *h = sdl.resize_h;
  sdl.resize_pending = false;
  return 1;
}

void sdl_gfx_setresizable(int resizable) {
  sdl.resizable = resizable != 0;
  if (video_running()) create_display();
}

// The default -1 makes a bare "-smooth" turn smoothing on. An invalid zoom is ignored but still
// counts as used.
int sdl_gfx_setoption(const char* name, const char* value) {
  std::string opt = name ? name : "", val = value ? value : "";
  int n = parseintdefault(val, -1);
  if (opt == "zoom" || opt == "z") {
    if (n >= 1 && n <= 4 && n != sdl.zoom) {
      sdl.zoom = n;
      // The page surface is zoom times the page: it is made again at the new size.
      free_page_surface();
      if (video_running()) create_display();
    }
  } else if (opt == "smooth" || opt == "s") {
    sdl.smooth = (n == 1 || n == -1) ? 1 : 0;
  } else {
    return 0;
  }
  return isintstring(val) ? 2 : 1;
}

const char* sdl_gfx_describe_options() {
  return "-z -zoom [1|2|3|4]  Scale screen to 1,2,3 or 4x normal size (2x default)\n"
         "-s -smooth          Enable smoothing filter for zoom modes (default off)";
}

void sdl_io_init() {}

void sdl_io_pollkeyevents() {
  if (sdl.screen) SDL_Flip(sdl.screen);
  pump_events();
}

void sdl_io_waitprocessing() { pump_events(); }

// Hands over stored presses, clears them, then adds bit 0 for keys down now. A held key reads 7
// first and 1 afterwards; one tapped between two reads gives 6 once, then 0.
void sdl_io_keybits(int* keys) {
  for (int k = 0; k < 128; ++k) {
    keys[k] = sdl.keys[k];
    sdl.keys[k] &= 1;
  }
  int n = 0;
  Uint8* state = SDL_GetKeyState(&n);
  if (!state) return;
  for (int sym = 0; sym < n && sym < 323; ++sym)
    if (state[sym]) {
      int code = scancode_from_keysym(sym);
      if (code) keys[code] |= 1;
    }
}

// Keys come from events and SDL's key state, so there is nothing to add to the polling table.
void sdl_io_updatekeys(int*) {}

// New clicks are also merged into buttons, so a click shorter than the gap between two reads still
// shows as pressed once. The wheel output is left as the caller set it.
void sdl_io_mousebits(int* x, int* y, int*, int* buttons, int* clicks) {
  update_mouse();
  int held = SDL_GetMouseState(nullptr, nullptr);
  *x = sdl.virtual_x / sdl.zoom;
  *y = sdl.virtual_y / sdl.zoom;
  *clicks = convert_buttons(sdl.clicks);
  *buttons = convert_buttons(held | sdl.clicks);
  sdl.clicks = 0;
}

void sdl_io_getmouse(int*, int*, int*, int*) {}

void sdl_io_setmouse(int x, int y) {
  // While confined the real pointer merely measures movement, so the virtual position is set
  // instead.
  if (sdl.confined) {
    sdl.virtual_x = x * sdl.zoom;
    sdl.virtual_y = y * sdl.zoom;
  } else if (has_focus()) {
    // A negative value would wrap to a large number in the Uint16 cast, hence the floor of 0.
    SDL_WarpMouse(static_cast<Uint16>(std::max(0, x * sdl.zoom)), static_cast<Uint16>(std::max(0, y * sdl.zoom)));
  }
}

void sdl_io_setmousevisibility(int visible) {
  sdl.pointer_visible = visible != 0 ? 1 : 0;
  SDL_ShowCursor(sdl.windowed && sdl.pointer_visible ? SDL_ENABLE : SDL_DISABLE);
}

// The first confinement takes the current position as virtual and sends the real pointer to the
// middle; later calls change just the bounds. Freeing puts the real pointer where the virtual one
// was, so it does not jump.
void sdl_io_mouserect(int xmin, int xmax, int ymin, int ymax) {
  if (!sdl.confined && xmin >= 0) {
    sdl.confined = true;
    SDL_GetMouseState(&sdl.virtual_x, &sdl.virtual_y);
    int cx = sdl.screen ? sdl.screen->w / 2 : 0, cy = sdl.screen ? sdl.screen->h / 2 : 0;
    if (has_focus()) SDL_WarpMouse(static_cast<Uint16>(cx), static_cast<Uint16>(cy));
    sdl.last_real_x = cx;
    sdl.last_real_y = cy;
  } else if (sdl.confined && xmin == -1) {
    sdl.confined = false;
    SDL_WarpMouse(static_cast<Uint16>(std::max(0, sdl.virtual_x)), static_cast<Uint16>(std::max(0, sdl.virtual_y)));
  }
  sdl.bounds[0] = xmin * sdl.zoom;
  sdl.bounds[1] = xmax * sdl.zoom + sdl.zoom - 1;
  sdl.bounds[2] = ymin * sdl.zoom;
  sdl.bounds[3] = ymax * sdl.zoom + sdl.zoom - 1;
}

int sdl_io_readjoysane(int, int* buttons, int* x, int* y) {
  if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0 || SDL_NumJoysticks() <= 0) return 0;
  // Opened at the first reading and kept until sdl_gfx_close.
  if (!sdl.joystick) sdl.joystick = SDL_JoystickOpen(0);
  if (!sdl.joystick) return 0;
  SDL_JoystickUpdate();
  *buttons = (SDL_JoystickGetButton(sdl.joystick, 0) ? 1 : 0) | (SDL_JoystickGetButton(sdl.joystick, 1) ? 2 : 0);
  *x = SDL_JoystickGetAxis(sdl.joystick, 0);
  *y = SDL_JoystickGetAxis(sdl.joystick, 1);
  return 1;
}

}  // namespace

int gfx_sdl_setprocs() {
  // Every slot gets this backend's sdl_<slot>: a slot added to the list fails to build until it exists.
#define SDL_FILL_SLOT(slot, ...) slot = sdl_##slot;
  GFX_BACKEND_SLOTS(SDL_FILL_SLOT)
#undef SDL_FILL_SLOT
  return 1;
}
