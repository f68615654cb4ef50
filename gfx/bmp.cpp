// Writing BMP files, reading the header, and the nearest palette colour.
#include "gfx/bmp.h"

#include <cstring>

#include "gfx/bmp_internal.h"
#include "gfx/frame.h"
#include "platform/platform.h"

// Low byte first, as BMP files need on any machine: 2834 (0x0B12) is written as 12 0B.
static void put16(std::vector<uint8_t>& b, int v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

static void put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Rounds a row up to a multiple of 4 bytes: 10 pixels of 8 bits are 80 bits, (80 + 31) / 32 is 3,
// giving 12 bytes.
long bmp_row_bytes(long w, int bits) { return (w * bits + 31) / 32 * 4; }

// Replaces the file and writes its header, leaving the handle open right behind it for the colour
// table and rows. On failure the handle returned is not open, which is what callers test.
FileHandle bmp_create(const std::string& file, int w, int h, int bits) {
  FileHandle out;
  if (w < 0 || h < 0 || !file_writable(file)) return out;
  plat_remove_file(file);
  if (out.open(file, FILE_WRITE) != FILE_OK) return out;
  uint32_t image_size = static_cast<uint32_t>(h * bmp_row_bytes(w, bits));
  // The pixels start after 54 header bytes and 4 bytes per colour: 1078 for 8 bits, 118 for 4
  // bits.
  uint32_t offset = 54 + (bits <= 8 ? 4u << bits : 0u);
  std::vector<uint8_t> hdr;
  hdr.push_back('B');
  hdr.push_back('M');
  put32(hdr, offset + image_size);
  put16(hdr, 0);
  put16(hdr, 0);
  put32(hdr, offset);
  put32(hdr, 40);
  put32(hdr, static_cast<uint32_t>(w));
  // A positive height means that the bottom row comes first, as bmp_write_body writes them.
  put32(hdr, static_cast<uint32_t>(h));
  put16(hdr, 1);
  put16(hdr, bits);
  put32(hdr, 0);
  put32(hdr, image_size);
  put32(hdr, 2834);
  put32(hdr, 2834);
  put32(hdr, 0);
  put32(hdr, 0);
  if (!out.write(hdr.data(), hdr.size())) out.close();
  return out;
}

static void put_colour(std::vector<uint8_t>& b, const RGBcolor& c) {
  b.push_back(c.b);
  b.push_back(c.g);
  b.push_back(c.r);
  b.push_back(0);
}

// Writes the colour table and the rows, bottom row first, each padded.
static bool bmp_write_body(FileHandle& out, const Frame* f, const std::vector<uint8_t>& table, int bits) {
  std::vector<uint8_t> body = table;
  long row = bmp_row_bytes(f->w, bits);
  body.reserve(table.size() + static_cast<size_t>(row) * f->h);
  for (int y = f->h - 1; y >= 0; --y) {
    const uint8_t* src = f->image + static_cast<size_t>(y) * f->pitch;
    size_t start = body.size();
    // The zeros serve as padding and as the empty start that the 4-bit case ORs into.
    body.resize(start + row, 0);
    if (bits == 8) {
      std::memcpy(body.data() + start, src, f->w);
    } else {
      // The left pixel of a pair takes the high half: 3 followed by 10 gives 0x3A.
      for (int x = 0; x < f->w; ++x) body[start + x / 2] |= (src[x] & 15) << (x % 2 ? 0 : 4);
    }
  }
  return out.write(body.data(), body.size());
}

// The palette must hold 256 entries, as all of them are written.
bool bmp_save8(const std::string& file, const Frame* frame, const RGBcolor* palette) {
  if (!frame) return false;
  FileHandle out = bmp_create(file, frame->w, frame->h, 8);
  if (!out.is_open()) return false;
  std::vector<uint8_t> table;
  for (int i = 0; i < 256; ++i) put_colour(table, palette[i]);
  return bmp_write_body(out, frame, table, 8);
}

// Pixel values are not remapped: a pixel k from 0 to 15 keeps its value, and entry k of the file's
// table gets the colour palette[indices[k]]. indices must hold 16 values.
bool bmp_save4(const std::string& file, const Frame* frame, const RGBcolor* palette, const int* indices) {
  if (!frame) return false;
  FileHandle out = bmp_create(file, frame->w, frame->h, 4);
  if (!out.is_open()) return false;
  std::vector<uint8_t> table;
  for (int k = 0; k < 16; ++k) put_colour(table, palette[indices[k] & 255]);
  return bmp_write_body(out, frame, table, 4);
}

// Compares squared distances; on a tie the lowest index wins.
int nearest_colour(const RGBcolor* palette, int r, int g, int b) {
  int best = 0;
  // Above the largest distance between 8-bit colours, 3 * 255 * 255 = 195075.
  long best_dist = 1000000;
  for (int i = 0; i < 256; ++i) {
    long dr = r - palette[i].r, dg = g - palette[i].g, db = b - palette[i].b;
    long d = dr * dr + dg * dg + db * db;
    if (d == 0) return i;
    if (d < best_dist) {
      best_dist = d;
      best = i;
    }
  }
  return best;
}
