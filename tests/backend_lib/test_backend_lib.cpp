// A backend library for the loader tests, built in several variants: the
// variant's compile definitions choose its version and which entry points it lacks.
#include <cstdio>

#ifndef LIB_VERSION
#define LIB_VERSION 1
#endif

#define EXPORT extern "C" __attribute__((visibility("default")))

static int init_calls = 0;

#ifndef NO_GETVERSION
EXPORT int gfx_getversion() { return LIB_VERSION; }
#endif
EXPORT int gfx_init(void (*)(), const char*, char* info, int info_len) {
  ++init_calls;
  std::snprintf(info, static_cast<size_t>(info_len), "%s", INIT_OK ? ", test library" : "test library refused");
  return INIT_OK;
}
EXPORT void gfx_close() {}
EXPORT void gfx_showpage(const unsigned char*, int, int) {}
EXPORT void gfx_setpal(const unsigned char*) {}
EXPORT int gfx_screenshot(const char*) { return 0; }
EXPORT void gfx_setwindowed(int) {}
EXPORT void gfx_windowtitle(const char*) {}
EXPORT int* gfx_getwindowstate() { return nullptr; }
EXPORT int gfx_setoption(const char* name, const char*) { return name[0] == 'q' ? 1 : 0; }
EXPORT const char* gfx_describe_options() { return "-q  test option"; }
// Never taken from a library: the loader keeps the defaults of these two.
EXPORT int gfx_getresize(int* w, int* h) {
  *w = *h = 1;
  return 1;
}
EXPORT void gfx_setresizable(int) {}
EXPORT void io_init() {}
#ifndef NO_EVENTS
EXPORT void io_pollkeyevents() {}
EXPORT void io_waitprocessing() {}
#endif
EXPORT void io_updatekeys(int* keys) { keys[30] |= 8; }
#ifndef NO_KEYBITS
EXPORT void io_keybits(int* keys) { keys[30] = 7; }
#endif
EXPORT void io_mousebits(int* x, int* y, int*, int* buttons, int* clicks) {
  *x = 5;
  *y = 6;
  *buttons = *clicks = 0;
}
EXPORT void io_getmouse(int* x, int* y, int*, int* buttons) {
  *x = 1;
  *y = 2;
  *buttons = 0;
}
EXPORT void io_setmouse(int, int) {}
EXPORT void io_setmousevisibility(int) {}
EXPORT void io_mouserect(int, int, int, int) {}
EXPORT int io_readjoysane(int, int*, int*, int*) { return 0; }
EXPORT int test_lib_init_calls() { return init_calls; }
