#include "package/lump_records.h"

#include <algorithm>
#include <unistd.h>

#include "data/debug_log.h"
#include "platform/platform.h"

int LumpRecord::word(int w) const {
  size_t b = 2 * static_cast<size_t>(w);
  if (w < 0 || b + 1 >= bytes.size()) return 0;
  return static_cast<int16_t>(bytes[b] | (bytes[b + 1] << 8));
}

void LumpRecord::set_word(int w, int value) {
  size_t b = 2 * static_cast<size_t>(w);
  if (w < 0 || b + 1 >= bytes.size()) return;
  bytes[b] = static_cast<uint8_t>(value & 0xFF);
  bytes[b + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

bool LumpRecord::bit(int start_word, int b) const { return (word(start_word + b / 16) >> (b % 16)) & 1; }

void LumpRecord::set_bit(int start_word, int b, bool on) {
  int w = start_word + b / 16;
  int v = word(w) & 0xFFFF;
  v = on ? v | (1 << (b % 16)) : v & ~(1 << (b % 16));
  set_word(w, v);
}

int lump_record_count(const std::string& file, int record_bytes) {
  if (record_bytes < 1) return 0;
  long long size = plat_file_size(file);
  return size > 0 ? static_cast<int>(size / record_bytes) : 0;
}

int edit_lump_records(const std::string& file, int record_bytes, int last,
                      const std::function<void(int r, LumpRecord& rec)>& edit) {
  int count = std::min(lump_record_count(file, record_bytes), last + 1);
  if (count <= 0) return 0;
  int fd = plat_open_write_nofollow(file, false, true);
  if (fd < 0) {
    debug("edit_lump_records: cannot open " + file);
    return 0;
  }
  LumpRecord rec;
  std::vector<uint8_t> before(record_bytes);
  for (int r = 0; r < count; ++r) {
    off_t at = static_cast<off_t>(r) * record_bytes;
    if (::pread(fd, before.data(), before.size(), at) != static_cast<ssize_t>(before.size())) break;
    rec.bytes = before;
    edit(r, rec);
    if (rec.bytes != before && ::pwrite(fd, rec.bytes.data(), rec.bytes.size(), at) != static_cast<ssize_t>(rec.bytes.size())) {
      debug("edit_lump_records: cannot write " + file);
      break;
    }
  }
  ::close(fd);
  return count;
}

// Lumps the upgrade reads whole are small; a bigger file is damage.
static constexpr size_t LUMP_READ_MAX = size_t{64} << 20;

std::vector<uint8_t> lump_file_bytes(const std::string& file) {
  std::string text;
  if (!plat_read_file(file, text, LUMP_READ_MAX)) return {};
  return std::vector<uint8_t>(text.begin(), text.end());
}

bool write_lump_file(const std::string& file, const std::vector<uint8_t>& bytes) {
  int fd = plat_open_write_nofollow(file, true);
  bool ok = fd >= 0 && plat_write_all(fd, bytes.data(), bytes.size());
  if (fd >= 0) ::close(fd);
  if (!ok) debug("write_lump_file: cannot write " + file);
  return ok;
}
