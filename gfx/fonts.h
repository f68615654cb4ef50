// The normal and edged fonts built from the game's 8x8 font, and text drawing.
#pragma once

#include <cstdint>
#include <string>

#include "gfx/draw.h"

struct Frame;

struct GlyphInfo {
  int32_t offset = 0;  // byte offset of the glyph image in the layer's pixel plane
  int8_t offx = 0;
  int8_t offy = 0;
  int8_t w = 0;
  int8_t h = 0;
};

// All glyph images of one layer in one frame; shared between fonts by count.
struct FontLayer {
  Frame* spr = nullptr;
  int32_t refcount = 1;  // fonts using the layer
  GlyphInfo chdata[256];
};

struct Font {
  FontLayer* layers[2] = {nullptr, nullptr};  // layer 0 is drawn under layer 1
  int32_t w[256] = {};                        // advance widths
  int32_t h = 0;                              // line height
  int32_t offset_x = 0;
  int32_t offset_y = 0;
  int32_t cols = 0;  // highest pixel value the layers use
};

extern Font normal_font;
extern Font edge_font;
extern int text_fg_colour;
extern int text_bg_colour;

// After the 8x8 font data changes (1024 words): rebuilds the normal and edged fonts.
void fonts_from_bitmap(const int* font_data);
// Makes a one-layer font of 8x8 glyphs from the 1024 words.
void font_from_8x8(Font& font, const int* font_data);
// Makes font the source with a one-pixel outline layer; logs and leaves it empty for a blank source.
void createedgefont(Font* font, const Font* source);
// Makes font the source with a shadow layer moved by dx, dy; logs and leaves it empty for a blank source.
void createshadowfont(Font* font, const Font* source, int dx, int dy);
// Releases the font's layers.
void font_unload(Font& font);
// Builds a one-layer font from "testfont/<c>.bmp" per glyph, taking the fallback
// font's glyph where a file is missing; without a fallback a missing file is
// logged and the font is left as it was.
void font_loadbmps(Font& font, const Font* fallback);

// Draws one line of text in a font through a text palette (entry 0 non-zero: opaque cells);
// nothing for a font without layers or a bad page.
void text_draw_font(const std::string& text, int x, int y, const Font& font, const RemapTable& palette,
                    int page);
// The same onto a frame.
void text_draw_font_frame(const std::string& text, int x, int y, const Font& font, const RemapTable& palette,
                          Frame* target);
// Draws one line with the normal font in the text colours.
void text_draw(const std::string& text, int x, int y, int page);
// Draws one line with the normal font in a colour on the current background, keeping the text colours.
void text_draw(const std::string& text, int x, int y, int colour, int page);
// Draws one line with the edged font in a colour; the text colours become that colour on 0.
void text_draw_edged(const std::string& text, int x, int y, int colour, int page);
// Sets the colours used by text_draw.
void text_colour(int foreground, int background);
