// Builds the demo package "demo.rpg" from the text sources in tools/demo/:
//   make_demo SOURCE_FOLDER OUTPUT.rpg
// The lumps are written into a scratch folder next to the output, then lumped.
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/bsave.h"
#include "data/lumps.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/palette.h"
#include "gfx/sprite_cache.h"
#include "platform/platform.h"
#include "tools/make_demo.h"

namespace {

// Indices below this keep the default master palette, which leaves 56 entries, 200 to 255, for the
// demo's own colours.
constexpr int FIRST_ART_COLOUR = 200;  // backdrop colours go here in the palette

}  // namespace

// Lines are appended to whatever the vector holds. Blank lines and those starting with '#' are
// dropped, so they do not count as rows of the title art, and an art row cannot begin with '#'.
bool read_lines(const std::string& path, std::vector<std::string>& lines) {
  std::ifstream in(path);
  if (!in) {
    std::fprintf(stderr, "make_demo: cannot read %s\n", path.c_str());
    return false;
  }
  std::string line;
  while (std::getline(in, line)) {
    // getline splits at the line feed alone, so a source saved with CR LF endings would otherwise
    // keep a stray character and fail the exact row width of the title art.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    lines.push_back(line);
  }
  return true;
}

// The name is recorded even when writing fails; the false result then makes main stop before the
// archive is built. The order of the calls becomes the order of the lumps.
bool write_demo_lump(Demo& d, const std::string& name, const std::vector<unsigned char>& bytes) {
  std::ofstream out(plat_path_join(d.out_folder, name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  d.lumps.push_back(name);
  return static_cast<bool>(out);
}

namespace {

// Also fills colour_of, which the title art and title text look their letters up in, so it has to
// run before them.
bool make_palette(Demo& d) {
  load_default_master_palette(d.palette);
  std::vector<std::string> lines;
  if (!read_lines(plat_path_join(d.src, "palette.txt"), lines)) return false;
  int next = FIRST_ART_COLOUR;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    char letter;
    int r, g, b;
    std::string at;
    if (l.rfind("at ", 0) == 0) {  // the next colours from this index on
      if (!(in >> at >> next) || next < FIRST_ART_COLOUR) return false;
      continue;
    }
    if (!(in >> letter >> r >> g >> b) || next > 255) return false;
    // The colour struct is filled blue first, while the lump below is written red first.
    d.palette[next] = RGBcolor{static_cast<unsigned char>(b), static_cast<unsigned char>(g),
                               static_cast<unsigned char>(r), 0};
    // A letter given twice stands for its later index; the earlier colour stays in the palette.
    d.colour_of[letter] = next++;
  }
  // "palettes.bin": header size 4, record size 768, then red, green, blue per colour.
  std::vector<unsigned char> bytes = {4, 0, 0, 3};
  // The size bytes 0, 3 are 768 with the low byte first: 256 colours of three bytes.
  for (const RGBcolor& c : d.palette) {
    bytes.push_back(c.r);
    bytes.push_back(c.g);
    bytes.push_back(c.b);
  }
  return write_demo_lump(d, "palettes.bin", bytes);
}

// Each line is a word index and its value. A later line for the same word wins, and words not
// listed keep what they had.
bool make_general_data(Demo& d) {
  std::vector<std::string> lines;
  if (!read_lines(plat_path_join(d.src, "general.txt"), lines)) return false;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    int word, value;
    if (!(in >> word >> value) || word < 0 || word >= 500) return false;
    d.gen[static_cast<size_t>(word)] = value;
  }
  return true;
}

// The words are handed back in font as well, because the title text is drawn from them.
bool make_font(Demo& d, std::vector<int>& font) {
  font.assign(DEFAULT_FONT_WORDS, 0);
  getdefaultfont(font);
  d.lumps.push_back("demo.fnt");
  return savebsave(plat_path_join(d.out_folder, "demo.fnt"), font, 2048);
}

// Text lines "x y scale colour-letter text" drawn with the normal font.
bool draw_title_text(Demo& d, Frame* page, const std::vector<int>& font) {
  std::vector<std::string> lines;
  if (!read_lines(plat_path_join(d.src, "title.txt"), lines)) return false;
  fonts_from_bitmap(font.data());
  for (const std::string& l : lines) {
    std::istringstream in(l);
    int x, y, scale;
    char letter;
    // The letter is checked here because the lookup with [] below would add an unknown letter as
    // colour 0 instead of failing.
    if (!(in >> x >> y >> scale >> letter) || scale < 1 || !d.colour_of.count(letter)) return false;
    std::string text;
    std::getline(in >> std::ws, text);
    RemapTable pal{};
    // Index 0 is left at 0, so the glyphs' background does not take the text colour.
    for (int i = 1; i < 256; ++i) pal[static_cast<size_t>(i)] = static_cast<uint8_t>(d.colour_of[letter]);
    Frame* line = frame_create(8 * static_cast<int>(text.size()), 8);
    if (!line) return false;
    text_draw_font_frame(text, 0, 0, normal_font, pal, line);
    frame_blit(line, nullptr, x, y, scale, true, page);
    frame_release(line);
  }
  return true;
}

// The art is 80 by 50 characters, one for a block of 4 by 4 pixels: the last character covers x
// 316 to 319 and y 196 to 199. A character without a colour gives 0, whereas an unknown letter in
// the title text is an error.
bool make_title_backdrop(Demo& d, const std::vector<int>& font) {
  std::vector<std::string> rows;
  if (!read_lines(plat_path_join(d.src, "title.art"), rows) || rows.size() != 50) return false;
  Frame* page = frame_create(320, 200);
  if (!page) return false;
  for (int cy = 0; cy < 50; ++cy) {
    const std::string& row = rows[static_cast<size_t>(cy)];
    if (row.size() != 80) return false;
    for (int cx = 0; cx < 80; ++cx) {
      auto it = d.colour_of.find(row[static_cast<size_t>(cx)]);
      int colour = it == d.colour_of.end() ? 0 : it->second;
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
          page->image[(cy * 4 + y) * page->pitch + cx * 4 + x] = static_cast<uint8_t>(colour);
    }
  }
  // The text goes on after the art, so it lies on top. A failure is held in ok until the page has
  // been released.
  bool ok = draw_title_text(d, page, font);
  writepage(plat_path_join(d.out_folder, "demo.mxs"), 0, page);
  d.lumps.push_back("demo.mxs");
  frame_release(page);
  return ok;
}

bool make_texts(Demo& d) {
  std::string archinym = "demo\r\n";
  if (!write_demo_lump(d, "archinym.lmp", std::vector<unsigned char>(archinym.begin(), archinym.end()))) return false;
  // "browse.txt": 40 words; the title's length word and its characters from
  // byte 0, the about line's from byte 40.
  std::vector<unsigned char> browse(80, 0);
  // The low byte of the length goes at the given offset, the high byte stays 0, and the text
  // starts two bytes on: "Demo Quest" puts 10 in byte 0 and its letters in 2 to 11. A field has
  // room for 38 characters.
  auto put = [&](size_t at, const std::string& text) {
    browse[at] = static_cast<unsigned char>(text.size());
    for (size_t i = 0; i < text.size(); ++i) browse[at + 2 + i] = static_cast<unsigned char>(text[i]);
  };
  put(0, "Demo Quest");
  put(40, "A small game to try the player on");
  return write_demo_lump(d, "browse.txt", browse);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_demo SOURCE_FOLDER OUTPUT.rpg\n");
    return 2;
  }
  Demo d;
  d.src = argv[1];
  std::string out = argv[2];
  d.out_folder = out + ".lumps";
  plat_makedir(d.out_folder);
  std::vector<int> font;
  // The order matters: the backdrop needs the colours from make_palette and the words from
  // make_font. The first step that fails skips the rest.
  bool ok = make_texts(d) && make_palette(d) && make_general_data(d) && make_font(d, font) &&
            make_title_backdrop(d, font) && make_demo_extras(d);
  if (ok) {
    // The general data is saved after the other steps have had d. Its 1000 bytes are the 500 words
    // that general.txt may set.
    ok = savebsave(plat_path_join(d.out_folder, "demo.gen"), d.gen, 1000);
    d.lumps.push_back("demo.gen");
  }
  if (!ok) {
    std::fprintf(stderr, "make_demo: bad demo source data in %s\n", d.src.c_str());
    return 1;
  }
  std::string list = plat_path_join(d.out_folder, "lumps.lst");
  {
    // The inner block closes the stream, so the list is fully on disk before lumpfiles is given
    // its path.
    std::ofstream l(list, std::ios::trunc);
    for (const std::string& n : d.lumps) l << n << "\r\n";
  }
  if (!lumpfiles(list, out, d.out_folder)) {
    std::fprintf(stderr, "make_demo: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
