// The mouse record, the mouse rectangle and its Scroll Lock release.
#include <string>

#include "gfx/backends/backend.h"
#include "gfx/input.h"
#include "gfx/pages.h"

bool mouse_clip_active = false, mouse_clip_released = false;
// In the order of mouse_clip's arguments: xmin, xmax, ymin, ymax.
int mouse_clip_rect[4] = {-1, -1, -1, -1};

int mouse_available() { return -1; }

void mouse_hide() {
  if (io_setmousevisibility) io_setmousevisibility(0);
}

void mouse_show() {
  if (io_setmousevisibility) io_setmousevisibility(-1);
  if (io_mouserect) io_mouserect(-1, -1, -1, -1);
}

void mouse_read(MouseInfo& mouse) {
  // Without a backend reader the record becomes all zeros.
  int x = 0, y = 0, wheel = 0, buttons = 0, clicks = 0;
  {
    // The lock must end with this block: mouse_clip below takes the same mutex, and std::mutex
    // cannot be locked twice by one thread.
    std::lock_guard<std::mutex> lock(input_mutex());
    if (io_mousebits) io_mousebits(&x, &y, &wheel, &buttons, &clicks);
  }
  mouse.x = x;
  mouse.y = y;
  mouse.buttons = buttons;
  mouse.clicks = clicks;
  // A click after Scroll Lock freed the mouse puts the rectangle back.
  if (clicks != 0 && mouse_clip_active && mouse_clip_released)
    mouse_clip(mouse_clip_rect[0], mouse_clip_rect[1], mouse_clip_rect[2], mouse_clip_rect[3]);
}

void mouse_move(int x, int y) {
  if (io_setmouse) io_setmouse(x, y);
}

// For the two backends named here it also keeps the clip state and the window title. Freeing
// leaves mouse_clip_rect as it was, which lets mouse_read restore it after a Scroll Lock release.
// Callers must not hold the input mutex.
void mouse_clip(int xmin, int xmax, int ymin, int ymax) {
  if (gfx_backend_name == "px" || gfx_backend_name == "sdl") {
    if (xmin == -1 && xmax == -1 && ymin == -1 && ymax == -1) {
      mouse_clip_active = false;
      window_title_show(window_title());
    } else {
      mouse_clip_rect[0] = xmin;
      mouse_clip_rect[1] = xmax;
      mouse_clip_rect[2] = ymin;
      mouse_clip_rect[3] = ymax;
      mouse_clip_active = true;
      mouse_clip_released = false;
      window_title_show(window_title() + " (ScrlLock to free mouse)");
    }
  }
  std::lock_guard<std::mutex> lock(input_mutex());
  if (io_mouserect) io_mouserect(xmin, xmax, ymin, ymax);
}
