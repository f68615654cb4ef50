/*
 * Stores int arrays as BSAVE files and reads them back, one little-endian 16-bit word per element
 * after a 7-byte header. Writing keeps the low 16 bits of an element and reading sign-extends
 * them, so 40000 comes back as -25536. The byte length in the header, not the size of the file,
 * decides how much is read.
 */
#include "data/bsave.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/debug_log.h"
#include "data/file_prims.h"

constexpr uint8_t BSAVE_MARK = 0xFD;
constexpr int BSAVE_HEADER = 7;

void loadbsave(const std::string& name, std::span<int> array, const std::string& error_text) {
  if (!file_exists(name)) {
    fatal_error(error_text);
    return;
  }
  FileHandle f(name, FILE_READ);
  if (readbyte(f, 1) != BSAVE_MARK) fatal_error(error_text);
  // Positions count from 1 here: the mark is byte 1, and the length word is bytes 6 and 7, the
  // last two of the header.
  int length = readword(f, 6);
  if (length <= 0) return;
  // Every byte written is read; a lone last byte becomes a word with high byte 0.
  size_t words = (static_cast<size_t>(length) + 1) / 2;
  std::vector<uint8_t> data(words * 2);
  f.seek(BSAVE_HEADER + 1);
  f.read_fill(data.data(), data.size());
  // A length of 5 reads 3 words; the sixth byte is not part of the data, so it is cleared.
  if (length % 2) data[data.size() - 1] = 0;
  // Elements from n on keep their old values when the file is shorter than the array.
  size_t n = std::min(words, array.size());
  for (size_t i = 0; i < n; ++i)
    array[i] = static_cast<int16_t>(static_cast<uint16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
}

bool savebsave(const std::string& name, std::span<const int> array, int length) {
  FileHandle f(name, FILE_WRITE);
  if (!f.is_open()) {
    debug("savebsave: cannot write " + name);
    return false;
  }
  size_t bytes = length > 0 ? static_cast<size_t>(length) : 0;
  std::vector<uint8_t> out = {BSAVE_MARK, 0x99, 0x99, 0, 0, static_cast<uint8_t>(length & 0xFF),
                              static_cast<uint8_t>((length >> 8) & 0xFF)};
  out.reserve(BSAVE_HEADER + bytes);
  for (size_t i = 0; i < bytes / 2; ++i) {
    int v = i < array.size() ? array[i] : 0;
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  }
  if (bytes % 2) {
    size_t i = bytes / 2;
    int v = i < array.size() ? array[i] : (array.empty() ? 0 : array.back());
    out.push_back(static_cast<uint8_t>(v & 0xFF));
  }
  if (!f.write(out.data(), out.size())) {
    debug("savebsave: could not write all of " + name);
    return false;
  }
  return true;
}
