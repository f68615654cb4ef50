#include "package/upgrade_log.h"

#include <algorithm>
#include <cstring>

#include "data/debug_log.h"
#include "data/uicolors.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/pages.h"

UpgradeLogArea upgrade_log_area;

void upgrade_log_reset() { upgrade_log_area = UpgradeLogArea{}; }

static constexpr int CHAR_W = 8, LINE_H = 8;

static Frame* shown_page() { return page_frame(view_page, "upgrade_log"); }

// Fills h rows of the band from row y (page coordinates) with its colour.
static void fill_rows(Frame* page, int y, int h) {
  if (h <= 0) return;
  Frame* view = frame_make_view(page, 0, y, page->w, h);
  if (!view) return;
  frame_fill(view, upgrade_log_area.colour);
  frame_release(view);
}

// Up by two lines: the rows below the band's first 16 (as far as the page
// goes) move to its top, as far as the clip rectangle lets them, and those rows
// left behind take the band's colour. Moved in place, top row first: each row
// is read before any row above it is written, and a row never overlaps the one
// it moves to.
static void scroll_band(Frame* page) {
  const UpgradeLogArea& a = upgrade_log_area;
  int from = a.top + 16, rows = a.height - 16;
  if (from < 0) {
    rows += from;
    from = 0;
  }
  rows = std::min(rows, page->h - from);
  const int w = page->w;
  if (page != clip_rect.frame) clip_set_page(0, 0, 9999, 9999, view_page);
  if (from >= page->h || w <= 0 || rows <= 0) return;
  const int x1 = std::max(0, clip_rect.left), x2 = std::min(w - 1, clip_rect.right);
  const int y1 = std::max(a.top, clip_rect.top), y2 = std::min(a.top + rows - 1, clip_rect.bottom);
  const size_t pitch = static_cast<size_t>(page->pitch);
  const uint8_t colour = static_cast<uint8_t>(a.colour);
  for (int y = y1; x1 <= x2 && y <= y2; ++y)
    std::memcpy(page->image + y * pitch + x1, page->image + (from + y - a.top) * pitch + x1,
                static_cast<size_t>(x2 - x1 + 1));
  for (int y = from; y < from + rows; ++y) {
    uint8_t* row = page->image + y * pitch;
    const bool moved = y >= y1 && y <= y2 && x1 <= x2;
    if (!moved) {
      std::memset(row, colour, static_cast<size_t>(w));
    } else {
      std::memset(row, colour, static_cast<size_t>(x1));
      std::memset(row + x2 + 1, colour, static_cast<size_t>(w - 1 - x2));
    }
    if (page->mask) std::memset(page->mask + y * pitch, 0, static_cast<size_t>(w));
  }
}

void upgrade_log_area_init(int top, int height, int colour) {
  UpgradeLogArea& a = upgrade_log_area;
  a.x = 0;
  a.y = a.top = top;
  a.height = height;
  a.colour = colour;
  if (Frame* page = shown_page()) fill_rows(page, top, height);
}

void upgrade_log_line(const std::string& text) {
  UpgradeLogArea& a = upgrade_log_area;
  if (a.x > 0) {
    a.x = 0;
    a.y += LINE_H;
  }
  upgrade_log_print(text);
}

void upgrade_log_print(const std::string& text) {
  UpgradeLogArea& a = upgrade_log_area;
  Frame* page = shown_page();
  if (!page) return;
  int width = CHAR_W * static_cast<int>(text.size());
  if (a.x > 0 && a.x + width > page->w) {
    a.x = 0;
    a.y += LINE_H;
  }
  if (a.y >= a.top + a.height - LINE_H) {
    scroll_band(page);
    a.y -= 16;
  }
  text_draw(text, a.x, a.y, view_page);
  a.x += width;
  page_present(view_page);
}

void rpgfix(const std::string& text) {
  UpgradeLogArea& a = upgrade_log_area;
  if (a.ready != -1) {
    a.ready = -1;
    Frame* page = shown_page();
    int h = page ? page->h : 200;
    upgrade_log_area_init(20, h - 20, uicolors[0]);
    rpgfix("Auto-Updating obsolete RPG file");
  }
  debug_minor("rpgfix:" + text);
  upgrade_log_line(text);
}
