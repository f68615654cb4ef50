// The browser's frame: the folder line, the rows, the info line and the
// version line.
#include <algorithm>

#include "data/uicolors.h"
#include "gfx/backends/backend.h"
#include "gfx/boxes.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/pages.h"
#include "package/browser.h"

namespace {

constexpr int ROW_WIDTH = 38;  // a row with a background is padded to a bar this wide

// Text and background UI colours of a row by its entry kind.
struct RowColours {
  int text, background;
};
constexpr RowColours ROW_COLOURS[] = {
    {UI_CAPTION, UI_HIGHLIGHT},     // drive
    {UI_BOX_EDGE0, UI_DISABLED},    // parent
    {UI_BOX_EDGE0, UI_BACKGROUND},  // subfolder
    {UI_CAPTION, UI_BACKGROUND},    // package
    {UI_BOX_EDGE0, UI_DISABLED},    // root
};

void draw_row(const BrowseEntry& e, int y) {
  const RowColours c = ROW_COLOURS[std::clamp(e.kind, 0, static_cast<int>(BROWSE_ROOT))];
  const int background = uicolors[c.background];
  std::string caption = e.caption;
  if (background > 0 && caption.size() < ROW_WIDTH) caption.resize(ROW_WIDTH, ' ');
  text_colour(uicolors[c.text], background);
  text_draw(caption, 10, y, draw_page);
}

std::string version_line() { return "VELDARIS 1.0 " + gfx_backend_name + "/" + music_backend_name; }

}  // namespace

void browser_draw(const BrowserScreen& s) {
  const int info_y = 9 * s.ctx.page + 31;
  edgeboxstyle(4, 3, 312, 14, 0, draw_page, false, true);
  text_draw_edged(s.ctx.folder, 8, 6, uicolors[UI_TEXT], draw_page);
  edgeboxstyle(4, info_y, 312, 14, 0, draw_page, false, true);
  text_draw_edged(s.info, 8, info_y + 3, uicolors[UI_TEXT], draw_page);
  rectangle_page(0, 190, 320, 10, uicolors[UI_DISABLED], draw_page);
  text_draw_edged(version_line(), 8, 190, uicolors[UI_CAPTION], draw_page);
  text_colour(uicolors[UI_TEXT], 0);
  text_draw(">", 0, 20 + 9 * (s.selected - s.top), draw_page);
  const int last_row = std::min(s.top + s.ctx.page, s.ctx.last);
  for (int row = s.top; row <= last_row; ++row) draw_row(s.entries[row], 20 + 9 * (row - s.top));
}
