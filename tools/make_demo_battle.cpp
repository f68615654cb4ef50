// The demo's enemies, formations and formation sets, from tools/demo/battle.txt:
// the enemies through the game's own record saver, the rest written as their bytes.
#include <sstream>
#include <string>
#include <vector>

#include "data/enemies.h"
#include "data/general_data.h"
#include "data/packed_strings.h"
#include "platform/platform.h"
#include "tools/make_demo.h"

namespace {

constexpr int FORMATION_WORDS = 40;
constexpr int FORMATION_SET_WORDS = 25;

// Takes "k value" and changes one word: "5 300" puts 300 in record[5]. An index past the record
// fails and leaves the record as it was.
bool set_word(std::vector<int>& record, std::istringstream& in) {
  size_t k = 0;
  int value = 0;
  if (!(in >> k >> value) || k >= record.size()) return false;
  record[k] = value;
  return true;
}

// Records follow each other with no header, two bytes a word, low byte first: 300 becomes 0x2C,
// 0x01. Bits above the low 16 are dropped.
std::vector<unsigned char> word_bytes(const std::vector<std::vector<int>>& records) {
  std::vector<unsigned char> bytes;
  for (const std::vector<int>& r : records)
    for (int w : r) {
      bytes.push_back(static_cast<unsigned char>(w & 0xFF));
      bytes.push_back(static_cast<unsigned char>((w >> 8) & 0xFF));
    }
  return bytes;
}

}  // namespace

bool make_demo_battle(Demo& d) {
  std::vector<std::string> lines;
  if (!read_lines(plat_path_join(d.src, "battle.txt"), lines)) return false;
  std::vector<std::vector<int>> enemies, formations, sets;
  // Points at the newest record of whichever kind came last. It is set again at each emplace_back,
  // so a vector that moves its elements can't leave it dangling.
  std::vector<int>* record = nullptr;
  for (const std::string& l : lines) {
    std::istringstream in(l);
    std::string key, name;
    size_t n = 0;
    in >> key;
    // The number must equal the count so far, so records come in order without gaps. A header that
    // fails its test falls through to the last branch and ends the read. The name is a single
    // word.
    if (key == "enemy" && in >> n && n == enemies.size() && in >> name) {
      record = &enemies.emplace_back(ENEMY_WORDS, 0);
      write_char_string(name, *record, ENEMY_NAME_LENGTH, ENEMY_NAME_CHARS, 0);
    } else if (key == "formation" && in >> n && n == formations.size()) {
      record = &formations.emplace_back(FORMATION_WORDS, 0);
    } else if (key == "set" && in >> n && n == sets.size()) {
      record = &sets.emplace_back(FORMATION_SET_WORDS, 0);
    } else if (key != "word" || !record || !set_word(*record, in)) {
      return false;
    }
  }
  for (size_t n = 0; n < enemies.size(); ++n) saveenemydata(enemies[n], static_cast<int>(n), false);
  // The highest record number, not the count: three enemies give 2, none gives -1.
  d.gen[GEN_LAST_ENEMY] = static_cast<int>(enemies.size()) - 1;
  d.gen[GEN_LAST_FORMATION] = static_cast<int>(formations.size()) - 1;
  d.lumps.push_back("demo.dt1");
  return write_demo_lump(d, "demo.for", word_bytes(formations)) && write_demo_lump(d, "demo.efs", word_bytes(sets));
}
