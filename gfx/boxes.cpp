/*
 * Draws interface boxes in layers: a solid or checkered background, a one-pixel edge, then sprite
 * pieces laid around the rim. The centred calls work out the top left corner and pass through
 * edgeboxstyle, which looks up the style's colours, and draw_edgebox, which finds the page's
 * frame, down to render_box. The border sprites sit in a table shared by all boxes and filled when
 * a styled box first needs it, so changed border settings show only after a reload or unload. The
 * pieces are cut by the shared clip rectangle, which is opened to the whole frame again
 * afterwards.
 */
#include "gfx/boxes.h"

#include <climits>
#include <cmath>
#include <string>

#include "data/debug_log.h"
#include "data/sprite_kinds.h"
#include "data/uicolors.h"
#include "gfx/draw.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "gfx/pal16.h"
#include "gfx/sprite_cache.h"

// A null sprite marks a style without a border. The palette may be null on its own, and the pieces
// are then drawn without one.
struct BoxBorder {
  Frame* sprite = nullptr;
  Pal16* pal = nullptr;
};

static BoxBorder box_borders[UI_BOX_STYLES];
// A flag of its own is needed because a loaded table can rightly hold null sprites. Testing the
// sprites would load again for every box of a borderless style.
static bool box_borders_are_loaded = false;

bool box_borders_loaded() { return box_borders_are_loaded; }

void unload_box_borders() {
  for (BoxBorder& b : box_borders) {
    frame_release(b.sprite);
    pal16_release(b.pal);
  }
  box_borders_are_loaded = false;
}

void load_box_borders() {
  for (int s = 0; s < UI_BOX_STYLES; ++s) {
    BoxBorder& b = box_borders[s];
    // This may run over a table that is already filled, so the old sprite and palette are given
    // back before new ones are fetched.
    frame_release(b.sprite);
    pal16_release(b.pal);
    // The setting is the border set's number plus one, with 0 for no border: a value of 3 fetches
    // set 2.
    int set = uicolors[UI_BOX_BORDER0 + s];
    if (set > 0) {
      b.sprite = sprite_frames_get(SPRITE_KIND_BOX_BORDER, set - 1);
      b.pal = pal16_get(-1, SPRITE_KIND_BOX_BORDER, set - 1);
    }
  }
  box_borders_are_loaded = true;
}

// One border piece under its own clip rectangle; 9999 is no limit.
static void border_piece(const BoxBorder& b, int piece, int px, int py, int left, int top, int right, int bottom,
                         Frame* target) {
  // The clip is changed even when the sprite has too few pieces and nothing is drawn. The caller
  // must have checked that the sprite is not null.
  clip_set_frame(left, top, right, bottom, target);
  if (piece >= b.sprite->arraylen) return;
  frame_blit(frame_element(b.sprite, piece), b.pal ? &b.pal->col : nullptr, px, py, 1, true, target);
}

static void draw_border_pieces(const BoxBorder& b, int x, int y, int w, int h, Frame* t) {
  // R and B are the last column and row inside the box. Pieces on one side are clipped at the
  // opposite side, so in a very small box they do not stick out beyond it.
  const int R = x + w - 1, B = y + h - 1;
  // Plain pieces repeat every 16 pixels between the corners. For x = 0 and w = 64 they start at 8,
  // 24 and 40.
  for (int c = x + 8; c <= x + w - 24; c += 16) {
    border_piece(b, 2, c, y - 8, 0, 0, 9999, B, t);
    border_piece(b, 13, c, y + h - 8, 0, y, 9999, 9999, t);
  }
  for (int r = y + 8; r <= y + h - 24; r += 16) {
    border_piece(b, 7, x - 8, r, 0, 0, R, 9999, t);
    border_piece(b, 8, x + w - 8, r, x, 0, 9999, 9999, t);
  }
  // Above 26 pixels, separate end pieces go over the plain ones next to the corners. From 17 to 26
  // a single plain piece is cut to the gap: with x = 0 and w = 20 it shows columns 8 to 11. At 16
  // or less the corners alone cover the side.
  if (w > 26) {
    border_piece(b, 3, x + w - 24, y - 8, 0, 0, 9999, B, t);
    border_piece(b, 1, x + 8, y - 8, 0, 0, 9999, B, t);
    border_piece(b, 14, x + w - 24, y + h - 8, 0, y, 9999, 9999, t);
    border_piece(b, 12, x + 8, y + h - 8, 0, y, 9999, 9999, t);
  } else if (w > 16) {
    border_piece(b, 2, x + 8, y - 8, x + 8, 0, x + w - 9, B, t);
    border_piece(b, 13, x + 8, y + h - 8, x + 8, y, x + w - 9, 9999, t);
  }
  if (h > 26) {
    border_piece(b, 9, x - 8, y + h - 24, 0, 0, R, 9999, t);
    border_piece(b, 5, x - 8, y + 8, 0, 0, R, 9999, t);
    border_piece(b, 10, x + w - 8, y + h - 24, x, 0, 9999, 9999, t);
    border_piece(b, 6, x + w - 8, y + 8, x, 0, 9999, 9999, t);
  } else if (h > 16) {
    border_piece(b, 7, x - 8, y + 8, 0, y + 8, R, y + h - 9, t);
    border_piece(b, 8, x + w - 8, y + 8, x, y + 8, 9999, y + h - 9, t);
  }
  // The corners come last so that they lie on top of the side pieces.
  border_piece(b, 0, x - 8, y - 8, 0, 0, R, B, t);
  border_piece(b, 4, x + w - 8, y - 8, x, 0, 9999, B, t);
  border_piece(b, 11, x - 8, y + h - 8, 0, y, R, 9999, t);
  border_piece(b, 15, x + w - 8, y + h - 8, x, y, 9999, 9999, t);
}

void render_box(int x, int y, int w, int h, int bgcol, int edgecol, Frame* target, int bgmode, int border) {
  if (!target) {
    debug("render_box null ptr");
    return;
  }
  if (bgmode == BOX_TRANSLUCENT)
    checker_rect(x, y, w, h, bgcol, target);
  else if (bgmode == BOX_SOLID)
    rectangle(x, y, w, h, bgcol, target);
  if (border == BOX_EDGE_ONLY) {
    drawbox(x, y, w, h, edgecol, target);
    return;
  }
  // Any border value that is neither a style nor BOX_EDGE_ONLY, such as BOX_NO_EDGE, ends here
  // with just the background drawn.
  if (border < 0 || border >= UI_BOX_STYLES) return;
  if (bgmode != BOX_NO_BACKGROUND) drawbox(x, y, w, h, edgecol, target);
  if (!box_borders_are_loaded) load_box_borders();
  const BoxBorder& b = box_borders[border];
  if (!b.sprite) return;
  draw_border_pieces(b, x, y, w, h, target);
  // Each piece left its own narrow clip behind. Without this, later drawing on the same frame
  // would be cut to the last corner. A clip the caller had set is not restored.
  clip_set_frame(0, 0, 9999, 9999, target);
}

void draw_edgebox(int x, int y, int w, int h, int bgcol, int edgecol, int page, int bgmode, int border) {
  Frame* target = page_frame(page, "draw_edgebox");
  if (!target) return;
  // Going through clip_set_page also records the page number in the clip. Once the frames match,
  // the drawing routines keep this clip.
  if (target != clip_rect.frame) clip_set_page(0, 0, 9999, 9999, page);
  render_box(x, y, w, h, bgcol, edgecol, target, bgmode, border);
}

void edgeboxstyle(int x, int y, int w, int h, int boxstyle, int page, bool translucent, bool no_border) {
  if (boxstyle < 0 || boxstyle >= UI_BOX_STYLES) {
    debug("edgeboxstyle: invalid boxstyle " + std::to_string(boxstyle));
    return;
  }
  // Background and edge colours alternate in the UI colours, so style 3 uses the entries 6 past
  // each base.
  draw_edgebox(x, y, w, h, uicolors[UI_BOX_BACKGROUND0 + 2 * boxstyle], uicolors[UI_BOX_EDGE0 + 2 * boxstyle], page,
               translucent ? BOX_TRANSLUCENT : BOX_SOLID, no_border ? BOX_EDGE_ONLY : boxstyle);
}

void centered_edgebox(int x, int y, int w, int h, int boxstyle, int page, bool translucent, bool no_border) {
  // nearbyint rounds halves to even in the default rounding mode.
  int left = static_cast<int>(std::nearbyint(x - w / 2.0));
  // With y = 100, a height of 81 gives 59.5 and so 60, while a height of 83 gives 58.5 and so 58.
  int top = static_cast<int>(std::nearbyint(y - h / 2.0));
  edgeboxstyle(left, top, w, h, boxstyle, page, translucent, no_border);
}

static void centerbox_mode(int x, int y, int w, int h, int style, int page, bool translucent) {
  if (style < 1 || style > UI_BOX_STYLES)
    debug("Warning: invalid box style " + std::to_string(style) + " in centerbox");
  // Styles count from 1 here and from 0 below. The lowest int is replaced by -1 because
  // subtracting 1 from it would overflow. A bad style is passed on and refused by edgeboxstyle.
  centered_edgebox(x, y, w, h, style == INT_MIN ? -1 : style - 1, page, translucent, false);
}

void centerbox(int x, int y, int w, int h, int style, int page) { centerbox_mode(x, y, w, h, style, page, false); }

void centerbox_translucent(int x, int y, int w, int h, int style, int page) {
  centerbox_mode(x, y, w, h, style, page, true);
}

// The bands lie inside the rectangle and overlap at the corners: with x = 10, w = 50 and thickness
// 2 the right band starts at column 58.
void draw_rect_outline(int x, int y, int w, int h, int colour, int thickness, int page) {
  rectangle_page(x, y, w, thickness, colour, page);
  if (h > 0) rectangle_page(x, y + h - thickness, w, thickness, colour, page);
  rectangle_page(x, y, thickness, h, colour, page);
  if (w > 0) rectangle_page(x + w - thickness, y, thickness, h, colour, page);
}
