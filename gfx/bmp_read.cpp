// Reading BMP files into frames and palettes. Sizes and offsets come from the
// file, so every one is bounded before it is used.
#include <cstring>

#include "data/debug_log.h"
#include "gfx/bmp.h"
#include "gfx/bmp_internal.h"
#include "gfx/frame.h"

// The buffer is cleared first, so a negative offset, an offset past the end, a failed seek or a
// short read leaves zeros instead of stale bytes. Callers rely on this and do not test for a short
// file. File positions count from 1 here, hence offset + 1.
void BmpIn::read_at(long offset, size_t n, uint8_t* out) const {
  std::memset(out, 0, n);
  if (offset < 0 || offset >= size || !f.seek(offset + 1)) return;
  f.read_fill(out, n);
}

static int32_t le32(const uint8_t* p) {
  // The top byte is widened to unsigned before its shift, because a byte of 128 or more would
  // otherwise be shifted into the sign bit of an int. Four bytes of 255 give -1.
  return static_cast<int32_t>(p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24);
}
static int16_t le16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

// The 54 bytes are the 14-byte file header followed by the 40-byte info header, so info fields
// start at offset 14. In a file shorter than that the absent fields read as 0, and the sizes are
// not checked here.
bool bmp_open(const std::string& file, BmpIn& in) {
  if (in.f.open(file, FILE_READ) != FILE_OK) return false;
  in.size = static_cast<long>(in.f.length());
  uint8_t h[54];
  in.read_at(0, sizeof h, h);
  if (in.size < 2 || h[0] != 'B' || h[1] != 'M') return false;
  in.data_offset = static_cast<uint32_t>(le32(h + 10));
  BmpInfoHeader& i = in.info;
  i.size = le32(h + 14);
  i.width = le32(h + 18);
  i.height = le32(h + 22);
  i.planes = le16(h + 26);
  i.bitcount = le16(h + 28);
  i.compression = le32(h + 30);
  i.imagesize = le32(h + 34);
  i.xres = le32(h + 38);
  i.yres = le32(h + 42);
  i.clrused = le32(h + 46);
  i.clrimportant = le32(h + 50);
  return true;
}

bool bmp_open_image(const std::string& file, BmpIn& in) {
  if (!bmp_open(file, in)) return false;
  const BmpInfoHeader& i = in.info;
  // The range test has to come before the height is negated below: the lowest 32-bit value has no
  // positive counterpart. A height of -200 passes and becomes top_down with h = 200.
  if (i.size < 40 || i.width < 1 || i.width > BMP_MAX_SIDE || i.height == 0 || i.height < -BMP_MAX_SIDE ||
      i.height > BMP_MAX_SIDE) {
    debug("bmp: bad image size in " + file + ": " + std::to_string(i.width) + "x" + std::to_string(i.height));
    return false;
  }
  in.w = i.width;
  in.top_down = i.height < 0;
  in.h = in.top_down ? -i.height : i.height;
  return true;
}

// The depth is used as a shift count, so callers must have checked that it is 4 or 8. That gives
// 16 entries in 64 bytes or 256 entries in 1024 bytes, each stored blue first.
std::vector<RGBcolor> bmp_colour_table(const BmpIn& in) {
  int n = 1 << in.info.bitcount;
  std::vector<uint8_t> raw(static_cast<size_t>(n) * 4);
  in.read_at(14L + in.info.size, raw.size(), raw.data());  // any header size: past the file reads as 0
  std::vector<RGBcolor> t(n);
  for (int k = 0; k < n; ++k) t[k] = RGBcolor{raw[4 * k], raw[4 * k + 1], raw[4 * k + 2], 0};
  return t;
}

int bmp_read_header(const std::string& file, BmpInfoHeader& info) {
  BmpIn in;
  if (!bmp_open(file, in)) return 0;
  // The info is copied only on success, so a caller's struct keeps its old contents when 0 is
  // returned.
  info = in.info;
  return -1;
}

// Four-bit run-length data: pixels outside the frame are not written.
static void bmp_decode_rle4(const BmpIn& in, Frame* f) {
  // Bounds the memory used by the picture size and not only by the file size: two bytes per pixel,
  // four per row and 1024 spare. A 320 by 200 picture reads at most 128000 + 800 + 1024 = 129824
  // bytes.
  long end = std::min<long>(in.size, in.data_offset + 2L * in.w * in.h + 4L * in.h + 1024);
  long len = end - static_cast<long>(in.data_offset);
  if (len <= 0) return;
  std::vector<uint8_t> d(static_cast<size_t>(len));
  in.read_at(in.data_offset, d.size(), d.data());
  long x = 0, row = 0;  // row counts stored rows from the first
  // x advances even when the pixel is dropped, so a run that crosses the right edge still leaves
  // the position where the data expects it.
  auto put = [&](int v) {
    if (x >= 0 && x < in.w && row >= 0 && row < in.h) f->image[static_cast<size_t>(in.frame_row(static_cast<int>(row))) * f->pitch + x] = static_cast<uint8_t>(v);
    ++x;
  };
  size_t p = 0;
  while (p + 1 < d.size()) {
    int n = d[p], b = d[p + 1];
    p += 2;
    if (n > 0) {
      // A run alternates the two halves of its value byte, high half first: count 5 with value
      // 0x12 writes 1, 2, 1, 2, 1.
      for (int k = 0; k < n; ++k) put(k % 2 ? b & 15 : b >> 4);
    } else if (b == 0) {
      x = 0;
      ++row;
    } else if (b == 1) {
      return;
    } else if (b == 2) {
      // A move: the next two bytes are added to the column and the row, and the pixels skipped
      // over keep what the new frame held.
      if (p + 1 >= d.size()) return;
      x += d[p];
      row += d[p + 1];
      p += 2;
    } else {
      // Literal pixels, two to a byte, with the stored bytes padded to an even number. For b = 5
      // the pixels take 3 bytes and p moves on by 4. The loop also stops at the end of the data,
      // which may cut the run short.
      for (int k = 0; k < b && p + k / 2 < d.size(); ++k) put(k % 2 ? d[p + k / 2] & 15 : d[p + k / 2] >> 4);
      size_t bytes = (b + 1) / 2;
      p += bytes + (bytes % 2);
    }
    if (row >= in.h) return;
  }
}

Frame* bmp_load(const std::string& file) {
  BmpIn in;
  if (!bmp_open_image(file, in)) return nullptr;
  int bits = in.info.bitcount, comp = in.info.compression;
  // Run-length data is accepted only at four bits. The test stands before frame_create, so a
  // refused file leaves no frame to release.
  if (!((bits == 8 && comp == 0) || (bits == 4 && (comp == 0 || comp == 2)))) return nullptr;
  Frame* f = frame_create(in.w, in.h);
  if (!f) return nullptr;
  if (comp == 2) {
    bmp_decode_rle4(in, f);
    return f;
  }
  long row = bmp_row_bytes(in.w, bits);
  std::vector<uint8_t> buf(static_cast<size_t>(row));
  for (int i = 0; i < in.h; ++i) {
    // Each row is located from its own number, so rows missing from a short file simply become
    // colour index 0.
    in.read_at(in.data_offset + static_cast<long>(i) * row, buf.size(), buf.data());
    uint8_t* dst = f->image + static_cast<size_t>(in.frame_row(i)) * f->pitch;
    // An 8-bit row is copied for w bytes only, leaving out the padding. In a 4-bit row the even
    // pixel is the high half of its byte, so pixels 6 and 7 both come from byte 3.
    if (bits == 8)
      std::memcpy(dst, buf.data(), in.w);
    else
      for (int x = 0; x < in.w; ++x) dst[x] = x % 2 ? buf[x / 2] & 15 : buf[x / 2] >> 4;
  }
  return f;
}

// Calls put(x, y, colour) for every pixel of a 24-bit file.
template <typename Put>
static bool bmp_each_24bit_pixel(const BmpIn& in, Put put) {
  // For any other depth or for compressed data put is never called.
  if (in.info.bitcount != 24 || in.info.compression != 0) return false;
  long row = bmp_row_bytes(in.w, 24);
  std::vector<uint8_t> buf(static_cast<size_t>(row));
  for (int i = 0; i < in.h; ++i) {
    in.read_at(in.data_offset + static_cast<long>(i) * row, buf.size(), buf.data());
    for (int x = 0; x < in.w; ++x) put(x, in.frame_row(i), RGBcolor{buf[3 * x], buf[3 * x + 1], buf[3 * x + 2], 0});
  }
  return true;
}

Frame* bmp_load24(const std::string& file, const RGBcolor* palette) {
  BmpIn in;
  if (!bmp_open_image(file, in) || in.info.bitcount != 24) return nullptr;
  Frame* f = frame_create(in.w, in.h);
  if (!f) return nullptr;
  // A run of one colour (rows past a short file's end read as black) is matched
  // once, so a small file that claims the largest size does not take seconds.
  RGBcolor last{0, 0, 0, 1};
  uint8_t last_index = 0;
  bmp_each_24bit_pixel(in, [&](int x, int y, RGBcolor c) {
    // The starting value of last has a fourth field of 1, which forces a match for the first pixel
    // even if it is black. Pixels from the file carry 0 there, so from then on only a change of
    // colour causes a new search.
    if (c.r != last.r || c.g != last.g || c.b != last.b || last.a) {
      last = c;
      last_index = static_cast<uint8_t>(nearest_colour(palette, c.r, c.g, c.b));
    }
    f->image[static_cast<size_t>(y) * f->pitch + x] = last_index;
  });
  return f;
}

void bmp_palette_from_image(const std::string& file, RGBcolor* palette) {
  BmpIn in;
  // The size test keeps the index 16 * y + x within 0 to 255. The pixel at x = 3, y = 2, counted
  // from the top, sets entry 35. Only the three colour fields are written, the fourth keeps its
  // value.
  if (!bmp_open_image(file, in) || in.w != 16 || in.h != 16) return;
  bmp_each_24bit_pixel(in, [&](int x, int y, RGBcolor c) {
    palette[16 * y + x].r = c.r;
    palette[16 * y + x].g = c.g;
    palette[16 * y + x].b = c.b;
  });
}

int bmp_read_palette(const std::string& file, RGBcolor* palette) {
  BmpIn in;
  if (!bmp_open(file, in)) return 0;
  int bits = in.info.bitcount;
  // Other depths leave the palette alone but are still returned. A 4-bit file changes just the
  // first 16 entries, while an 8-bit file needs room for 256.
  if (bits == 4 || bits == 8) {
    std::vector<RGBcolor> t = bmp_colour_table(in);
    for (size_t k = 0; k < t.size(); ++k) {
      palette[k].r = t[k].r;
      palette[k].g = t[k].g;
      palette[k].b = t[k].b;
    }
  }
  return bits;
}

// An 8-bit file fills one table element per colour. A 4-bit file packs two master indices into
// each element, and start then counts those bytes. The table is not grown: colours that would land
// past its end are skipped.
void bmp_palette_to_master(const std::string& file, const RGBcolor* master, std::vector<int>& table, int start) {
  BmpIn in;
  if (!bmp_open(file, in) || start < 0) return;
  int bits = in.info.bitcount;
  if (bits != 4 && bits != 8) return;
  std::vector<RGBcolor> t = bmp_colour_table(in);
  for (size_t k = 0; k < t.size(); ++k) {
    int c = nearest_colour(master, t[k].r, t[k].g, t[k].b);
    if (bits == 8) {
      size_t e = static_cast<size_t>(start) + k;
      if (e < table.size()) table[e] = c;
    } else {
      // With start 16, colour 5 is byte 21, which is the high byte of element 10. Colour 4 is the
      // low byte of the same element, and each write keeps the other one's index.
      size_t byte = static_cast<size_t>(start) + k, e = byte / 2;
      if (e >= table.size()) continue;
      if (byte % 2)
        table[e] = (table[e] & 0xFF) | (c << 8);
      else
        table[e] = (table[e] & ~0xFF) | c;
    }
  }
}
