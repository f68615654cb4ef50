// The demo's text boxes: ".say" records written byte by byte from the record
// layout (412-byte records, recorded in "binsize.bin") and one portrait sprite
// set ".pt8" drawn here (in 16-colour palette 0), from tools/demo/textboxes.txt.
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "data/general_data.h"
#include "tools/make_demo.h"

namespace {

constexpr int SAY_BYTES = 412;
constexpr int PORTRAIT_SIZE = 50;
constexpr size_t CONDITIONS = 305;  // the 21 condition words, from an odd byte
enum { C_INSTEAD_COND = 0, C_INSTEAD_BOX = 1, C_BATTLE_COND = 5, C_BATTLE = 6, C_SHOP_COND = 7, C_SHOP = 8, C_HERO_COND = 9, C_HERO_ADD = 10, C_AFTER_COND = 11, C_AFTER_BOX = 12 };

struct DemoBox {
  std::vector<std::string> lines;
  std::vector<std::pair<int, std::string>> choices;
  int portrait = -1, portrait_x = 0, portrait_y = 0;
  int after = -1;
  int style = 0;
  int instead_tag = 0, instead_box = 0;  // while the tag is set, the other box is shown instead
  int joins = -1;                        // the hero who joins the party on closing
  int shop = -1;                         // the shop that opens on closing
  int battle = -1;                       // the formation fought on closing
};

void put_word(std::vector<unsigned char>& b, size_t at, int v) {
  b[at] = static_cast<unsigned char>(v & 0xFF);
  b[at + 1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

void put_text(std::vector<unsigned char>& b, size_t at, const std::string& t, size_t len) {
  for (size_t i = 0; i < len && i < t.size(); ++i) b[at + i] = static_cast<unsigned char>(t[i]);
}

bool read_boxes(const std::string& path, std::vector<DemoBox>& boxes) {
  std::vector<std::string> lines;
  if (!read_lines(path, lines)) return false;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    std::string key;
    in >> key;
    std::string rest;
    if (key == "box") {
      size_t n = 0;
      if (!(in >> n) || n != boxes.size()) return false;
      boxes.emplace_back();
      continue;
    }
    if (boxes.empty()) return false;
    DemoBox& b = boxes.back();
    if (key == "line") {
      std::getline(in >> std::ws, rest);
      if (b.lines.size() == 8 || rest.size() > 38) return false;
      b.lines.push_back(rest);
    } else if (key == "choice") {
      int tag = 0;
      if (!(in >> tag) || b.choices.size() == 2) return false;
      std::getline(in >> std::ws, rest);
      if (rest.size() > 15) return false;
      b.choices.emplace_back(tag, rest);
    } else if (key == "portrait") {
      if (!(in >> b.portrait >> b.portrait_x >> b.portrait_y)) return false;
    } else if (key == "after") {
      if (!(in >> b.after)) return false;
    } else if (key == "instead") {
      if (!(in >> b.instead_tag >> b.instead_box) || b.instead_tag < 2) return false;
    } else if (key == "join") {
      if (!(in >> b.joins) || b.joins < 0) return false;
    } else if (key == "shop") {
      if (!(in >> b.shop) || b.shop < 0) return false;
    } else if (key == "battle") {
      if (!(in >> b.battle) || b.battle < 0) return false;
    } else if (key == "style") {
      if (!(in >> b.style) || b.style < 0 || b.style > 14) return false;
    } else {
      return false;
    }
  }
  return true;
}

std::vector<unsigned char> say_record(const DemoBox& box) {
  std::vector<unsigned char> r(SAY_BYTES, 0);
  for (size_t i = 0; i < box.lines.size(); ++i) put_text(r, 38 * i, box.lines[i], 38);
  auto condition = [&](int k, int v) { put_word(r, CONDITIONS + 2 * static_cast<size_t>(k), v); };
  if (box.after >= 0) {
    condition(C_AFTER_COND, -1);  // always
    condition(C_AFTER_BOX, box.after);
  }
  if (box.instead_tag > 0) {
    condition(C_INSTEAD_COND, box.instead_tag);
    condition(C_INSTEAD_BOX, box.instead_box);
  }
  if (box.joins >= 0) {
    condition(C_HERO_COND, -1);
    condition(C_HERO_ADD, box.joins + 1);
  }
  if (box.battle >= 0) {
    condition(C_BATTLE_COND, -1);
    condition(C_BATTLE, box.battle);
  }
  if (box.shop >= 0) {
    condition(C_SHOP_COND, -1);
    condition(C_SHOP, box.shop + 1);
  }
  int flags = 0;
  if (box.choices.size() == 2) flags |= 1;
  if (box.portrait >= 0) flags |= 16;  // a box behind the portrait
  r[348] = static_cast<unsigned char>(flags);
  for (size_t i = 0; i < box.choices.size(); ++i) {
    put_text(r, 349 + 18 * i, box.choices[i].second, 15);
    put_word(r, 364 + 18 * i, box.choices[i].first);
  }
  put_word(r, 388, -1);  // Shrink: as tall as the text
  put_word(r, 392, box.style);
  if (box.portrait >= 0) {
    put_word(r, 400, 1);  // a fixed portrait
    put_word(r, 402, box.portrait);
    put_word(r, 404, 0);  // palette 0
    put_word(r, 406, box.portrait_x);
    put_word(r, 408, box.portrait_y);
  }
  return r;
}

// A face: pixel values 1 skin, 2 hair, 3 eyes, 4 mouth on 0 (transparent).
int face_pixel(int x, int y) {
  int dx = x - 25, dy = y - 27;
  int r2 = dx * dx + dy * dy;
  if (r2 > 20 * 20) return 0;
  if (y < 17) return 2;
  if ((dy + 5) * (dy + 5) + (dx - 8) * (dx - 8) <= 6 || (dy + 5) * (dy + 5) + (dx + 8) * (dx + 8) <= 6) return 3;
  if (dy > 7 && dy < 11 && dx > -8 && dx < 8) return 4;
  return 1;
}

// One portrait set: 4-bit pixels column by column, two rows a byte, the upper row in the high nibble.
std::vector<unsigned char> portrait_set() {
  std::vector<unsigned char> bytes;
  for (int x = 0; x < PORTRAIT_SIZE; ++x)
    for (int y = 0; y < PORTRAIT_SIZE; y += 2)
      bytes.push_back(static_cast<unsigned char>((face_pixel(x, y) << 4) | face_pixel(x, y + 1)));
  return bytes;
}

}  // namespace

bool make_demo_textboxes(Demo& d) {
  std::vector<DemoBox> boxes;
  if (!read_boxes(d.src + "/textboxes.txt", boxes) || boxes.empty()) return false;
  std::vector<unsigned char> say;
  for (const DemoBox& b : boxes) {
    std::vector<unsigned char> r = say_record(b);
    say.insert(say.end(), r.begin(), r.end());
  }
  // Record sizes: kinds 0..7 at 0 keep their defaults, kind 8 (".say") is 412.
  std::vector<unsigned char> binsize(18, 0);
  put_word(binsize, 16, SAY_BYTES);
  d.gen[GEN_LAST_TEXTBOX] = static_cast<int>(boxes.size()) - 1;
  d.gen[GEN_LAST_PORTRAIT_SPRITE] = 0;
  return write_demo_lump(d, "binsize.bin", binsize) && write_demo_lump(d, "demo.say", say) &&
         write_demo_lump(d, "demo.pt8", portrait_set());
}
