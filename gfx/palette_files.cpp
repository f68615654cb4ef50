// The master-palette lumps: "palettes.bin" (8-bit records after a header) and
// the older 6-bit ".mas".
#include <cstdint>
#include <vector>

#include "data/bsave.h"
#include "data/debug_log.h"
#include "data/file_prims.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "gfx/palette.h"

static std::string palettes_bin_path() { return working_lump("palettes.bin"); }
static std::string old_palette_path() { return game_lump(".mas"); }

// Opens "palettes.bin" and reads its header; false (logged when corrupt) when it
// cannot be used. found: whether the file is there to read.
static bool open_palettes_bin(FileHandle& f, FileMode mode, int64_t& header, int64_t& record, bool& found) {
  std::string path = palettes_bin_path();
  // For reading, one opening tells both.
  found = mode == FILE_READ ? file_readable(f, path) != 0 : file_exists(path) != 0;
  if (!found || (mode != FILE_READ && f.open(path, mode) != FILE_OK)) return false;
  header = readword(f, 1);
  record = readword(f, 3);
  if (header < 4 || record < 768) {
    debug("palettes.bin: corrupt header (header size " + std::to_string(header) + ", record size " +
          std::to_string(record) + ")");
    return false;
  }
  return true;
}

// Reads the old 6-bit palette; false when the file is not there.
static bool load_old_palette(RGBcolor* palette) {
  if (!file_exists(old_palette_path())) return false;
  int words[768] = {};
  loadbsave(old_palette_path(), words, "master palette missing from " + game_prefix);
  for (int i = 0; i < 256; ++i) {
    palette[i].r = static_cast<unsigned char>(convert_palette_6bit(words[3 * i] & 63));
    palette[i].g = static_cast<unsigned char>(convert_palette_6bit(words[3 * i + 1] & 63));
    palette[i].b = static_cast<unsigned char>(convert_palette_6bit(words[3 * i + 2] & 63));
  }
  return true;
}

void loadpalette(RGBcolor* palette, int n) {
  if (n < 0) {
    debug("loadpalette: invalid palnum " + std::to_string(n));
    n = 0;
  }
  FileHandle f;
  int64_t header = 0, record = 0;
  bool found = false;
  if (open_palettes_bin(f, FILE_READ, header, record, found)) {
    uint8_t rgb[768];
    f.seek(header + record * n + 1);
    f.read_fill(rgb, sizeof rgb);
    for (int i = 0; i < 256; ++i) {
      palette[i].r = rgb[3 * i];
      palette[i].g = rgb[3 * i + 1];
      palette[i].b = rgb[3 * i + 2];
    }
    return;
  }
  if (load_old_palette(palette)) return;
  if (found) {  // there, with a corrupt header
    load_default_master_palette(palette);
    return;
  }
  // Neither lump: the palette stays as it was, so this screen can be read.
  fatal_error("master palette missing from " + game_prefix);
}

void savepalette(const RGBcolor* palette, int n) {
  FileHandle f;
  int64_t header = 0, record = 0;
  bool found = false;
  if (n < 0 || !open_palettes_bin(f, FILE_READWRITE, header, record, found)) return;
  std::vector<uint8_t> rec(static_cast<size_t>(record), 0);
  for (int i = 0; i < 256; ++i) {
    rec[3 * i] = palette[i].r;
    rec[3 * i + 1] = palette[i].g;
    rec[3 * i + 2] = palette[i].b;
  }
  if (!f.seek(header + record * n + 1) || !f.write(rec.data(), rec.size()))
    debug("savepalette: could not write palette " + std::to_string(n));
}

void write_old_master_palette() {
  RGBcolor pal[256];
  load_default_master_palette(pal);
  loadpalette(pal, gen[78]);
  int words[768];
  for (int i = 0; i < 256; ++i) {
    words[3 * i] = pal[i].r >> 2;
    words[3 * i + 1] = pal[i].g >> 2;
    words[3 * i + 2] = pal[i].b >> 2;
  }
  savebsave(old_palette_path(), words, 1536);
}
