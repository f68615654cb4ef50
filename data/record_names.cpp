// Names inside game-data records and working-folder lists: attacks, enemies,
// items, shops, songs, sound effects, scripts and the package's title.
#include <algorithm>
#include <cstdint>

#include "data/binsize.h"
#include "data/debug_log.h"
#include "data/file_prims.h"
#include "data/game_paths.h"
#include "data/names.h"
#include "data/packed_strings.h"
#include "data/records.h"
#include "data/string_cache.h"
#include "platform/platform.h"

// Loads record r of record_bytes bytes into the shared record buffer, zeroed
// first so that a missing file or record reads as an empty name. Returns the
// record's words, or an empty span for a negative r or a bad size (logged).
static std::span<const int> load_name_record(const char* routine, int r, const std::string& file,
                                             int record_bytes) {
  if (r < 0 || record_bytes < 2) {
    debug(std::string(routine) + ": bad record " + std::to_string(r) + " of " + std::to_string(record_bytes) +
          " bytes");
    return {};
  }
  int words = std::min(record_bytes / 2, RECORD_BUFFER_INTS);
  std::fill(record_buffer, record_buffer + words, 0);
  record_buffer_setup(record_buffer, record_bytes, -1);
  record_buffer_load(file, r, 0);
  return std::span<const int>(record_buffer, words);
}

std::string read_record_name(int r, const std::string& lump_file, int record_bytes, int length_word, int maxlen,
                             int skip) {
  std::span<const int> words = load_name_record("read_record_name", r, lump_file, record_bytes);
  if (words.empty()) return "";
  return read_char_string(words, length_word, maxlen, skip);
}

std::string read_attack_name(int n) { return read_record_name(n, game_lump(".dt6"), 80, 24, 10, 1); }
std::string read_enemy_name(int n) { return read_record_name(n, game_lump(".dt1"), 320, 0, 16, 0); }
std::string read_item_name(int n) { return read_item_name_in(game_lump(".itm"), n); }
std::string read_item_name_in(const std::string& items_lump, int n) {
  return read_record_name(n, items_lump, 200, 0, 8, 0);
}
std::string read_shop_name(int n) { return read_record_name(n, game_lump(".sho"), 40, 0, 15, 0); }

// Record n of a working-folder name list of the kind's current record size.
static std::string read_listed_name(const char* routine, const char* file, int kind, int n) {
  std::span<const int> words = load_name_record(routine, n, working_lump(file), curbinsize(kind));
  if (words.empty()) return "";
  return read_packed_string(words, 0, 30);
}

std::string get_song_name(int n, bool with_number) {
  if (n == -1) return "-none-";
  std::string name = read_listed_name("get_song_name", "songdata.bin", BINSIZE_SONGDATA, n);
  if (n < 0) return name;
  return with_number ? std::to_string(n) + " " + name : name;
}

std::string get_sfx_name(int n) { return read_listed_name("get_sfx_name", "sfxdata.bin", BINSIZE_SFXDATA, n); }

std::string read_browse_title(const std::string& default_text) {
  std::span<const int> words = load_name_record("read_browse_title", 0, working_lump("browse.txt"), 40);
  std::string title = read_packed_string(words, 0, 38);
  return title.empty() ? default_text : title;
}

static constexpr int SCRIPT_RECORD_WORDS = 20;
static constexpr int SCRIPT_NAME_MAX = 36;
static constexpr int FIRST_TRIGGER_ID = 16384;

// Kept for the whole run (its texts go with the program's static data);
// game_prefix as its context empties it for another package.
static StringCacheEntry script_name_cache[25];

// Reads the next 20-word record of an open list; false when it is not wholly there.
static bool read_script_record(FileHandle& f, int (&words)[SCRIPT_RECORD_WORDS]) {
  unsigned char bytes[SCRIPT_RECORD_WORDS * 2];
  if (f.read(bytes, sizeof bytes) != sizeof bytes) return false;
  for (int w = 0; w < SCRIPT_RECORD_WORDS; ++w) words[w] = static_cast<int16_t>(bytes[2 * w] | bytes[2 * w + 1] << 8);
  return true;
}

// The name of id from "plotscr.lst", read record by record, or "[id n]".
static std::string plotscr_name(int id) {
  FileHandle f(script_lump("plotscr.lst"), FILE_READ);
  int words[SCRIPT_RECORD_WORDS];
  while (f.is_open() && read_script_record(f, words))
    if (words[0] == id) return read_packed_string(words, 1, SCRIPT_NAME_MAX);
  return "[id " + std::to_string(id) + "]";
}

// The name of trigger id in lookup table k, bracketed when it runs no script;
// false when the table lacks the record.
static bool trigger_name(int id, int k, std::string& name) {
  FileHandle f(script_lump("lookup" + std::to_string(k) + ".bin"), FILE_READ);
  int words[SCRIPT_RECORD_WORDS];
  if (!f.is_open() || !f.seek(int64_t{id - FIRST_TRIGGER_ID} * (SCRIPT_RECORD_WORDS * 2) + 1) ||
      !read_script_record(f, words))
    return false;
  name = read_packed_string(words, 1, SCRIPT_NAME_MAX);
  if (words[0] == 0) name = "[" + name + "]";
  return true;
}

std::string script_name(int id, int trigger_table) {
  std::string cached = stringcacheget(script_name_cache, id, game_prefix);
  if (!cached.empty()) return cached;
  std::string result;
  if (id < FIRST_TRIGGER_ID || trigger_table <= 0 || !trigger_name(id, trigger_table, result))
    result = id != 0 ? plotscr_name(id) : "[none]";
  if (!result.empty()) stringcacheput(script_name_cache, id, result);
  return result;
}

void script_name_cache_clear() {
  for (StringCacheEntry& e : script_name_cache) {
    e.id = STRINGCACHE_EMPTY;
    e.text.clear();
  }
  script_name_cache[0].id = 0;
}
