#include "data/records.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "data/debug_log.h"
#include "data/file_prims.h"

// Moves to record r of n words; r = -1 stays at the current position. Other
// negative records would land on record 0 or before the file: refused (logged).
static bool seek_record(const char* routine, FileHandle& f, int n, int r) {
  if (r == -1) return true;
  if (r < 0) {
    debug(std::string(routine) + ": bad record " + std::to_string(r));
    return false;
  }
  return f.seek(static_cast<int64_t>(r) * n * 2 + 1);
}

void words_from_bytes(const uint8_t* bytes, size_t count, int* out) {
  // A walk by pointers, not by index: a sanitized build checks far less per word.
  for (const uint8_t* end = bytes + 2 * count; bytes != end; bytes += 2)
    *out++ = static_cast<int16_t>(bytes[0] | (bytes[1] << 8));
}

int loadrecord(std::span<int> array, FileHandle& f, int n, int r) {
  if (n <= 0) return 0;
  if (!f.is_open()) {
    debug("loadrecord: file not open");
    return 0;
  }
  if (array.size() < static_cast<size_t>(n))
    debug("loadrecord: " + std::to_string(n) + " ints will not fit in " + std::to_string(array.size()) +
          " element array");
  if (!seek_record("loadrecord", f, n, r)) return 0;
  size_t bytes = static_cast<size_t>(n) * 2;
  // A partial record is not read.
  if (f.position() - 1 + static_cast<int64_t>(bytes) > f.length()) return 0;
  std::vector<uint8_t> data(bytes);
  f.read_fill(data.data(), bytes);
  size_t count = std::min(static_cast<size_t>(n), array.size());
  words_from_bytes(data.data(), count, array.data());
  return 1;
}

void storerecord(std::span<const int> array, FileHandle& f, int n, int r) {
  if (n <= 0) return;
  if (!f.is_open()) {
    debug("storerecord: file not open");
    return;
  }
  if (array.size() < static_cast<size_t>(n))
    debug("storerecord: array has only " + std::to_string(array.size()) + " elements, record is " +
          std::to_string(n) + " ints");
  // Missing elements are written as zero words: the record keeps its size.
  std::vector<uint8_t> data(static_cast<size_t>(n) * 2, 0);
  size_t count = std::min(static_cast<size_t>(n), array.size());
  for (size_t i = 0; i < count; ++i) {
    data[2 * i] = static_cast<uint8_t>(array[i] & 0xFF);
    data[2 * i + 1] = static_cast<uint8_t>((array[i] >> 8) & 0xFF);
  }
  if (!seek_record("storerecord", f, n, r)) return;
  if (!f.write(data.data(), data.size())) debug("storerecord: write failed");
}

int loadrecord_file(std::span<int> array, const std::string& name, int n, int r, bool expect) {
  if (n <= 0) return 0;
  if (r < 0) {
    // A fresh file's current position is record 0: no record is meant here.
    debug("loadrecord_file: bad record " + std::to_string(r) + " from " + name);
    return 0;
  }
  if (file_readable(name)) {
    FileHandle f(name, FILE_READ);
    return loadrecord(array, f, n, r);
  }
  if (expect) debug("File not found loading record " + std::to_string(r) + " from " + name);
  std::fill_n(array.begin(), std::min(static_cast<size_t>(n), array.size()), 0);
  return 0;
}

void storerecord_file(std::span<const int> array, const std::string& name, int n, int r) {
  if (r < 0) {
    debug("storerecord_file: bad record " + std::to_string(r) + " to " + name);
    return;
  }
  if (!file_writable(name)) {
    debug("could not write record to " + name);
    return;
  }
  FileHandle f(name, FILE_READWRITE);
  storerecord(array, f, n, r);
}
