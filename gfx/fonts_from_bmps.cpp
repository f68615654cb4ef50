// A font read glyph by glyph from BMP files, for trying out new glyph shapes.
#include <algorithm>
#include <cstring>
#include <vector>

#include "data/debug_log.h"
#include "gfx/bmp.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "platform/platform.h"

namespace {

// Builds a one-layer font from up to 256 separate BMP images, with gaps filled from another font.
// Every glyph is first gathered into its own pixel buffer, then all are packed end to end into one
// plane. The target font is released only after gathering, so a missing glyph without a fallback
// leaves it untouched, and the fallback may be the target itself.
struct GlyphImage {
  int w = 0, h = 0;
  std::vector<uint8_t> pixels;  // w * h colour values, row after row
};

constexpr int MAX_GLYPH_SIDE = 127;  // the glyph record keeps sizes in signed bytes

bool glyph_from_fallback(const Font* fallback, int c, GlyphImage& out) {
  const FontLayer* layer = fallback ? fallback->layers[1] : nullptr;
  if (!layer || !layer->spr) return false;
  const GlyphInfo& g = layer->chdata[c];
  out.w = g.w;
  out.h = g.h;
  size_t n = static_cast<size_t>(std::max(0, out.w * out.h));
  const Frame* spr = layer->spr;
  size_t plane = static_cast<size_t>(spr->pitch) * static_cast<size_t>(spr->h);
  // The glyph must lie wholly inside the plane. In an 8x8 font, glyph 255 starts at 16320 and its
  // 64 bytes end exactly at 16384, which passes.
  if (g.offset < 0 || static_cast<size_t>(g.offset) + n > plane) return false;
  out.pixels.assign(spr->image + g.offset, spr->image + g.offset + n);
  return true;
}

bool glyph_from_file(const std::string& file, GlyphImage& out) {
  Frame* f = bmp_load(file);
  if (!f) return false;
  // Larger images are cropped to their top left part: a 200-pixel width keeps columns 0 to 126.
  out.w = std::min(f->w, MAX_GLYPH_SIDE);
  out.h = std::min(f->h, MAX_GLYPH_SIDE);
  out.pixels.resize(static_cast<size_t>(out.w * out.h));
  for (int y = 0; y < out.h; ++y)
    std::memcpy(&out.pixels[static_cast<size_t>(y * out.w)], f->image + static_cast<size_t>(y) * f->pitch,
                static_cast<size_t>(out.w));
  frame_release(f);
  return true;
}

}  // namespace

void font_loadbmps(Font& font, const Font* fallback) {
  std::vector<GlyphImage> glyphs(256);
  for (int c = 0; c < 256; ++c) {
    std::string file = plat_path_join("testfont", std::to_string(c) + ".bmp");
    if (plat_is_file(file) && glyph_from_file(file, glyphs[static_cast<size_t>(c)])) continue;
    if (!fallback) {
      debug("font_loadbmps: fallback font not provided");
      return;
    }
    // If the fallback has no layer 1, the glyph stays 0 by 0 and takes no room in the text.
    glyph_from_fallback(fallback, c, glyphs[static_cast<size_t>(c)]);
  }
  size_t total = 0;
  for (const GlyphImage& g : glyphs) total += g.pixels.size();
  font_unload(font);
  FontLayer* layer = new FontLayer;
  // The plane is one byte wide and as tall as all the pixels together, with at least one byte even
  // when every glyph is empty.
  layer->spr = frame_create(1, static_cast<int>(std::max<size_t>(total, 1)), 1, true, false);
  if (!layer->spr) {
    delete layer;
    return;
  }
  int32_t offset = 0, height = 0, cols = 1;
  for (int c = 0; c < 256; ++c) {
    const GlyphImage& g = glyphs[static_cast<size_t>(c)];
    GlyphInfo& info = layer->chdata[c];
    info.offset = offset;
    info.offx = info.offy = 0;
    info.w = static_cast<int8_t>(g.w);
    info.h = static_cast<int8_t>(g.h);
    if (!g.pixels.empty()) std::memcpy(layer->spr->image + offset, g.pixels.data(), g.pixels.size());
    // Tracks the highest pixel value, from which a derived font takes the next one for its outline
    // or shadow.
    for (uint8_t v : g.pixels) cols = std::max<int32_t>(cols, v);
    // Glyphs of 5x7 and 6x8 start at 0 and 35, and the next one at 83.
    offset += static_cast<int32_t>(g.pixels.size());
    height = std::max(height, g.h);
    font.w[c] = g.w;
  }
  font.layers[0] = nullptr;
  font.layers[1] = layer;
  font.h = height;
  font.offset_x = font.offset_y = 0;
  font.cols = cols;
}
