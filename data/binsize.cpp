#include "data/binsize.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "data/bitset.h"
#include "data/debug_log.h"
#include "data/file_prims.h"
#include "data/game_paths.h"
#include "data/records.h"
#include "platform/platform.h"

static const int current_sizes[BINSIZE_KINDS] = {162, 84, 32, 34, 64, 48, 64, 126, 412};
static const int default_sizes[BINSIZE_KINDS] = {0, 64, 0, 0, 40, 0, 0, 0, 400};

static std::string working_file(const char* name) { return plat_path_join(working_folder, name); }

int curbinsize(int k) { return k >= 0 && k < BINSIZE_KINDS ? current_sizes[k] : 0; }

int binsize_default(int k) { return k >= 0 && k < BINSIZE_KINDS ? default_sizes[k] : 0; }

int getbinsize(int k) {
  if (k < 0) return binsize_default(k);
  int fd = ::open(working_file("binsize.bin").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return binsize_default(k);
  unsigned char b[2];
  int size = binsize_default(k);
  if (::pread(fd, b, 2, 2 * static_cast<off_t>(k)) == 2) {
    int recorded = static_cast<int16_t>(b[0] | (b[1] << 8));
    // Readers divide by and seek with this size: a non-positive one is damage.
    if (recorded > 0) size = recorded;
  }
  ::close(fd);
  return size;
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
  int fd = ::open(working_file("binsize.bin").c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return;
  unsigned char b[2] = {static_cast<unsigned char>(size & 0xFF), static_cast<unsigned char>((size >> 8) & 0xFF)};
  if (::pwrite(fd, b, 2, 2 * static_cast<off_t>(k)) != 2) debug("setbinsize: could not write binsize.bin");
  ::close(fd);
}

int getfixbit(int n) {
  std::string path = working_file("fixbits.bin");
  if (!file_exists(path)) return 0;
  int bits[2] = {0, 0};
  record_buffer_setup(bits, 2, -1);
  record_buffer_load(path, 0, 0);
  return readbit(bits, 0, n);
}

void setfixbit(int n, int v) {
  std::string path = working_file("fixbits.bin");
  int bits[2] = {0, 0};
  record_buffer_setup(bits, 2, -1);
  if (file_exists(path)) record_buffer_load(path, 0, 0);
  setbit(bits, 0, n, v);
  record_buffer_store(path, 0, 0);
}

void fill_int_array(std::span<int> array, int last, int value) {
  if (last < -1) return;
  size_t end = last == -1 ? array.size() : std::min(array.size(), static_cast<size_t>(last) + 1);
  for (size_t i = 0; i < end; ++i) array[i] = value;
}
