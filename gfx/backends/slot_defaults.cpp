// The defaults of the slots that have one, and clearing the slots.
#include "gfx/backends/backend.h"
#include "gfx/input.h"

extern "C" {
int default_gfx_getresize(int*, int*) { return 0; }
void default_gfx_setresizable(int) {}
void default_io_pollkeyevents() {}
void default_io_waitprocessing() {}
void default_io_updatekeys(int*) {}
void default_io_getmouse(int*, int*, int*, int*) {}
}

void backend_clear_slots() {
  gfx_init = nullptr;
  gfx_close = nullptr;
  gfx_getversion = nullptr;
  gfx_showpage = nullptr;
  gfx_setpal = nullptr;
  gfx_screenshot = nullptr;
  gfx_setwindowed = nullptr;
  gfx_windowtitle = nullptr;
  gfx_getwindowstate = nullptr;
  gfx_getresize = default_gfx_getresize;
  gfx_setresizable = default_gfx_setresizable;
  gfx_setoption = nullptr;
  gfx_describe_options = nullptr;
  io_init = nullptr;
  io_pollkeyevents = nullptr;
  io_waitprocessing = nullptr;
  io_keybits = nullptr;
  io_updatekeys = nullptr;
  io_mousebits = nullptr;
  io_getmouse = nullptr;
  io_setmouse = nullptr;
  io_setmousevisibility = nullptr;
  io_mouserect = nullptr;
  io_readjoysane = nullptr;
}
