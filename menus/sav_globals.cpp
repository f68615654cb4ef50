// Script globals read from and written into a slot directly, the rest of the
// slot left alone.
#include "data/debug_log.h"
#include "menus/sav_records.h"
#include "menus/saved_games.h"
#include "script/script_variables.h"

namespace {

// The slot is tested first, so a bad slot logs only its own message. A range with first above last
// is refused, not taken as empty.
bool range_ok(const char* routine, int slot, int first, int last) {
  if (!sav_slot_ok(routine, slot)) return false;
  if (first >= 0 && first <= last && last < SCRIPT_GLOBALS) return true;
  debug(std::string(routine) + ": bad globals " + std::to_string(first) + " to " + std::to_string(last));
  return false;
}

// Record B words of global g: its low and its high half.
int low_word(int g) { return g < SAV_GLOBALS_LOW ? SAV_B_GLOBALS_LOW + g : SAV_B_GLOBALS_EXT + 2 * (g - SAV_GLOBALS_LOW); }
// Global 1024 has its halves in two separate runs, at words 6037 and 7537. From 1025 on they are
// neighbours: global 1026 has words 7540 and 7541.
int high_word(int g) { return g < SAV_GLOBALS_LOW ? SAV_B_GLOBALS_HIGH + g : low_word(g) + 1; }

// Record B starts 15000 words into the slot, so word 5013 of slot 1 is at byte 60000 + 2 * 20013 =
// 100026.
int64_t record_b_byte(int slot, int word) {
  return static_cast<int64_t>(SAV_SLOT_BYTES) * slot + 2 * (SAV_RECORD_WORDS + word);
}

}  // namespace

// When the slot cannot be read, the globals of the range become 0 and do not keep their old
// values.
void read_sav_globals(int slot, int first, int last) {
  if (!range_ok("read_sav_globals", slot, first, last)) return;
  SavRecords records;
  const bool read = sav_read_slot(slot, records);
  for (int g = first; g <= last; ++g) {
    // Words come back sign-extended: a low half of 40000 reads as -25536. Without the mask its
    // upper bits would overwrite the high half.
    const auto low = static_cast<uint32_t>(records.b[low_word(g)]) & 0xFFFF;
    const auto high = static_cast<uint32_t>(records.b[high_word(g)]) << 16;
    script_globals[g] = read ? static_cast<int>(low | high) : 0;
  }
}

bool write_sav_globals(int slot, int first, int last) {
  if (!range_ok("write_sav_globals", slot, first, last)) return false;
  // All changes go into one copy of the file, so a range costs a single replacement however many
  // globals it has.
  std::vector<uint8_t> bytes = sav_file_bytes();
  for (int g = first; g <= last; ++g) {
    const auto v = static_cast<uint32_t>(script_globals[g]);
    sav_put_word(bytes, record_b_byte(slot, low_word(g)), static_cast<int>(v & 0xFFFF));
    sav_put_word(bytes, record_b_byte(slot, high_word(g)), static_cast<int>(v >> 16));
  }
  if (sav_file_replace(bytes)) return true;
  debug("write_sav_globals: slot " + std::to_string(slot) + " not written");
  return false;
}
