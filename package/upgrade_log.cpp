#include "package/upgrade_log.h"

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
    // Up by two lines: the rows below the first 16 move to the top of the band.
    Frame* below = frame_make_view(page, 0, a.top + 16, page->w, a.height - 16);
    Frame* copy = below ? frame_copy_new(below) : nullptr;
    frame_release(below);
    fill_rows(page, a.top + 16, a.height - 16);
    if (copy) frame_blit_page(copy, nullptr, 0, a.top, 1, false, view_page);
    frame_release(copy);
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
