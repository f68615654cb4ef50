// Saved-game files by hand: words put at (slot, record, word) of the file's
// layout (slot n at byte 60000 n, record A then record B of 15000 words), so
// the reader's tests do not depend on our own writer.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class SaveBuilder {
 public:
  static constexpr int A = 0, B = 1;  // the records of a slot

  // The low 16 bits of v at the word.
  SaveBuilder& word(int slot, int record, int word, int v);
  // One character code per word from the word on (the rest of the field is left 0).
  SaveBuilder& text(int slot, int record, int word, const std::string& text);
  // Both halves of a script global, where a saved game keeps them.
  SaveBuilder& global(int slot, int g, int v);
  // A slot that holds a game of the version, with both 4444 markers.
  SaveBuilder& game(int slot, int version = 3);
  // The file: every slot up to the highest one touched, untouched words 0.
  std::vector<uint8_t> bytes() const;
  void write(const std::string& path) const;

 private:
  std::map<int64_t, int> words_;  // byte offset -> value
  int last_slot_ = -1;
};
