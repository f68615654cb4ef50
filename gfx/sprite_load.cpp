// Reading sprite sets from ".pt" lumps and planar 320x200 pages from ".til" and ".mxs".
#include <algorithm>
#include <string>
#include <vector>

#include "data/debug_log.h"
#include "data/map_file_io.h"
#include "gfx/frame.h"
#include "gfx/sprite_cache.h"
#include "platform/platform.h"

Frame* sprite_frames_load(const std::string& file, int record, int frames, int w, int h) {
  if (record < 0 || frames < 1 || w < 1 || h < 1) {
    debug("sprite_frames_load: bad record " + std::to_string(record) + " of " + file);
    return nullptr;
  }
  // Checked before the read so that a missing file stays silent, while one that exists but cannot
  // be opened is logged below.
  if (plat_file_size(file) < 0) return nullptr;
  // Two pixels share a byte: a 20 by 20 frame takes 200 bytes, so record 3 of an 8-frame kind
  // starts at 3 * 8 * 200 = 4800. The 64-bit arithmetic keeps large records from overflowing.
  const int64_t frame_bytes = (static_cast<int64_t>(w) * h + 1) / 2;
  std::vector<uint8_t> data;
  if (!map_file_read_at(file, static_cast<int64_t>(record) * frames * frame_bytes,
                        static_cast<size_t>(frame_bytes * frames), data)) {
    debug("sprites: could not open " + file);
    return nullptr;
  }
  Frame* arr = frame_create(w, h, frames, false, false);
  if (!arr) return nullptr;
  for (int k = 0; k < frames; ++k) {
    Frame* fr = frame_element(arr, k);
    const uint8_t* src = data.data() + k * frame_bytes;
    int64_t i = 0;
    // Column by column from the left; each byte holds two rows, the upper in the high nibble.
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; y += 2) {
        const uint8_t b = src[i++];
        fr->image[y * fr->pitch + x] = b >> 4;
        if (y + 1 < h) fr->image[(y + 1) * fr->pitch + x] = b & 15;
      }
  }
  return arr;
}

// All checks and the read come before the first pixel is written, so a failure leaves the given
// frame's picture as it was.
Frame* loadpage(const std::string& file, int record, Frame* frame) {
  if (record < 0) {
    debug("loadpage: bad page " + std::to_string(record) + " of " + file);
    return frame;
  }
  const long long length = plat_file_size(file);
  if (length < 0) return frame;
  // The whole page must be there: page 2 needs a file of at least 192000 bytes.
  if (length < (static_cast<int64_t>(record) + 1) * PAGE_BYTES) {
    debug("loadpage: wanted page " + std::to_string(record) + "; " + file + " is only " + std::to_string(length) +
          " bytes");
    return frame;
  }
  // A larger frame is accepted; the page then fills its top left 320 by 200 pixels, stepping by
  // the frame's own pitch.
  if (frame && (frame->w < 320 || frame->h < 200)) {
    debug("loadpage: frame too small for a page: " + frame_describe(frame));
    return frame;
  }
  std::vector<uint8_t> data;
  if (!map_file_read_at(file, static_cast<int64_t>(record) * PAGE_BYTES, PAGE_BYTES, data)) return frame;
  // Made only after the read succeeded, so no failure above has a new frame to release. The caller
  // owns it, as tileset_frames_get shows by releasing it.
  if (!frame) frame = frame_create(320, 200, 1, false, false);
  if (!frame) return nullptr;
  // Plane k holds the pixels x = 4i + k of every row.
  for (int k = 0; k < 4; ++k)
    for (int y = 0; y < 200; ++y) {
      // A plane is 200 rows of 80 bytes. Pixel x = 6, y = 1 is in plane 2 at i = 1, so it comes
      // from byte 32000 + 80 + 1 = 32081.
      const uint8_t* src = data.data() + k * 16000 + y * 80;
      uint8_t* row = frame->image + y * frame->pitch;
      for (int i = 0; i < 80; ++i) row[4 * i + k] = src[i];
    }
  return frame;
}

// Mirrors loadpage's layout, so the two must change together.
void writepage(const std::string& file, int record, const Frame* frame) {
  if (!frame || record < 0 || frame->w < 320 || frame->h < 200) {
    debug("writepage: bad page " + std::to_string(record) + " for " + file);
    return;
  }
  std::vector<uint8_t> data(PAGE_BYTES);
  for (int k = 0; k < 4; ++k)
    for (int y = 0; y < 200; ++y) {
      const uint8_t* row = frame->image + y * frame->pitch;
      for (int i = 0; i < 80; ++i) data[k * 16000 + y * 80 + i] = row[4 * i + k];
    }
  map_file_write_at(file, static_cast<int64_t>(record) * PAGE_BYTES, data);
}

// Stacks the tiles in one column, so that drawmap_frame finds tile v at row 20 * v. The page stays
// the caller's to release.
Frame* tileset_page_to_strip(const Frame* page) {
  if (!page || page->w < 320 || page->h < 200) {
    debug("tileset_page_to_strip: bad page " + frame_describe(page));
    return nullptr;
  }
  Frame* strip = frame_create(20, 3200, 1, false, false);
  if (!strip) return nullptr;
  for (int t = 0; t < 160; ++t) {
    // The page holds 16 tiles across and 10 down. Tile 37 is in column 5 of row 2, at pixel 100,
    // 40, and goes to strip rows 740 to 759.
    const int sx = 20 * (t % 16), sy = 20 * (t / 16);
    for (int r = 0; r < 20; ++r)
      std::copy_n(page->image + (sy + r) * page->pitch + sx, 20, strip->image + (20 * t + r) * strip->pitch);
  }
  return strip;
}
