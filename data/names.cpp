// Global strings, stat names and tag names.
#include "data/names.h"

#include <algorithm>
#include <cstdint>

#include "data/debug_log.h"
#include "data/file_prims.h"
#include "data/game_paths.h"
#include "data/packed_strings.h"
#include "data/records.h"
#include "data/text_helpers.h"

std::string global_strings;
std::string stat_names[STAT_NAME_COUNT];

// One length byte and room for 10 characters, the limit load_stat_names asks for.
static constexpr int GLOBAL_STRING_BYTES = 11;
// 21 words of two bytes: the length word, then 20 characters, one per word.
static constexpr int TAG_NAME_BYTES = 42;
static constexpr int TAG_NAME_MAX = 20;

void names_reset() {
  global_strings.clear();
  for (std::string& n : stat_names) n.clear();
  script_name_cache_clear();
}

void load_global_strings() {
  // Cleared first: an empty or missing lump must not leave another package's texts.
  global_strings.clear();
  FileHandle f(game_lump(".stt"), FILE_READ);
  if (!f.is_open()) return;
  global_strings.resize(static_cast<size_t>(f.length()));
  // Cut to the bytes really read, so a short read leaves no zero padding that would pass for empty
  // entries.
  global_strings.resize(f.read(global_strings.data(), global_strings.size()));
}

std::string read_global_string(int n, const std::string& default_text, int maxlen) {
  if (n < 0) {
    debug("read_global_string: negative string number " + std::to_string(n));
    return default_text;
  }
  int64_t start = int64_t{GLOBAL_STRING_BYTES} * n;
  // The length byte and at least one more byte must exist: entry 3 starts at byte 33 and needs a
  // lump of 35 bytes.
  if (static_cast<int64_t>(global_strings.size()) < start + 2) return default_text;
  // Read as unsigned so that lengths from 128 up do not turn negative; a negative maxlen counts as
  // 0. The substr below also stops at the end of the lump.
  int length = std::min(static_cast<unsigned char>(global_strings[start]) + 0, std::max(maxlen, 0));
  return global_strings.substr(start + 1, length);
}

void load_stat_names(std::span<std::string, STAT_NAME_COUNT> names) {
  // Global string numbers in stat order, which are not consecutive: Def (stat 4) reads entry 5 and
  // HitX (stat 11) reads entry 4.
  static const int ids[STAT_NAME_COUNT] = {0, 1, 2, 3, 5, 6, 29, 30, 8, 7, 31, 4};
  static const char* const defaults[STAT_NAME_COUNT] = {"HP",  "MP",  "Atk",   "Aim",     "Def",   "Dog",
                                                        "Mag", "Wil", "Speed", "Counter", "Focus", "HitX"};
  for (int s = 0; s < STAT_NAME_COUNT; ++s) names[s] = read_global_string(ids[s], defaults[s], 10);
}

std::string tag_name(int n) {
  if (n == 0) return "";
  if (n == 1) return "Never";
  if (n == -1) return "Always";
  // Widened before negating, since the lowest int has no positive counterpart; its 2147483648 then
  // fails the range test below.
  int64_t r = n < 0 ? -int64_t{n} : n;
  if (r > INT32_MAX) return "";
  return read_record_name(static_cast<int>(r), game_lump(".tmn"), TAG_NAME_BYTES, 0, TAG_NAME_MAX, 0);
}

void set_tag_name(const std::string& name, int n) {
  if (n < 0) {
    debug("set_tag_name: negative tag " + std::to_string(n));
    return;
  }
  std::span<int> buf(record_buffer, TAG_NAME_BYTES / 2);
  // The buffer is shared with other record code, so old words must be wiped before a shorter name
  // is stored.
  std::fill(buf.begin(), buf.end(), 0);
  write_char_string(name, buf, 0, TAG_NAME_MAX, 0);
  record_buffer_setup(record_buffer, TAG_NAME_BYTES, -1);
  record_buffer_store(game_lump(".tmn"), n, 0);
}

// Strips blanks at both ends only; a text of nothing but blanks becomes empty, which drops the
// brackets in describe_tag_condition.
static std::string trimmed(const std::string& text) {
  size_t a = text.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  size_t b = text.find_last_not_of(' ');
  return text.substr(a, b - a + 1);
}

std::string describe_tag_condition(int n, const std::string& prefix, const std::string& zero_text,
                                   const std::string& one_text, const std::string& minus_one_text) {
  std::string text = prefix;
  if (!prefix.empty()) text += ' ';
  // Tag -5 named "Door" with prefix "If" gives "If 5=OFF (Door)".
  text += std::to_string(n < 0 ? -int64_t{n} : int64_t{n}) + "=" + on_off_text(n);
  // Tags 0, 1 and -1 take the caller's texts, so the "Never" and "Always" of tag_name do not
  // appear here.
  std::string name = n == 0 ? zero_text : n == 1 ? one_text : n == -1 ? minus_one_text : tag_name(n);
  name = trimmed(name);
  if (!name.empty()) text += " (" + name + ")";
  return text;
}

std::string tag_condition_text(int n, const std::string& prefix) {
  return describe_tag_condition(n, prefix, "N/A", "Unchangeable", "Unchangeable");
}

std::string on_off_text(int n) { return n < 0 ? "OFF" : "ON"; }

std::string choose_string(int condition, const std::string& a, const std::string& b) {
  return pickstring(condition, a, b);
}
