/*
 * Collects words in a map from byte offset to value and lays them out only when bytes is called.
 * The text, global and game functions all go through word, so setting a word again replaces its
 * value, and the highest slot touched decides the file's length.
 */
#include "tests/support/save_builder.h"

#include "tests/support/test_support.h"

SaveBuilder& SaveBuilder::word(int slot, int record, int word, int v) {
  // Slot 1, record B, word 10 lies at 60000 + 30000 + 20 = byte 90020.
  words_[60000LL * slot + 30000LL * record + 2LL * word] = v;
  if (slot > last_slot_) last_slot_ = slot;
  return *this;
}

SaveBuilder& SaveBuilder::text(int slot, int record, int at, const std::string& text) {
  // The cast keeps character codes above 127 from turning negative.
  for (size_t k = 0; k < text.size(); ++k) word(slot, record, at + static_cast<int>(k), static_cast<uint8_t>(text[k]));
  return *this;
}

SaveBuilder& SaveBuilder::global(int slot, int g, int v) {
  const auto u = static_cast<uint32_t>(v);
  const int low = static_cast<int>(u & 0xFFFF), high = static_cast<int>(u >> 16);
  // Up to 1024 the halves lie in two separate tables: global 5 uses words 5018 and 6518. From 1025
  // on they sit side by side: 1025 uses 7538 and 7539.
  if (g <= 1024) return word(slot, B, 5013 + g, low).word(slot, B, 6513 + g, high);
  return word(slot, B, 7538 + 2 * (g - 1025), low).word(slot, B, 7539 + 2 * (g - 1025), high);
}

SaveBuilder& SaveBuilder::game(int slot, int version) {
  return word(slot, A, 0, version).word(slot, B, 6060, 4444).word(slot, B, 6307, 4444);
}

std::vector<uint8_t> SaveBuilder::bytes() const {
  // With no slot touched last_slot_ is -1 and the file is empty.
  std::vector<uint8_t> out(static_cast<size_t>(60000LL * (last_slot_ + 1)), 0);
  for (const auto& [at, v] : words_) {
    out[at] = static_cast<uint8_t>(v & 0xFF);
    out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
  }
  return out;
}

void SaveBuilder::write(const std::string& path) const { write_file(path, bytes()); }
