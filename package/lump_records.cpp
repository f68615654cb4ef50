/*
 * Gives the upgrade byte-level access to lump files: records edited in place, and files read,
 * written, extended, compared or copied whole. edit_lump_records loads one record at a time into a
 * LumpRecord, hands it to the caller's function and writes it back if its bytes differ. Failures
 * come back as an empty vector, zero or false, and opened descriptors are closed on those paths
 * too.
 */
#include "package/lump_records.h"

#include <algorithm>
#include <unistd.h>

#include "data/binsize.h"
#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "platform/platform.h"

void LumpRecord::set_byte(int b, int value) {
  if (b >= 0 && static_cast<size_t>(b) < bytes.size()) bytes[b] = static_cast<uint8_t>(value);
}

// Joins two bytes, low byte first, and extends the sign: EC FF is 0xFFEC and reads as -20. Both
// bytes must lie in the record, so a lone last byte is no word.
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

// b may exceed 15 and then moves on to later words: bit 20 from word 20 is bit 4 of word 21. The
// mask removes the sign extension before the bit is changed.
void LumpRecord::set_bit(int start_word, int b, bool on) {
  int w = start_word + b / 16;
  int v = word(w) & 0xFFFF;
  v = on ? v | (1 << (b % 16)) : v & ~(1 << (b % 16));
  set_word(w, v);
}

int lump_record_count(const std::string& file, int record_bytes) {
  if (record_bytes < 1) return 0;
  long long size = plat_file_size(file);
  // The division drops an incomplete record at the end: 250 bytes at 80 each give 3.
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
    // The cast comes before the product so that the offset is computed as off_t and not as int.
    off_t at = static_cast<off_t>(r) * record_bytes;
    if (::pread(fd, before.data(), before.size(), at) != static_cast<ssize_t>(before.size())) break;
    rec.bytes = before;
    // The function must keep the length of rec.bytes: the whole vector is written at this offset,
    // and a longer one would run into the next record.
    edit(r, rec);
    if (rec.bytes != before && ::pwrite(fd, rec.bytes.data(), rec.bytes.size(), at) != static_cast<ssize_t>(rec.bytes.size())) {
      debug("edit_lump_records: cannot write " + file);
      break;
    }
  }
  ::close(fd);
  return count;
}

int last_map_in_package() {
  // A missing ".map" lump gives 0 - 1 = -1, so loops from 0 to this value do nothing.
  return std::min(gen[GEN_LAST_MAP], lump_record_count(game_lump(".map"), getbinsize(BINSIZE_MAP)) - 1);
}

// Lumps the upgrade reads whole are small; a bigger file is damage.
static constexpr size_t LUMP_READ_MAX = size_t{64} << 20;

std::vector<uint8_t> lump_file_bytes(const std::string& file) {
  std::string text;
  // A caller cannot tell an unreadable file from an empty one.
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

bool append_zero_bytes(const std::string& file, long long n) {
  int fd = plat_open_write_nofollow(file, false);
  bool ok = fd >= 0 && ::lseek(fd, 0, SEEK_END) >= 0;
  // Zeros go out in blocks of at most 64 KiB: 100000 bytes are written as 65536 and then 34464.
  std::vector<uint8_t> zeros(static_cast<size_t>(std::min<long long>(n, 1 << 16)), 0);
  for (long long left = n; ok && left > 0; left -= static_cast<long long>(zeros.size()))
    ok = plat_write_all(fd, zeros.data(), static_cast<size_t>(std::min<long long>(left, zeros.size())));
  if (fd >= 0) ::close(fd);
  if (!ok) debug("append_zero_bytes: cannot write " + file);
  return ok;
}

bool same_file_bytes(const std::string& a, const std::string& b) {
  long long size = plat_file_size(a);
  if (size < 0 || size != plat_file_size(b)) return false;
  int fa = plat_open_read(a, false), fb = plat_open_read(b, false);
  bool same = fa >= 0 && fb >= 0;
  // Buffers of their own: the upgrade compares every file of a package.
  static thread_local uint8_t ba[1 << 16], bb[1 << 16];
  while (same) {
    // A failed read or two reads of unequal length count as a difference.
    ssize_t na = ::read(fa, ba, sizeof ba), nb = ::read(fb, bb, sizeof bb);
    if (na < 0 || na != nb) same = false;
    else if (na == 0) break;
    else same = std::equal(ba, ba + na, bb);
  }
  if (fa >= 0) ::close(fa);
  if (fb >= 0) ::close(fb);
  return same;
}

bool copy_lump_file(const std::string& from, const std::string& to, bool sync) {
  int in = plat_open_read(from, false);
  if (in < 0) return false;
  int out = plat_open_write_nofollow(to, true);
  bool ok = out >= 0 && plat_copy_fd(in, out);
  // The sync needs the descriptor still open. A failed copy is reported, but nothing here removes
  // what was already written.
  if (ok && sync) ok = ::fsync(out) == 0;
  ::close(in);
  if (out >= 0) ::close(out);
  return ok;
}
