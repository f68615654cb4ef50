#include "tests/support/old_package.h"

#include <cstdint>
#include <vector>

namespace {

void put_word(std::vector<uint8_t>& out, int v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void set_word(std::vector<uint8_t>& rec, int w, int v) {
  rec[2 * w] = static_cast<uint8_t>(v & 0xFF);
  rec[2 * w + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// A BSAVE file: mark 0xFD, segment 0x9999, offset 0, the byte length, then the words.
std::vector<uint8_t> bsave(const std::vector<int>& words) {
  int length = static_cast<int>(2 * words.size());
  std::vector<uint8_t> out = {0xFD, 0x99, 0x99, 0x00, 0x00, static_cast<uint8_t>(length & 0xFF),
                              static_cast<uint8_t>(length >> 8)};
  for (int w : words) put_word(out, w);
  return out;
}

// A one-layer (or more) tile map: 7 header bytes, width and height words, the cells.
std::vector<uint8_t> tilemap(const std::vector<std::vector<uint8_t>>& layers) {
  std::vector<uint8_t> out = {0xFD, 0x99, 0x99, 0x00, 0x00, 0x00, 0x00};
  put_word(out, old_package::MAP_W);
  put_word(out, old_package::MAP_H);
  for (const auto& cells : layers) out.insert(out.end(), cells.begin(), cells.end());
  return out;
}

// A tileset page: 320 by 200 in four planes of 80-byte rows (plane k holds x = 4i + k).
std::vector<uint8_t> tileset() {
  std::vector<uint8_t> page(64000, 0);
  for (int tile : {0, 1, 2, 158, 159}) {
    int x0 = tile % 16 * 20, y0 = tile / 16 * 20;
    for (int y = y0; y < y0 + 20; ++y)
      for (int x = x0; x < x0 + 20; ++x)
        page[(x % 4) * 16000 + y * 80 + x / 4] = static_cast<uint8_t>(old_package::tile_colour(tile));
  }
  return page;
}

std::string map_lump(const std::string& prefix, int m, const std::string& letter) {
  if (m >= 100) return std::to_string(m) + "." + letter;
  std::string two = (m < 10 ? "0" : "") + std::to_string(m);
  return prefix + "." + letter + two;
}

}  // namespace

namespace old_package {

int tile_colour(int tile) {
  switch (tile) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    case 158: return 4;
    case 159: return 5;
    default: return 0;
  }
}

int map_tile(int tx, int ty) { return tx == TILE_158_COLUMN ? 158 : (tx + ty) % 3; }

}  // namespace old_package

PackageBuilder old_package_builder(const std::string& prefix, int maps, bool with_archinym) {
  using namespace old_package;
  PackageBuilder b;
  if (with_archinym) b.add("archinym.lmp", {'o', 'l', 'd', '\r', '\n'});

  std::vector<int> gen(500, 0);
  gen[0] = maps - 1;
  gen[5] = 0;                        // the password in its format-2 layout
  gen[7] = 2, gen[8] = 'p' + 53, gen[9] = 'w' + 53;
  gen[78] = -1;                      // the master palette, raised to 0
  gen[95] = 0;                       // format version
  gen[101] = 1 << 11 | 1 << 12 | 1 << 6 | 1 << 7;  // skip title and load menu; 6 and 7 are cleared
  gen[173] = 3, gen[174] = 4;        // accept and cancel sounds
  gen[400] = 1234;                   // a word this player does not know
  b.add(prefix + ".gen", bsave(gen));
  b.add(prefix + ".fnt", bsave(std::vector<int>(1024, 0)));
  std::vector<int> mas(768, 0);
  for (int c = 1; c <= 5; ++c)
    for (int k = 0; k < 3; ++k) mas[3 * c + k] = 10 * c;
  b.add(prefix + ".mas", bsave(mas));
  b.add(prefix + ".til", tileset());

  // Doors of 20 maps, 300 values each: door 0 of map 0 at 3, 5; of map 1 at 7, 2.
  std::vector<int> dor(6000, 0);
  dor[0] = 3, dor[100] = 5, dor[200] = 1;
  dor[300] = 7, dor[400] = 2, dor[500] = 1;
  b.add(prefix + ".dor", bsave(dor));

  // 100 palettes of 8 words; 0 to 2 used.
  std::vector<int> pal(800, 0);
  for (int p = 0; p < PAL16_USED; ++p)
    for (int i = 0; i < 8; ++i) pal[8 * p + i] = 16 * p + i + 1;
  b.add(prefix + ".pal", bsave(pal));

  // Text boxes of 400 bytes: a line of text, condition 0 set, and every field
  // format 0 lacked filled with something the upgrade must clear.
  std::vector<uint8_t> say;
  for (int n = 0; n < TEXTBOXES; ++n) {
    std::vector<uint8_t> rec(400, 0);
    rec[0] = 'H', rec[1] = 'i', rec[2] = static_cast<uint8_t>('0' + n);
    rec[305] = 9;                                            // condition 0
    for (int k = 13; k <= 18; ++k) rec[305 + 2 * k] = 0x11;  // conditions 13 to 18
    rec[348] = 0xFF;                                         // the choice and box bits
    for (int i = 0; i < 15; ++i) rec[349 + i] = 'A', rec[367 + i] = 'B';
    set_word(rec, 182, 5);
    set_word(rec, 191, 6);
    for (int w = 192; w <= 199; ++w) set_word(rec, w, 7);
    say.insert(say.end(), rec.begin(), rec.end());
  }
  b.add(prefix + ".say", say);

  std::vector<uint8_t> forms;
  for (int f = 0; f < FORMATIONS; ++f) {
    std::vector<uint8_t> rec(80, 0);
    set_word(rec, 0, f + 1);
    set_word(rec, 34, 9);
    set_word(rec, 35, 9);
    forms.insert(forms.end(), rec.begin(), rec.end());
  }
  b.add(prefix + ".for", forms);

  std::vector<uint8_t> stf;
  for (int i = 0; i < 64 * STF_RECORDS; ++i) stf.push_back(static_cast<uint8_t>(i + 1));
  b.add(prefix + ".stf", stf);

  // Attack 0 has bit 60 set (word 23 bit 12), attack 1 bits 2, 5 and 30.
  std::vector<uint8_t> dt6;
  for (int a = 0; a < ATTACKS; ++a) {
    std::vector<uint8_t> rec(80, 0);
    set_word(rec, 18, 14);
    if (a == 0) set_word(rec, 23, 1 << 12);
    if (a == 1) set_word(rec, 20, 1 << 2 | 1 << 5), set_word(rec, 21, 1 << 14);
    dt6.insert(dt6.end(), rec.begin(), rec.end());
  }
  b.add(prefix + ".dt6", dt6);

  const char sng[] = "Town,Battle\r\n";
  b.add(prefix + ".sng", std::vector<uint8_t>(sng, sng + sizeof sng - 1));

  std::vector<uint8_t> props, names;
  for (int m = 0; m < maps; ++m) {
    props.insert(props.end(), 40, 0);  // 40-byte records: tileset 0, crop edges
    names.insert(names.end(), 80, 0);
  }
  b.add(prefix + ".map", props);
  b.add(prefix + ".mn", names);
  for (int m = 0; m < maps; ++m) {
    std::vector<uint8_t> cells, top(MAP_W * MAP_H, 0), zero(MAP_W * MAP_H, 0);
    top[(MAP_H - 1) * MAP_W] = LAYER1_TILE;
    for (int ty = 0; ty < MAP_H; ++ty)
      for (int tx = 0; tx < MAP_W; ++tx) cells.push_back(static_cast<uint8_t>(map_tile(tx, ty)));
    b.add(map_lump(prefix, m, "t"), m == 0 ? tilemap({cells, top}) : tilemap({cells}));
    b.add(map_lump(prefix, m, "p"), tilemap({zero}));
    b.add(map_lump(prefix, m, "e"), tilemap({zero}));
  }

  // Door links of map 0: link 0 from door 0 to door 3, link 4 a blank one
  // (door 0 to door 0 of map 0), link 7 from door 0 to map 2; the rest unused.
  std::vector<int> src(200, -1), dest_door(200, 0), dest_map(200, 0);
  src[0] = 0, dest_door[0] = 3;
  src[4] = 0;
  src[7] = 0, dest_map[7] = 2;
  std::vector<uint8_t> links = {0xFD, 0x99, 0x99, 0x00, 0x00, 0xD0, 0x07};
  for (const auto* block : {&src, &dest_door, &dest_map})
    for (int v : *block) put_word(links, v);
  links.insert(links.end(), 800, 0);  // the two tag conditions of every link
  b.add(prefix + ".d00", links);
  return b;
}
