#include "gfx/backends/gfx_slots.h"

gfx_init_fn gfx_init = nullptr;
gfx_close_fn gfx_close = nullptr;
gfx_getversion_fn gfx_getversion = nullptr;
gfx_showpage_fn gfx_showpage = nullptr;
gfx_setpal_fn gfx_setpal = nullptr;
gfx_screenshot_fn gfx_screenshot = nullptr;
gfx_setwindowed_fn gfx_setwindowed = nullptr;
gfx_windowtitle_fn gfx_windowtitle = nullptr;
gfx_getwindowstate_fn gfx_getwindowstate = nullptr;
gfx_getresize_fn gfx_getresize = nullptr;
gfx_setresizable_fn gfx_setresizable = nullptr;
gfx_setoption_fn gfx_setoption = nullptr;
gfx_describe_options_fn gfx_describe_options = nullptr;
io_init_fn io_init = nullptr;
io_pollkeyevents_fn io_pollkeyevents = nullptr;
io_waitprocessing_fn io_waitprocessing = nullptr;
io_keybits_fn io_keybits = nullptr;
io_updatekeys_fn io_updatekeys = nullptr;
io_mousebits_fn io_mousebits = nullptr;
io_getmouse_fn io_getmouse = nullptr;
io_setmouse_fn io_setmouse = nullptr;
io_setmousevisibility_fn io_setmousevisibility = nullptr;
io_mouserect_fn io_mouserect = nullptr;
io_readjoysane_fn io_readjoysane = nullptr;
