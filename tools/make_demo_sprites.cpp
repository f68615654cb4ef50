// The demo's sprites: the 16-colour palettes ".pal" from tools/demo/pal16.txt,
// the sprite sets: walkabouts ".pt4" from walkabouts.txt, hero battle sprites
// ".pt0" from hero_sprites.txt (heroes.txt names each hero's sets:
// make_demo_party.cpp), small enemies ".pt1" from enemy_sprites.txt and attack
// graphics ".pt6" from attack_sprites.txt.
#include <sstream>
#include <string>
#include <vector>

#include "data/general_data.h"
#include "data/sprite_kinds.h"
#include "platform/platform.h"
#include "tools/make_demo.h"

namespace {

constexpr int PAL16_MARK = 4444;  // the header word of a ".pal" lump with a palette count
constexpr int SPRITE_KIND_HERO = 0, SPRITE_KIND_SMALL_ENEMY = 1, SPRITE_KIND_ATTACK = 6;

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

// Sprite sets of one kind from a text file: "set N" (numbered from 0 in order),
// optionally followed by "frames P0 P1 ..." (the picture each frame of the kind
// shows), then the kind's height in rows of its pictures side by side; without
// "frames" the pictures are the frames. Written as the kind's ".pt" lump: 4-bit
// pixels column by column, two rows a byte with the upper one in the high nibble.
bool make_sprite_sets(Demo& d, const std::string& file, int kind) {
  const SpriteKindInfo& k = sprite_kinds[kind];
  std::vector<std::string> lines;
  if (!read_lines(plat_path_join(d.src, file), lines)) return false;
  std::vector<unsigned char> bytes;
  int sets = 0;
  for (size_t i = 0; i < lines.size(); i += 1 + static_cast<size_t>(k.height), ++sets) {
    std::istringstream head(lines[i]);
    std::string word, frames_word;
    int n = -1;
    if (!(head >> word >> n) || word != "set" || n != sets || i + static_cast<size_t>(k.height) >= lines.size())
      return false;
    const std::string* rows = &lines[i + 1];
    const int pictures = static_cast<int>(rows[0].size()) / k.width;
    std::vector<int> picture_of(static_cast<size_t>(k.frames));
    for (int f = 0; f < k.frames; ++f) picture_of[static_cast<size_t>(f)] = f;
    if (head >> frames_word)
      for (int& p : picture_of)
        if (frames_word != "frames" || !(head >> p)) return false;
    for (int y = 0; y < k.height; ++y)
      if (rows[y].size() != static_cast<size_t>(pictures * k.width)) return false;
    for (int p : picture_of) {
      if (p < 0 || p >= pictures) return false;
      for (int x = 0; x < k.width; ++x)
        for (int y = 0; y < k.height; y += 2) {
          size_t col = static_cast<size_t>(p * k.width + x);
          int upper = pixel_value(rows[y][col]), lower = pixel_value(rows[y + 1][col]);
          if (upper < 0 || lower < 0) return false;
          bytes.push_back(static_cast<unsigned char>(upper << 4 | lower));
        }
    }
  }
  if (sets == 0 || bytes.size() != static_cast<size_t>(sets * sprite_kind_record_bytes(kind))) return false;
  d.gen[static_cast<size_t>(k.last_set_gen)] = sets - 1;
  return write_demo_lump(d, "demo.pt" + std::to_string(kind), bytes);
}

}  // namespace

bool make_demo_sprites(Demo& d) {
  return make_palettes(d) && make_sprite_sets(d, "walkabouts.txt", SPRITE_KIND_WALKABOUT) &&
         make_sprite_sets(d, "hero_sprites.txt", SPRITE_KIND_HERO) &&
         make_sprite_sets(d, "enemy_sprites.txt", SPRITE_KIND_SMALL_ENEMY) &&
         make_sprite_sets(d, "attack_sprites.txt", SPRITE_KIND_ATTACK);
}
