/*
 * Treats an int array as a run of bytes, two per element with the low byte first, and copies texts
 * in and out of it. The text functions use byte_run_fits just to log a bad run; the bounds checks
 * in the single-byte functions do the protecting. Picture conversion works on whole elements
 * instead.
 */
#include <string>
#include <vector>

#include "data/debug_log.h"
#include "data/records.h"

int int_array_byte(std::span<const int> array, long k) {
  // The sign test must stay: -1 / 2 is 0, so byte -1 would otherwise land in element 0.
  if (k < 0 || static_cast<size_t>(k / 2) >= array.size()) return 0;
  return (array[k / 2] >> (k % 2 ? 8 : 0)) & 0xFF;
}

void int_array_set_byte(std::span<int> array, long k, int byte) {
  if (k < 0 || static_cast<size_t>(k / 2) >= array.size()) return;
  int& e = array[k / 2];
  byte &= 0xFF;
  // An even byte replaces the whole element, clearing its high byte, so a pair must be written low
  // byte first. The high byte then makes the element a signed 16-bit value: 0x00 followed by 0x80
  // gives -32768.
  if (k % 2 == 0)
    e = byte;
  else
    e = static_cast<int16_t>((e & 0xFF) | (byte << 8));
}

// Logs and refuses a byte run that does not lie inside the array.
static bool byte_run_fits(const char* routine, std::span<const int> array, long b, size_t n) {
  long bytes = static_cast<long>(array.size()) * 2;
  if (b >= 0 && b + static_cast<long>(n) <= bytes) return true;
  debug(std::string(routine) + ": " + std::to_string(n) + " bytes at byte " + std::to_string(b) +
        " will not fit in " + std::to_string(array.size()) + " element array");
  return false;
}

void ints_to_string(std::span<const int> array, int b, std::string& text) {
  // Characters past the array's end read as 0, like a short record file.
  byte_run_fits("ints_to_string", array, b, text.size());
  for (size_t j = 0; j < text.size(); ++j)
    text[j] = static_cast<char>(int_array_byte(array, static_cast<long>(b) + static_cast<long>(j)));
}

void string_to_ints(const std::string& text, std::span<int> array, int b) {
  // Only the characters that fit are stored.
  byte_run_fits("string_to_ints", array, b, text.size());
  for (size_t j = 0; j < text.size(); ++j)
    int_array_set_byte(array, static_cast<long>(b) + static_cast<long>(j), static_cast<unsigned char>(text[j]));
}

void convert_picture_buffer(std::span<int> array, int w, int h) {
  if (array.size() < 2) {
    debug("convert_picture_buffer: array too small");
    return;
  }
  long count = (w > 0 && h > 0) ? static_cast<long>(w) * h / 4 : 0;
  if (count > static_cast<long>(array.size()) - 2) {
    debug("convert_picture_buffer: " + std::to_string(count) + " elements will not fit");
    count = static_cast<long>(array.size()) - 2;
  }
  // The copy is needed because the size header and the two-element shift overwrite values not yet
  // converted.
  std::vector<int> old(array.begin(), array.begin() + count);
  array[0] = w;
  array[1] = h;
  // Swaps the two bytes, so 0x1234 becomes 0x3412.
  for (long i = 0; i < count; ++i) array[2 + i] = ((old[i] & 0xFF) << 8) | ((old[i] >> 8) & 0xFF);
}
