// The saved-game file as bytes: a slot's two records read and written, the
// first word of a slot, and the text fields of the records.
#include <algorithm>

#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/map_file_io.h"
#include "data/records.h"
#include "menus/sav_records.h"
#include "menus/saved_games.h"
#include "platform/platform.h"

bool sav_slot_ok(const char* routine, int slot) {
  if (slot >= 0 && slot <= SAV_LAST_SLOT) return true;
  debug(std::string(routine) + ": bad slot " + std::to_string(slot));
  return false;
}

static int64_t slot_offset(int slot) { return static_cast<int64_t>(SAV_SLOT_BYTES) * slot; }

bool sav_read_slot(int slot, SavRecords& records) {
  std::vector<uint8_t> bytes;
  if (!map_file_read_at(save_file, slot_offset(slot), SAV_SLOT_BYTES, bytes)) return false;
  // The slot is read whole (missing bytes as 0), so each record decodes in one pass.
  words_from_bytes(bytes.data(), SAV_RECORD_WORDS, records.a.data());
  words_from_bytes(bytes.data() + 2 * SAV_RECORD_WORDS, SAV_RECORD_WORDS, records.b.data());
  return true;
}

std::vector<uint8_t> sav_file_bytes() {
  std::vector<uint8_t> bytes;
  map_file_read(save_file, bytes);
  return bytes;
}

bool sav_file_replace(const std::vector<uint8_t>& bytes) { return file_replace_whole(save_file, bytes); }

void sav_put_word(std::vector<uint8_t>& bytes, int64_t at, int v) {
  if (static_cast<int64_t>(bytes.size()) < at + 2) bytes.resize(static_cast<size_t>(at + 2), 0);
  bytes[at] = static_cast<uint8_t>(v & 0xFF);
  bytes[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

bool sav_write_slot(int slot, const SavRecords& records) {
  std::vector<uint8_t> bytes = sav_file_bytes();
  const int64_t at = slot_offset(slot);
  for (int w = 0; w < SAV_RECORD_WORDS; ++w) {
    sav_put_word(bytes, at + 2 * w, records.a[w]);
    sav_put_word(bytes, at + 2 * (SAV_RECORD_WORDS + w), records.b[w]);
  }
  return sav_file_replace(bytes);
}

void sav_put_text(std::span<int> words, int at, int size, const std::string& text) {
  for (int k = 0; k < size; ++k) words[at + k] = k < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[k]) : 0;
}

std::string sav_get_text(std::span<const int> words, int at, int size) {
  // Through a local buffer, so that the string is only as long as what was
  // kept: most texts are short enough to need no allocation.
  std::string text;
  char chunk[32];
  for (int k = 0; k < size; k += static_cast<int>(sizeof chunk)) {
    const int n = std::min(size - k, static_cast<int>(sizeof chunk));
    text.append(chunk, static_cast<size_t>(sav_text_chars(words.subspan(at + k, n).data(), n, chunk)));
  }
  return text;
}

int save_slot_word(int slot) {
  if (!sav_slot_ok("save_slot_word", slot)) return 0;
  // A file that ends inside the word does not hold it.
  std::vector<uint8_t> bytes;
  if (plat_file_size(save_file) < slot_offset(slot) + 2) return 0;
  if (!map_file_read_at(save_file, slot_offset(slot), 2, bytes)) return 0;
  return bytes[0] | (bytes[1] << 8);
}

void erase_save_slot(int slot) {
  if (!sav_slot_ok("erase_save_slot", slot)) return;
  std::vector<uint8_t> bytes = sav_file_bytes();
  if (static_cast<int64_t>(bytes.size()) <= slot_offset(slot)) return;
  sav_put_word(bytes, slot_offset(slot), 0);
  sav_file_replace(bytes);
}
