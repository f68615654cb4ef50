/*
 * Moves single 16-colour palettes between the game's palette file and a caller's int array, where
 * each slot takes 8 words of two colours each. The file's first word decides how it is loaded:
 * with the magic number, a 16-byte header giving the last palette number is followed by 16 bytes
 * per palette; otherwise it is taken as a BSAVE file. Saving grows the file when needed and ends
 * by refreshing the palette cache.
 */
#include "gfx/pal16_file.h"

#include <cstdint>
#include <string>
#include <vector>

#include "data/debug_log.h"
#include "data/default_palettes.h"
#include "data/game_paths.h"
#include "data/map_file_io.h"
#include "gfx/pal16.h"
#include "platform/platform.h"

static std::string pal_file() { return game_lump(".pal"); }

static bool slot_fits(std::span<const int> array, int s, const char* routine) {
  // Slot 2 fills elements 16..23, so the array needs at least 24.
  if (s >= 0 && 8 * static_cast<int64_t>(s) + 7 < static_cast<int64_t>(array.size())) return true;
  debug(std::string(routine) + ": palette slot " + std::to_string(s) + " is outside the array");
  return false;
}

// The first 8 words of the file; zeros (logged) when it is missing.
static std::vector<uint8_t> read_header(const std::string& file) {
  std::vector<uint8_t> head;
  if (plat_file_size(file) < 0 || !map_file_read_at(file, 0, 16, head)) {
    debug("File not found loading record 0 from " + file);
    head.assign(16, 0);
  }
  return head;
}

static void put_palette_words(std::span<int> array, int s, const std::vector<uint8_t>& bytes, int64_t at) {
  for (int i = 0; i < 8; ++i) array[8 * s + i] = map_word(bytes, at + 2 * i);
}

void loadpal16(std::span<int> array, int s, int n, int kind, int set) {
  if (!slot_fits(array, s, "loadpal16")) return;
  const std::string file = pal_file();
  const std::vector<uint8_t> head = read_header(file);
  if (map_word(head, 0) == PAL16_FILE_MAGIC) {
    if (n < 0 || n > map_word(head, 2)) {
      if (n == -1 && kind >= 0) {
        const int d = get_default_palette(kind, set);
        if (d >= 0) {
          // Kind -1 rules out a second lookup, so a default past the last palette ends in zeros
          // instead of endless recursion.
          loadpal16(array, s, d, -1, set);
          return;
        }
      }
      for (int i = 0; i < 8; ++i) array[8 * s + i] = 0;
      return;
    }
    std::vector<uint8_t> bytes;
    if (!map_file_read_at(file, 16 + 16 * static_cast<int64_t>(n), 16, bytes)) bytes.assign(16, 0);
    put_palette_words(array, s, bytes, 0);
    return;
  }
  // The old layout is a BSAVE file; only the words its length covers are read.
  std::vector<uint8_t> whole;
  if (!map_file_read(file, whole) || whole.empty() || whole[0] != 0xFD) {
    fatal_error("16-color palletes missing from " + game_prefix);
    if (whole.empty()) return;
  }
  const int length = map_word(whole, 5);
  // The length counts bytes and is rounded up to whole words, so 15 bytes give 8 words; a negative
  // one gives none.
  const int64_t words = length < 0 ? 0 : (length + 1) / 2;
  for (int i = 0; i < 8; ++i) {
    const int64_t w = 8 * static_cast<int64_t>(n) + i;
    // Palette 3 starts at word 24, which is byte 55 of the file: 7 for the header and 48 for three
    // palettes.
    array[8 * s + i] = n >= 0 && w < words ? map_word(whole, 7 + 2 * w) : 0;
  }
}

void savepal16(std::span<const int> array, int s, int n) {
  if (!slot_fits(array, s, "savepal16")) return;
  // The header keeps the last number in a signed 16-bit word.
  if (n > INT16_MAX) {
    debug("savepal16: palette number " + std::to_string(n) + " does not fit the file's header");
    return;
  }
  const std::string file = pal_file();
  const std::vector<uint8_t> head = read_header(file);
  if (map_word(head, 0) != PAL16_FILE_MAGIC) fatal_error("16-color palette file may be corrupt");
  const int last = map_word(head, 2);
  if (n < 0) return;
  if (last < n) {
    const int first_new = last + 1 < 0 ? 0 : last + 1;
    // Growing from last palette 4 to 7 zeroes 5, 6 and 7, 48 bytes from offset 96, so the skipped
    // ones load as zeros.
    std::vector<uint8_t> zeros(16 * static_cast<size_t>(n - first_new + 1), 0);
    map_file_write_at(file, 16 + 16 * static_cast<int64_t>(first_new), zeros);
    std::vector<uint8_t> header;
    for (int w : {PAL16_FILE_MAGIC, n, 0, 0, 0, 0, 0, 0}) put_map_word(header, w);
    map_file_write_at(file, 0, header);
  }
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 8; ++i) put_map_word(bytes, array[8 * s + i]);
  map_file_write_at(file, 16 + 16 * static_cast<int64_t>(n), bytes);
  // Must follow the write, because it reads the palette back from the file; holders of the cached
  // record then get the new colours in place.
  pal16_reload(file, n);
}
