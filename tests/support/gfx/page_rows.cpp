/*
 * Reads the rectangle through a temporary view, released once its rows are text; without a view
 * the result is empty.
 */
#include "tests/support/gfx/page_rows.h"

#include "gfx/frame.h"
#include "gfx/pages.h"
#include "tests/support/gfx/test_backend.h"

std::vector<std::string> page_rows(int page, int x, int y, int w, int h) {
  Frame* view = frame_make_view(page_frame(page, "page_rows"), x, y, w, h);
  if (!view) return {};
  std::vector<std::string> rows = frame_rows(view);
  frame_release(view);
  return rows;
}
