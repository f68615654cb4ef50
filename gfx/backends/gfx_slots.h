// The 24 entry points of the current graphics backend. The rest of the
// program calls a backend only through these slots.
#pragma once

// Where a slot's entry point may come from, and what a library that lacks it gets.
enum GfxSlotSource {
  SLOT_LIBRARY,         // a library exports it under the slot's name; a missing one gets the default, if any
  SLOT_LIBRARY_POLLED,  // as SLOT_LIBRARY, and the default of a missing one makes the backend need polling
  SLOT_BUILT_IN,        // never taken from a library: the default stays unless a built-in backend's filler replaces it
};

// Every slot once, in its fixed order: X(slot, result, parameters, source, default, contract).
// The slot's name is also its export name in a library backend and a library
// exports it with these types, so neither may change. The contract says which
// thread calls it ("mutex": the input mutex is held), what it does, and what it
// gives on failure. The defaults are declared in backend.h and gfx/input.h.
#define GFX_BACKEND_SLOTS(X)                                                                                          \
  X(gfx_init, int, (GfxTerminateFn terminate, const char* icon_name, char* info, int info_len), SLOT_LIBRARY,         \
    nullptr, "main thread, by backend_init: starts the backend, its description in info; 0 with the error text there") \
  X(gfx_close, void, (), SLOT_LIBRARY, nullptr,                                                                       \
    "main thread, no mutex, after the polling thread ended: shuts the backend down; no result")                       \
  X(gfx_getversion, int, (), SLOT_LIBRARY, nullptr,                                                                   \
    "main thread: the interface versions supported as bits, bit 0 this one; a library without it counts as 0")        \
  X(gfx_showpage, void, (const unsigned char* pixels, int width, int height), SLOT_LIBRARY, nullptr,                  \
    "main thread, mutex: shows the 8-bit page, width bytes a row; no result, a failure is the backend's log line")     \
  X(gfx_setpal, void, (const unsigned char* palette), SLOT_LIBRARY, nullptr,                                          \
    "main thread, mutex: 256 x (blue, green, red, unused) for the pages shown from now; no result")                   \
  X(gfx_screenshot, int, (const char* name_without_extension), SLOT_LIBRARY, nullptr,                                 \
    "main thread: saves the screen itself under the name; 0 when it did not, and the caller writes the file")         \
  X(gfx_setwindowed, void, (int windowed), SLOT_LIBRARY, nullptr,                                                     \
    "main thread, before or after gfx_init: 1 windowed, 0 full screen; no result")                                    \
  X(gfx_windowtitle, void, (const char* title), SLOT_LIBRARY, nullptr,                                                \
    "main thread, mutex: the window's title; no result")                                                              \
  X(gfx_getwindowstate, int*, (), SLOT_LIBRARY, nullptr,                                                              \
    "main thread (nothing calls it yet): two ints, focused and minimised; may be none")                               \
  X(gfx_getresize, int, (int* width, int* height), SLOT_BUILT_IN, default_gfx_getresize,                             \
    "main thread, no mutex: true once after the user resized the window, with the new page size; else 0")             \
  X(gfx_setresizable, void, (int resizable), SLOT_BUILT_IN, default_gfx_setresizable,                                 \
    "main thread: allows or forbids resizing the window; no result")                                                  \
  X(gfx_setoption, int, (const char* name, const char* value), SLOT_LIBRARY, nullptr,                                 \
    "main thread, from the command line: 0 not this backend's option, 1 the option alone used, 2 its value too")      \
  X(gfx_describe_options, const char*, (), SLOT_LIBRARY, nullptr,                                                     \
    "main thread: help text of the backend's own options, lines separated by CR LF")                                  \
  X(io_init, void, (), SLOT_LIBRARY, nullptr,                                                                         \
    "main thread, by graphics_start once the polling thread runs: readies input; no result")                          \
  X(io_pollkeyevents, void, (), SLOT_LIBRARY, default_io_pollkeyevents,                                               \
    "main thread, no mutex: handles the window's pending events; no result")                                          \
  X(io_waitprocessing, void, (), SLOT_LIBRARY, default_io_waitprocessing,                                             \
    "main thread, no mutex, between the sleeps of a wait: keeps the window answering; no result")                     \
  X(io_keybits, void, (int* keys), SLOT_LIBRARY_POLLED, default_io_keybits,                                           \
    "main thread, mutex: fills the 128-entry key state table; no result")                                             \
  X(io_updatekeys, void, (int* keys), SLOT_LIBRARY, default_io_updatekeys,                                            \
    "polling thread, mutex: sets bit 3 (8) in the polling key table for every key down; no result")                   \
  X(io_mousebits, void, (int* x, int* y, int* wheel, int* buttons, int* clicks), SLOT_LIBRARY_POLLED,                 \
    default_io_mousebits, "main thread, mutex: pointer position, wheel, buttons and new clicks in page pixels")        \
  X(io_getmouse, void, (int* x, int* y, int* wheel, int* buttons), SLOT_LIBRARY, default_io_getmouse,                 \
    "polling thread, or main thread in the default io_mousebits, mutex: position, wheel, buttons; no result")         \
  X(io_setmouse, void, (int x, int y), SLOT_LIBRARY, nullptr,                                                         \
    "main thread, no mutex: moves the pointer to the page position; no result")                                       \
  X(io_setmousevisibility, void, (int visible), SLOT_LIBRARY, nullptr,                                                \
    "main thread, no mutex: 0 hides the pointer, else shows it; no result")                                           \
  X(io_mouserect, void, (int xmin, int xmax, int ymin, int ymax), SLOT_LIBRARY, nullptr,                              \
    "main thread, mutex from mouse_clip, none from mouse_show: keeps the pointer in the page box; all -1 frees it")   \
  X(io_readjoysane, int, (int joy, int* buttons, int* x, int* y), SLOT_LIBRARY, nullptr,                              \
    "main thread, no mutex: button bits (bit 0 button 1) and axes of the joystick; 0 when it did not answer")

extern "C" {
using GfxTerminateFn = void (*)();
#define GFX_SLOT_TYPE(slot, result, parameters, ...) using slot##_fn = result(*) parameters;
GFX_BACKEND_SLOTS(GFX_SLOT_TYPE)
#undef GFX_SLOT_TYPE
}

#define GFX_SLOT_DECLARE(slot, ...) extern slot##_fn slot;
GFX_BACKEND_SLOTS(GFX_SLOT_DECLARE)
#undef GFX_SLOT_DECLARE

#define GFX_SLOT_ONE(...) +1
constexpr int GFX_SLOT_COUNT = 0 GFX_BACKEND_SLOTS(GFX_SLOT_ONE);
#undef GFX_SLOT_ONE

// One slot seen without its type: the library loader fills the slots through
// these, and checks over every slot walk them.
struct GfxSlot {
  const char* name;  // the slot's name, which is also its export name
  GfxSlotSource source;
  const char* contract;
  void* (*get)();            // the entry point in the slot, none when it is empty
  void (*set)(void* entry);  // puts an entry point of the slot's type, or none, into the slot
  void* (*fallback)();       // the slot's default, none when it has none
};

// The slots in their fixed order.
extern const GfxSlot gfx_slot_table[GFX_SLOT_COUNT];
