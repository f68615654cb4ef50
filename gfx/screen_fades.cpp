/*
 * Wraps the palette fades and keeps a flag of which came last, next to unrelated helpers for text,
 * files and byte arrays. The flag changes before the fade starts, and the fade blocks until it is
 * done. The byte helpers treat an int array as packed bytes, two to an element, and check the
 * index before they touch it.
 */
#include "gfx/screen_fades.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "data/debug_log.h"
#include "data/general_data.h"
#include "gfx/palette.h"
#include "platform/platform.h"

int screen_faded_in = 0;

void fade_in() {
  screen_faded_in = 1;
  fade_to_palette(master_palette);
}

void fade_out(int red, int green, int blue) {
  screen_faded_in = 0;
  fade_to_colour(red, green, blue);
}

void delete_if_exists(const std::string& file) {
  if (!file.empty() && plat_is_file(file)) plat_remove_file(file);
}

int center_text_x(const std::string& text, int x) {
  int len = static_cast<int>(text.size());
  // The right-hand limit is applied last and wins: 10 characters at x = 160 start at 120, but 40
  // characters start at -1.
  return std::min(std::max(x - 4 * len, 0), 319 - 8 * len);
}

// Rounds the setting up to the end of its row of three: 10 gives 3 * (13 / 3) - 1 = 11, and 12
// gives 14.
int last_inventory_slot() {
  int64_t g = gen[85];
  if (g == 0) return 599;
  // The setting comes from the package, saved games and the word editor:
  // never past the inventory's 600 slots.
  return static_cast<int>(std::min<int64_t>(3 * ((g + 3) / 3) - 1, 599));
}

std::string two_digit_number(int n) {
  std::string s = std::to_string(n);
  if (n < 100) s = ("00" + s).substr(("00" + s).size() - 2);
  return s;
}

std::string number_or_text(int n, const std::string& text) { return n == -1 ? text : std::to_string(n); }

std::string list_entry_or_number(int n, const std::vector<std::string>& texts) {
  if (n >= 0 && n < static_cast<int>(texts.size())) return texts[n];
  return std::to_string(n);
}

std::string file_size_text(const std::string& file) {
  long long size = plat_is_file(file) ? plat_file_size(file) : -1;
  if (size < 0) return "N/A";
  if (size <= 1024) return std::to_string(size) + " B";
  std::string unit = " KB";
  double v = static_cast<double>(size);
  if (size > 1048576) {
    v = std::nearbyint(v / 1024);
    unit = " MB";
  }
  // Counts tenths of the unit: 1536 bytes give 15, shown as 1.5 KB. From 1000 tenths on, the
  // decimal is dropped.
  long long t = static_cast<long long>(std::nearbyint(v / 102.4));
  if (t >= 1000) return std::to_string(t / 10) + unit;
  return std::to_string(t / 10) + "." + std::to_string(t % 10) + unit;
}

void poke8bit(std::span<int> array, int i, int value) {
  int ubound = static_cast<int>(array.size()) - 1;
  // The sign is tested separately because -1 / 2 is 0 and would pass as an element.
  if (i < 0 || i / 2 > ubound) {
    debug("Dang rotten poke8bit(array(" + std::to_string(ubound) + ")," + std::to_string(i) + "," +
          std::to_string(value) + ") out of range");
    return;
  }
  if (value < 0 || value > 255) {
    debug("Warning: " + std::to_string(value) + " is not an 8-bit number. Discarding bits: " +
          std::to_string(value & ~255));
    value &= 255;
  }
  int& e = array[i / 2];
  // Even i is the low byte, odd i the one above it. An odd write also clears everything above bit
  // 15, while an even write keeps the upper bits.
  e = (i % 2) ? (e & 0xFF) | (value << 8) : (e & ~0xFF) | value;
}

int peek8bit(std::span<const int> array, int i) {
  int ubound = static_cast<int>(array.size()) - 1;
  if (i < 0 || i / 2 > ubound) {
    debug("Dang rotten peek8bit(array(" + std::to_string(ubound) + ")," + std::to_string(i) + ") out of range");
    return 0;
  }
  return (i % 2) ? (array[i / 2] >> 8) & 0xFF : array[i / 2] & 0xFF;
}
