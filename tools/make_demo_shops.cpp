// The demo's shops: ".sho" records and ".stf" things written byte by byte from
// their layouts (40-byte shops; 84-byte things, the size the demo's
// "binsize.bin" records), from tools/demo/shops.txt.
#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "data/general_data.h"
#include "platform/platform.h"
#include "tools/make_demo.h"

namespace {

// Sizes are in 16-bit words: 20 make the 40-byte shop and 42 the 84-byte thing.
constexpr int SHOP_WORDS = 20, THING_WORDS = 42, THINGS = 50;
const char* const OPTION_NAMES[] = {"buy", "sell", "hire", "inn", "equip", "save", "map", "team"};

struct DemoShop {
  std::vector<int> def = std::vector<int>(SHOP_WORDS, 0);
  std::vector<std::vector<int>> things;
};

// Stores the length in word 0 and then one character per word, cutting the name at cap. The vector
// needs cap + 1 words: a shop's cap of 15 ends at word 15, just before the last-thing index in
// word 16.
void put_name(std::vector<int>& w, const std::string& name, size_t cap) {
  w[0] = static_cast<int>(std::min(name.size(), cap));
  for (size_t i = 0; i < name.size() && i < cap; ++i) w[1 + i] = static_cast<unsigned char>(name[i]);
}

bool shop_line(DemoShop& s, const std::string& key, std::istringstream& in) {
  if (key == "offers") {
    std::string option;
    while (in >> option) {
      auto at = std::find(std::begin(OPTION_NAMES), std::end(OPTION_NAMES), option);
      if (at == std::end(OPTION_NAMES)) return false;
      // The position in OPTION_NAMES is the bit number, so "offers buy inn" sets bits 0 and 3,
      // giving 9. Reordering the names would change the written shops.
      s.def[17] |= 1 << (at - std::begin(OPTION_NAMES));
    }
    return true;
  }
  if (key == "inn") return static_cast<bool>(in >> s.def[18]);
  // The record has room for 50 things, so a 51st item line is refused, as is an unknown key.
  if (key != "item" || s.things.size() == THINGS) return false;
  std::vector<int> t(THING_WORDS, 0);
  std::string name;
  // Four numbers come first, and the rest of the line is the name, which may contain spaces but
  // may not be missing.
  if (!(in >> t[18] >> t[24] >> t[19] >> t[27]) || !std::getline(in >> std::ws, name)) return false;
  put_name(t, name, 16);
  s.things.push_back(t);  // thing type 0, an item; no conditions, tags or trade-ins
  // Holds the index of the last thing, not the count: three items leave 2 here.
  s.def[16] = static_cast<int>(s.things.size()) - 1;
  return true;
}

// Writes the low byte first and keeps only the low 16 bits, so -1 becomes FF FF.
void put_words(std::vector<unsigned char>& bytes, const std::vector<int>& words) {
  for (int v : words) {
    bytes.push_back(static_cast<unsigned char>(v & 0xFF));
    bytes.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
  }
}

}  // namespace

bool make_demo_shops(Demo& d) {
  std::vector<std::string> lines;
  if (!read_lines(plat_path_join(d.src, "shops.txt"), lines)) return false;
  std::vector<DemoShop> shops;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    std::string key;
    in >> key;
    if (key == "shop") {
      size_t n = 0;
      std::string name;
      // Shops must be numbered 0, 1, 2 and so on in file order, because a record's position is its
      // only number in the output.
      if (!(in >> n) || n != shops.size() || !std::getline(in >> std::ws, name)) return false;
      shops.emplace_back();
      put_name(shops.back().def, name, 15);
    } else if (shops.empty() || !shop_line(shops.back(), key, in)) {
      std::fprintf(stderr, "make_demo: bad shop line: %s\n", l.c_str());
      return false;
    }
  }
  if (shops.empty()) return false;
  std::vector<unsigned char> sho, stf;
  for (const DemoShop& s : shops) {
    put_words(sho, s.def);
    // Every shop gets all 50 slots, the unused ones zero, so the things of shop n start at byte n
    // * 50 * 84; for shop 2 that is 8400.
    for (int t = 0; t < THINGS; ++t)
      put_words(stf, t < static_cast<int>(s.things.size()) ? s.things[t] : std::vector<int>(THING_WORDS, 0));
  }
  d.gen[GEN_LAST_SHOP] = static_cast<int>(shops.size()) - 1;
  return write_demo_lump(d, "demo.sho", sho) && write_demo_lump(d, "demo.stf", stf);
}
