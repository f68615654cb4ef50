// Building the fonts: the 8x8 glyphs and the outline and shadow layers derived from them.
#include "gfx/fonts.h"

#include <cstring>

#include "data/debug_log.h"
#include "gfx/frame.h"

// Builds fonts as up to two stacked glyph layers, each a single pixel plane plus a 256-entry table
// of cells. The 8x8 bitmap becomes layer 1 of a base font. An outline or shadow font shares that
// layer by reference count and adds its own layer 0 beneath it, drawn in the pixel value one above
// the source's highest. The base must exist before anything is derived from it, so
// fonts_from_bitmap rebuilds normal_font first and edge_font second.
Font normal_font;
Font edge_font;

static FontLayer* layer_new(int plane_bytes) {
  FontLayer* layer = new FontLayer;
  layer->spr = frame_create(1, plane_bytes, 1, true, false);
  if (!layer->spr) {
    delete layer;
    return nullptr;
  }
  return layer;
}

// Gives up one font's hold and clears its pointer, so releasing an empty slot does nothing. The
// plane goes only with the last holder: when normal_font is rebuilt, edge_font still keeps the old
// layer alive until it is derived again.
static void layer_release(FontLayer*& layer) {
  if (!layer) return;
  if (--layer->refcount <= 0) {
    frame_release(layer->spr);
    delete layer;
  }
  layer = nullptr;
}

void font_unload(Font& font) {
  layer_release(font.layers[0]);
  layer_release(font.layers[1]);
}

void font_from_8x8(Font& font, const int* font_data) {
  font_unload(font);
  FontLayer* layer = new FontLayer;
  layer->spr = frame_create(8, 2048, 1, true, false);
  if (!layer->spr) {
    delete layer;
    return;
  }
  uint8_t* plane = layer->spr->image;
  for (int c = 0; c < 256; ++c) {
    GlyphInfo& g = layer->chdata[c];
    // Each glyph takes 64 consecutive bytes, so the 8 by 2048 plane holds exactly 256 of them;
    // glyph 65 starts at byte 4160.
    g.offset = 64 * c;
    g.offx = g.offy = 0;
    g.w = g.h = 8;
    for (int col = 0; col < 8; ++col) {
      // Words come sign-extended from the loader: take each byte on its own.
      int word = font_data[4 * c + col / 2];
      // A word holds two columns, the even one in its low byte, and bit 0 is the top row. Glyph
      // 65, column 3 is the high byte of word 261.
      uint8_t bits = static_cast<uint8_t>((col & 1) ? (word >> 8) & 0xFF : word & 0xFF);
      for (int row = 0; row < 8; ++row)
        plane[g.offset + row * 8 + col] = (bits >> row) & 1;
    }
  }
  font.layers[0] = nullptr;
  font.layers[1] = layer;
  for (int c = 0; c < 256; ++c) font.w[c] = 8;
  font.h = 8;
  font.offset_x = font.offset_y = 0;
  font.cols = 1;
}

// Copies everything but the layers from the source, and shares its layer 1.
static void font_share_base(Font* font, const Font* source) {
  font_unload(*font);
  font->layers[1] = source->layers[1];
  // Counted at once, because both fonts will release this layer on their own.
  font->layers[1]->refcount++;
  std::memcpy(font->w, source->w, sizeof font->w);
  font->h = source->h;
  font->offset_x = source->offset_x;
  font->offset_y = source->offset_y;
  font->cols = source->cols + 1;
}

// The checks both derived fonts make before sharing the source's base; false when
// there is nothing to derive from (logged with the routine's name).
static bool font_derive_begin(Font* font, const Font* source, const std::string& routine) {
  if (!source) {
    debug(routine + " wasn't passed a font!");
    return false;
  }
  if (!font) return false;
  if (!source->layers[1]) {
    debug(routine + " was passed a blank font!");
    font_unload(*font);
    return false;
  }
  font_share_base(font, source);
  return true;
}

void createedgefont(Font* font, const Font* source) {
  if (!font_derive_begin(font, source, "createedgefont")) return;
  const FontLayer* src = source->layers[1];
  int total = 0;
  for (int c = 0; c < 256; ++c) total += (src->chdata[c].w + 2) * (src->chdata[c].h + 2);
  FontLayer* outline = layer_new(total);
  if (!outline) return;
  // With normal_font as the source, cols is now 2, the palette entry that text_draw_edged fills
  // with the outline colour.
  const uint8_t colour = static_cast<uint8_t>(font->cols);
  const uint8_t* srcplane = src->spr->image;
  uint8_t* plane = outline->spr->image;
  int offset = 0;
  for (int c = 0; c < 256; ++c) {
    const GlyphInfo& sg = src->chdata[c];
    GlyphInfo& g = outline->chdata[c];
    g.w = static_cast<int8_t>(sg.w + 2);
    g.h = static_cast<int8_t>(sg.h + 2);
    g.offx = static_cast<int8_t>(sg.offx - 1);
    g.offy = static_cast<int8_t>(sg.offy - 1);
    g.offset = offset;
    const uint8_t* s = srcplane + sg.offset;
    uint8_t* d = plane + offset;
    for (int j = 0; j < sg.h; ++j)
      for (int i = 0; i < sg.w; ++i) {
        // Source pixel (i, j) sits at (i+1, j+1) in the larger cell, and its four direct
        // neighbours are set. In a 10-wide cell, pixel (0, 0) sets bytes 1, 10, 12 and 21. The
        // centre is left to layer 1, which is drawn on top.
        if (!s[j * sg.w + i]) continue;
        d[j * g.w + (i + 1)] = colour;
        d[(j + 1) * g.w + i] = colour;
        d[(j + 1) * g.w + (i + 2)] = colour;
        d[(j + 2) * g.w + (i + 1)] = colour;
      }
    offset += g.w * g.h;
  }
  font->layers[0] = outline;
}

void createshadowfont(Font* font, const Font* source, int dx, int dy) {
  if (!font_derive_begin(font, source, "createshadowfont")) return;
  const FontLayer* src = source->layers[1];
  FontLayer* shadow = layer_new(src->spr->w * src->spr->h);
  if (!shadow) return;
  // The whole plane is copied, so the source's glyph offsets stay valid in the shadow.
  std::memcpy(shadow->spr->image, src->spr->image, static_cast<size_t>(src->spr->w) * src->spr->h);
  const uint8_t colour = static_cast<uint8_t>(font->cols);
  for (int c = 0; c < 256; ++c) {
    GlyphInfo& g = shadow->chdata[c];
    g = src->chdata[c];
    g.offx = static_cast<int8_t>(g.offx + dx);
    g.offy = static_cast<int8_t>(g.offy + dy);
  }
  uint8_t* p = shadow->spr->image;
  for (int i = 0, n = shadow->spr->w * shadow->spr->h; i < n; ++i)
    if (p[i]) p[i] = colour;
  font->layers[0] = shadow;
}

void fonts_from_bitmap(const int* font_data) {
  font_from_8x8(normal_font, font_data);
  createedgefont(&edge_font, &normal_font);
  // The outline reaches one pixel past the glyph on each side: the shift keeps it at or after the
  // text position, and the line height grows from 8 to 10.
  edge_font.offset_x = 1;
  edge_font.offset_y = 1;
  edge_font.h += 2;
}
