// The demo's sprites: the 16-colour palettes ".pal" from tools/demo/pal16.txt,
// the walkabout sets ".pt4" from walkabouts.txt (heroes.txt names the set each
// hero shows: make_demo_party.cpp).
#include <sstream>
#include <string>
#include <vector>

#include "data/general_data.h"
#include "data/sprite_kinds.h"
#include "platform/platform.h"
#include "tools/make_demo.h"

namespace {

constexpr int PAL16_MARK = 4444;  // the header word of a ".pal" lump with a palette count
constexpr int WALKABOUT_SIZE = 20, WALKABOUT_FRAMES = 8;

void put_word(std::vector<unsigned char>& b, size_t at, int v) {
  b[at] = static_cast<unsigned char>(v & 0xFF);
  b[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

// "N LETTERS" lines, in order from palette 0: the ".pal" lump with a header of
// 16 bytes (the mark and the last palette), then 16 master colours per palette.
bool make_palettes(Demo& d) {
  std::vector<std::string> lines;
  if (!read_lines(plat_path_join(d.src, "pal16.txt"), lines)) return false;
  std::vector<unsigned char> bytes(16, 0);
  put_word(bytes, 0, PAL16_MARK);
  int n = 0;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    int number;
    std::string letters;
    if (!(in >> number >> letters) || number != n || letters.size() > 15) return false;
    std::vector<unsigned char> pal(16, 0);
    for (size_t i = 0; i < letters.size(); ++i) {
      if (!d.colour_of.count(letters[i])) return false;
      pal[i + 1] = static_cast<unsigned char>(d.colour_of[letters[i]]);
    }
    bytes.insert(bytes.end(), pal.begin(), pal.end());
    ++n;
  }
  if (n == 0) return false;
  put_word(bytes, 2, n - 1);
  d.gen[GEN_LAST_PAL16] = n - 1;
  return write_demo_lump(d, "demo.pal", bytes);
}

int pixel_value(char c) {
  if (c == '.') return 0;
  if (c >= '1' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "set N" and 20 rows of the 8 frames side by side: the ".pt4" lump, 4-bit pixels
// column by column, two rows a byte with the upper one in the high nibble.
bool make_walkabouts(Demo& d) {
  std::vector<std::string> lines;
  if (!read_lines(plat_path_join(d.src, "walkabouts.txt"), lines)) return false;
  std::vector<unsigned char> bytes;
  size_t sets = 0;
  for (size_t i = 0; i < lines.size(); i += 1 + WALKABOUT_SIZE) {
    if (lines[i] != "set " + std::to_string(sets) || i + WALKABOUT_SIZE >= lines.size()) return false;
    const std::string* rows = &lines[i + 1];
    for (int y = 0; y < WALKABOUT_SIZE; ++y)
      if (rows[y].size() != WALKABOUT_SIZE * WALKABOUT_FRAMES) return false;
    for (int f = 0; f < WALKABOUT_FRAMES; ++f)
      for (int x = 0; x < WALKABOUT_SIZE; ++x)
        for (int y = 0; y < WALKABOUT_SIZE; y += 2) {
          size_t col = static_cast<size_t>(f * WALKABOUT_SIZE + x);
          int upper = pixel_value(rows[y][col]), lower = pixel_value(rows[y + 1][col]);
          if (upper < 0 || lower < 0) return false;
          bytes.push_back(static_cast<unsigned char>(upper << 4 | lower));
        }
    ++sets;
  }
  if (sets == 0 || bytes.size() != sets * static_cast<size_t>(sprite_kind_record_bytes(SPRITE_KIND_WALKABOUT)))
    return false;
  d.gen[GEN_LAST_WALKABOUT_SPRITE] = static_cast<int>(sets) - 1;
  return write_demo_lump(d, "demo.pt4", bytes);
}

}  // namespace

bool make_demo_sprites(Demo& d) { return make_palettes(d) && make_walkabouts(d); }
