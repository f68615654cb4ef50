// Drawing text: each glyph is one clipped, remapped blit of its cell.
#include <cstring>

#include "data/uicolors.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/pages.h"

// Draws a line of text by blitting one glyph cell per byte through a 256-entry palette. The
// text_draw calls build the palette from the shared text colours or a given colour, text_draw_font
// turns the page into a frame, and text_draw_font_frame does the blits. Clipping state is shared
// with other drawing and is replaced only when it belongs to a different frame.
int text_fg_colour = 0;
int text_bg_colour = 0;

void text_colour(int foreground, int background) {
  text_fg_colour = foreground;
  text_bg_colour = background;
}

// A text palette: entries 0..count-1 as given, the rest mapped to themselves.
static RemapTable text_palette(int c0, int c1, int c2) {
  RemapTable pal;
  // The identity mapping lets fonts with pixel values above 2, such as those from BMP files, show
  // those values unchanged.
  for (int i = 0; i < 256; ++i) pal[i] = static_cast<uint8_t>(i);
  pal[0] = static_cast<uint8_t>(c0);
  pal[1] = static_cast<uint8_t>(c1);
  pal[2] = static_cast<uint8_t>(c2);
  return pal;
}

void text_draw_font_frame(const std::string& text, int x, int y, const Font& font, const RemapTable& palette,
                          Frame* target) {
  if (!target) return;
  if (target != clip_rect.frame) clip_set_frame(0, 0, 9999, 9999, target);
  const bool trans = palette[0] == 0;
  // A glyph is a view into the layer's plane, made on the stack: no allocation per character.
  Frame glyph;
  glyph.refcount = FRAME_NOT_COUNTED;
  // Layer 0 is drawn for the whole string before layer 1, so one letter's outline cannot cover its
  // neighbour's face.
  for (int l = 0; l < 2; ++l) {
    const FontLayer* layer = font.layers[l];
    if (!layer || !layer->spr) continue;
    int pen = x + font.offset_x;
    for (unsigned char c : text) {
      const GlyphInfo& g = layer->chdata[c];
      glyph.w = g.w;
      glyph.h = g.h;
      // Cells are packed without padding, so a row is as long as the glyph is wide.
      glyph.pitch = g.w;
      glyph.image = layer->spr->image + g.offset;
      blit_clipped(&glyph, target, &palette, pen + g.offx, y + font.offset_y + g.offy, trans);
      // Tested after the blit: an outline glyph with offx -1 and its pen at right + 1 still
      // touches column right.
      if (pen > clip_rect.right) break;
      pen += font.w[c];
    }
  }
}

void text_draw_font(const std::string& text, int x, int y, const Font& font, const RemapTable& palette,
                    int page) {
  Frame* target = page_frame(page, "text_draw_font");
  if (!target) return;
  if (target != clip_rect.frame) clip_set_page(0, 0, 9999, 9999, page);
  text_draw_font_frame(text, x, y, font, palette, target);
}

void text_draw(const std::string& text, int x, int y, int page) {
  text_draw_font(text, x, y, normal_font, text_palette(text_bg_colour, text_fg_colour, 0), page);
}

void text_draw(const std::string& text, int x, int y, int colour, int page) {
  text_draw_font(text, x, y, normal_font, text_palette(text_bg_colour, colour, 0), page);
}

void text_draw_edged(const std::string& text, int x, int y, int colour, int page) {
  // The colours stay changed, so a later text_draw without a colour argument uses them.
  text_colour(colour, 0);
  text_draw_font(text, x, y, edge_font, text_palette(0, colour, uicolor(UI_OUTLINE)), page);
}
