// The zoom blitters the backends use to show a page enlarged.
#include <cstring>

#include "gfx/draw.h"

// Fills the corner-smoothing pass over a zoomed image of W by H pixels.
template <typename Pixel>
static void smooth_zoomed(Pixel* dst, long pitch, int W, int H, int zoom) {
  int step = zoom == 2 ? 2 : 1;
  for (int r = 1; r <= H - 2; r += step) {
    Pixel* above = dst + (r - 1) * pitch;
    Pixel* row = dst + r * pitch;
    Pixel* below = dst + (r + 1) * pitch;
    for (int c = 1; c <= W - 2; ++c) {
      if (above[c + 1] == below[c - 1])
        row[c] = above[c + 1];
      else if (above[c - 1] == below[c + 1])
        row[c] = above[c - 1];
    }
  }
}

// Writes each source pixel zoom times across; zoom 2 gets its own loop so
// the compiler can widen it.
template <typename Pixel, typename Map>
static void expand_row(const uint8_t* s, Pixel* d, int w, int zoom, Map map) {
  if (zoom == 2) {
    for (int x = 0; x < w; ++x) {
      Pixel v = map(s[x]);
      d[2 * x] = v;
      d[2 * x + 1] = v;
    }
    return;
  }
  for (int x = 0; x < w; ++x) {
    Pixel v = map(s[x]);
    for (int k = 0; k < zoom; ++k) *d++ = v;
  }
}

template <typename Pixel, typename Map>
static void zoom_rows(const uint8_t* src, Pixel* dst, int w, int h, long pitch, int zoom, int smooth, Map map) {
  if (w <= 0 || h <= 0 || zoom < 1) return;
  for (int y = 0; y < h; ++y) {
    const uint8_t* s = src + static_cast<long>(y) * w;
    Pixel* first = dst + static_cast<long>(y) * zoom * pitch;
    if (zoom == 1) {
      for (int x = 0; x < w; ++x) first[x] = map(s[x]);
      continue;
    }
    expand_row(s, first, w, zoom, map);
    // The finished row is copied rather than recomputed.
    for (int k = 1; k < zoom; ++k) std::memcpy(first + k * pitch, first, sizeof(Pixel) * w * zoom);
  }
  if (smooth == 1 && (zoom == 2 || zoom == 3)) smooth_zoomed(dst, pitch, w * zoom, h * zoom, zoom);
}

void zoomblit8to8(const uint8_t* src, uint8_t* dst, int w, int h, int pitch, int zoom, int smooth) {
  if (zoom == 1) {
    for (int y = 0; y < h; ++y) std::memcpy(dst + static_cast<long>(y) * pitch, src + static_cast<long>(y) * w, w);
    return;
  }
  zoom_rows(src, dst, w, h, pitch, zoom, smooth, [](uint8_t v) { return v; });
}

void zoomblit8to32(const uint8_t* src, uint32_t* dst, int w, int h, int pitch, int zoom, int smooth,
                   const uint32_t* table) {
  zoom_rows(src, dst, w, h, pitch, zoom, smooth, [table](uint8_t v) { return table[v]; });
}
