// The 24 entry points of the current graphics backend. The rest of the
// program calls a backend only through these slots.
#pragma once

extern "C" {
using GfxTerminateFn = void (*)();
using gfx_init_fn = int (*)(GfxTerminateFn terminate, const char* icon_name, char* info, int info_len);
using gfx_close_fn = void (*)();
using gfx_getversion_fn = int (*)();
using gfx_showpage_fn = void (*)(const unsigned char* pixels, int width, int height);
using gfx_setpal_fn = void (*)(const unsigned char* palette);  // 256 x (blue, green, red, unused)
using gfx_screenshot_fn = int (*)(const char* name_without_extension);
using gfx_setwindowed_fn = void (*)(int windowed);
using gfx_windowtitle_fn = void (*)(const char* title);
using gfx_getwindowstate_fn = int* (*)();
using gfx_getresize_fn = int (*)(int* width, int* height);
using gfx_setresizable_fn = void (*)(int resizable);
using gfx_setoption_fn = int (*)(const char* name, const char* value);
using gfx_describe_options_fn = const char* (*)();
using io_init_fn = void (*)();
using io_pollkeyevents_fn = void (*)();
using io_waitprocessing_fn = void (*)();
using io_keybits_fn = void (*)(int* keys);
using io_updatekeys_fn = void (*)(int* keys);
using io_mousebits_fn = void (*)(int* x, int* y, int* wheel, int* buttons, int* clicks);
using io_getmouse_fn = void (*)(int* x, int* y, int* wheel, int* buttons);
using io_setmouse_fn = void (*)(int x, int y);
using io_setmousevisibility_fn = void (*)(int visible);
using io_mouserect_fn = void (*)(int xmin, int xmax, int ymin, int ymax);
using io_readjoysane_fn = int (*)(int joy, int* buttons, int* x, int* y);
}

extern gfx_init_fn gfx_init;
extern gfx_close_fn gfx_close;
extern gfx_getversion_fn gfx_getversion;
extern gfx_showpage_fn gfx_showpage;
extern gfx_setpal_fn gfx_setpal;
extern gfx_screenshot_fn gfx_screenshot;
extern gfx_setwindowed_fn gfx_setwindowed;
extern gfx_windowtitle_fn gfx_windowtitle;
extern gfx_getwindowstate_fn gfx_getwindowstate;
extern gfx_getresize_fn gfx_getresize;
extern gfx_setresizable_fn gfx_setresizable;
extern gfx_setoption_fn gfx_setoption;
extern gfx_describe_options_fn gfx_describe_options;
extern io_init_fn io_init;
extern io_pollkeyevents_fn io_pollkeyevents;
extern io_waitprocessing_fn io_waitprocessing;
extern io_keybits_fn io_keybits;
extern io_updatekeys_fn io_updatekeys;
extern io_mousebits_fn io_mousebits;
extern io_getmouse_fn io_getmouse;
extern io_setmouse_fn io_setmouse;
extern io_setmousevisibility_fn io_setmousevisibility;
extern io_mouserect_fn io_mouserect;
extern io_readjoysane_fn io_readjoysane;
