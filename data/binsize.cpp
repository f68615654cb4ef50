#include "data/binsize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unistd.h>

#include "data/attacks.h"
#include "data/bitset.h"
#include "data/debug_log.h"
#include "data/file_prims.h"
#include "data/game_paths.h"
#include "data/records.h"
#include "platform/platform.h"

static const int current_sizes[BINSIZE_KINDS] = {162, 84, 32, 34, 64, 48, 64, 126, 412};
static const int default_sizes[BINSIZE_KINDS] = {0, 64, 0, 0, 40, 0, 0, 0, 400};

int curbinsize(int k) { return k >= 0 && k < BINSIZE_KINDS ? current_sizes[k] : 0; }

int binsize_default(int k) { return k >= 0 && k < BINSIZE_KINDS ? default_sizes[k] : 0; }

// The size of kind k from the 2 bytes read for it (fewer: none recorded).
static int recorded_size(int k, const unsigned char* b, ssize_t got) {
  if (got < 2) return binsize_default(k);
  int recorded = static_cast<int16_t>(b[0] | (b[1] << 8));
  // Readers divide by and seek with this size: a non-positive one is damage.
  return recorded > 0 ? recorded : binsize_default(k);
}

int getbinsize(int k) {
  if (k < 0) return binsize_default(k);
  int fd = plat_open_read(working_lump("binsize.bin"));
  if (fd < 0) return binsize_default(k);
  unsigned char b[2];
  int size = recorded_size(k, b, ::pread(fd, b, 2, 2 * static_cast<off_t>(k)));
  ::close(fd);
  return size;
}

void binsize_record_all() {
  std::string path = working_lump("binsize.bin");
  unsigned char b[2 * BINSIZE_KINDS] = {};
  ssize_t got = 0;
  int fd = plat_open_read(path);
  if (fd >= 0) {
    got = std::max<ssize_t>(::pread(fd, b, sizeof b, 0), 0);
    ::close(fd);
  }
  for (int k = 0; k < BINSIZE_KINDS; ++k) {
    int size = fd >= 0 ? recorded_size(k, b + 2 * k, got - 2 * k) : binsize_default(k);
    b[2 * k] = static_cast<unsigned char>(size & 0xFF);
    b[2 * k + 1] = static_cast<unsigned char>((size >> 8) & 0xFF);
  }
  attack_cache_clear();  // attack records are read at the recorded size
  fd = plat_open_write_nofollow(path, false);
  if (fd < 0) return;
  if (::pwrite(fd, b, sizeof b, 0) != static_cast<ssize_t>(sizeof b))
    debug("binsize_record_all: could not write binsize.bin");
  ::close(fd);
}

int binsize_words(int k) {
  int bytes = std::max(curbinsize(k), getbinsize(k));
  return static_cast<int>(std::nearbyint(bytes / 2.0));
}

void setbinsize(int k, int size) {
  if (k < 0) {
    debug("setbinsize: bad kind " + std::to_string(k));
    return;
  }
  attack_cache_clear();  // attack records are read at the recorded size
  int fd = plat_open_write_nofollow(working_lump("binsize.bin"), false);
  if (fd < 0) return;
  unsigned char b[2] = {static_cast<unsigned char>(size & 0xFF), static_cast<unsigned char>((size >> 8) & 0xFF)};
  if (::pwrite(fd, b, 2, 2 * static_cast<off_t>(k)) != 2) debug("setbinsize: could not write binsize.bin");
  ::close(fd);
}

int fixbits_read() {
  std::string path = working_lump("fixbits.bin");
  int bits[2] = {0, 0};
  if (!file_exists(path)) return 0;
  record_buffer_setup(bits, 2, -1);
  record_buffer_load(path, 0, 0);
  return bits[0];
}

void fixbits_write(int word, FileHandle& file) {
  if (!file.is_open() && file.open(working_lump("fixbits.bin"), FILE_READWRITE) != FILE_OK) return;
  const uint8_t b[2] = {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>((word >> 8) & 0xFF)};
  if (!file.seek(1) || !file.write(b, 2)) debug("fixbits_write: could not write fixbits.bin");
}

void fixbits_write(int word) {
  FileHandle file;
  fixbits_write(word, file);
}

int getfixbit(int n) {
  int bits[2] = {fixbits_read(), 0};
  return readbit(bits, 0, n);
}

void setfixbit(int n, int v) {
  int bits[2] = {fixbits_read(), 0};
  setbit(bits, 0, n, v);
  fixbits_write(bits[0]);
}

void fill_int_array(std::span<int> array, int last, int value) {
  if (last < -1) return;
  size_t end = last == -1 ? array.size() : std::min(array.size(), static_cast<size_t>(last) + 1);
  for (size_t i = 0; i < end; ++i) array[i] = value;
}
