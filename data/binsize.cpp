#include "data/binsize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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

namespace {

constexpr int KIND_BYTES = 2 * BINSIZE_KINDS;

// The file's first bytes as last read or written, while kept (binsize_keep).
struct KeptSizes {
  bool on = false;
  bool valid = false;
  std::string path;
  unsigned char b[KIND_BYTES] = {};
  ssize_t got = 0;  // bytes of the file among them
};
KeptSizes kept;

// The file's first bytes into b (got: how many there are); false when it cannot
// be opened. Kept bytes answer for the same file.
bool read_sizes(const std::string& path, unsigned char* b, ssize_t& got) {
  if (kept.valid && kept.path == path) {
    std::memcpy(b, kept.b, KIND_BYTES);
    got = kept.got;
    return true;
  }
  int fd = plat_open_read(path);
  if (fd < 0) return false;
  std::memset(b, 0, KIND_BYTES);
  got = ::pread(fd, b, KIND_BYTES, 0);
  ::close(fd);
  if (got < 0) {
    got = 0;
    return true;
  }
  if (kept.on) {
    kept.valid = true;
    kept.path = path;
    std::memcpy(kept.b, b, KIND_BYTES);
    kept.got = got;
  }
  return true;
}

// After a write of n bytes at byte `at` of the file: the kept bytes follow it
// (a write past the end leaves zeros between); after a failed one they are dropped.
void sizes_written(const std::string& path, const unsigned char* b, int at, int n, bool ok) {
  if (!kept.valid || kept.path != path) return;
  if (!ok) {
    kept.valid = false;
    return;
  }
  for (int i = 0; i < n && at + i < KIND_BYTES; ++i) kept.b[at + i] = b[i];
  kept.got = std::max<ssize_t>(kept.got, std::min(at + n, KIND_BYTES));
}

}  // namespace

void binsize_keep(bool on) {
  kept = KeptSizes{};
  kept.on = on;
}

int getbinsize(int k) {
  if (k < 0) return binsize_default(k);
  std::string path = working_lump("binsize.bin");
  unsigned char b[KIND_BYTES];
  ssize_t got = 0;
  if (k < BINSIZE_KINDS) {
    if (!read_sizes(path, b, got)) return binsize_default(k);
    return recorded_size(k, b + 2 * k, got - 2 * k);
  }
  int fd = plat_open_read(path);
  if (fd < 0) return binsize_default(k);
  int size = recorded_size(k, b, ::pread(fd, b, 2, 2 * static_cast<off_t>(k)));
  ::close(fd);
  return size;
}

void binsize_record_all() {
  std::string path = working_lump("binsize.bin");
  unsigned char b[KIND_BYTES] = {};
  ssize_t got = 0;
  bool opened = read_sizes(path, b, got);
  for (int k = 0; k < BINSIZE_KINDS; ++k) {
    int size = opened ? recorded_size(k, b + 2 * k, got - 2 * k) : binsize_default(k);
    b[2 * k] = static_cast<unsigned char>(size & 0xFF);
    b[2 * k + 1] = static_cast<unsigned char>((size >> 8) & 0xFF);
  }
  attack_cache_clear();  // attack records are read at the recorded size
  int fd = plat_open_write_nofollow(path, false);
  if (fd < 0) return;
  bool ok = ::pwrite(fd, b, sizeof b, 0) == static_cast<ssize_t>(sizeof b);
  if (!ok) debug("binsize_record_all: could not write binsize.bin");
  ::close(fd);
  sizes_written(path, b, 0, KIND_BYTES, ok);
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
  std::string path = working_lump("binsize.bin");
  int fd = plat_open_write_nofollow(path, false);
  if (fd < 0) return;
  unsigned char b[2] = {static_cast<unsigned char>(size & 0xFF), static_cast<unsigned char>((size >> 8) & 0xFF)};
  bool ok = ::pwrite(fd, b, 2, 2 * static_cast<off_t>(k)) == 2;
  if (!ok) debug("setbinsize: could not write binsize.bin");
  ::close(fd);
  sizes_written(path, b, 2 * std::min(k, BINSIZE_KINDS), k < BINSIZE_KINDS ? 2 : 0, ok);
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
