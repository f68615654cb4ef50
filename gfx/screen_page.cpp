/*
 * Builds a page from a centred view of the shown page and hands back its number.
 */
#include "gfx/screen_page.h"

#include <cmath>

#include "gfx/frame.h"
#include "gfx/pages.h"

// Halves go to the even neighbour.
static int round_half_even(double v) { return static_cast<int>(std::nearbyint(v)); }

int copy_screen_page() {
  Frame* shown = page_frame(view_page, "copy_screen_page");
  if (!shown) return -1;
  Frame* view = frame_make_view(shown, round_half_even((shown->w - 320) / 2.0),
                                round_half_even((shown->h - 200) / 2.0), 320, 200);
  if (!view) return -1;
  int page = page_register(view);
  // Gives back the local reference whatever page_register returned; from here on the page number
  // stands for the view.
  frame_release(view);
  return page;
}
