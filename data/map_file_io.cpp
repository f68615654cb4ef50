/*
 * Moves map files between disk and byte vectors, whole or in part, and packs the 16-bit words
 * inside them. Callers' offsets count from 0 while the file handle's seek counts from 1, so each
 * seek adds one. The header rewrite fetches the old header through the partial read before it
 * opens the file for writing. Whole-file replacement goes through a second file, so the old
 * content stays in place until the new one is complete.
 */
#include "data/map_file_io.h"

#include <unistd.h>

#include "data/debug_log.h"
#include "data/file_prims.h"
#include "platform/platform.h"

bool map_file_read(const std::string& path, std::vector<uint8_t>& out) {
  out.clear();
  FileHandle f(path, FILE_READ);
  if (!f.is_open()) return false;
  out.resize(static_cast<size_t>(f.length()));
  f.read_fill(out.data(), out.size());
  return true;
}

bool map_file_read_at(const std::string& path, int64_t offset, size_t count, std::vector<uint8_t>& out) {
  // Filled before the open, so a file that cannot be opened still leaves count zero bytes;
  // map_file_rewrite then writes a header of zeros.
  out.assign(count, 0);
  FileHandle f(path, FILE_READ);
  if (!f.is_open() || offset < 0) return false;
  if (f.seek(offset + 1)) f.read_fill(out.data(), count);
  return true;
}

bool map_file_rewrite(const std::string& path, size_t header_bytes, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> head;
  map_file_read_at(path, 0, header_bytes, head);
  FileHandle f(path, FILE_WRITE);
  if (!f.is_open() || !f.write(head.data(), head.size()) || !f.write(body.data(), body.size())) {
    debug("map_file_rewrite: could not write " + path);
    return false;
  }
  return true;
}

bool file_replace_whole(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string fresh = path + ".new";
  int fd = plat_open_write_nofollow(fresh, true);
  // The bytes are forced to disk before the replacement, so path does not come to name content
  // that is still unwritten.
  bool written = fd >= 0 && plat_write_all(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  // A full disk may only show when the file is closed.
  if (fd >= 0 && ::close(fd) != 0) written = false;
  if (written && plat_replace_file(fresh, path)) return true;
  if (fd >= 0) plat_remove_file(fresh);
  debug("file_replace_whole: could not write " + path);
  return false;
}

bool map_file_write_at(const std::string& path, int64_t offset, const std::vector<uint8_t>& bytes) {
  FileHandle f;
  if (offset < 0 || f.open(path, FILE_READWRITE) != FILE_OK || !f.seek(offset + 1) ||
      !f.write(bytes.data(), bytes.size())) {
    debug("map_file_write_at: could not write " + path);
    return false;
  }
  return true;
}

int map_word(const std::vector<uint8_t>& bytes, int64_t offset) {
  const int64_t n = static_cast<int64_t>(bytes.size());
  if (offset < 0 || offset >= n) return 0;
  if (offset + 1 == n) return bytes[offset];  // a lone last byte is a word's low byte
  // The high byte carries the sign: FE FF gives -2, and put_map_word turns -2 into FE FF again.
  return static_cast<int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void put_map_word(std::vector<uint8_t>& bytes, int v) {
  bytes.push_back(static_cast<uint8_t>(v & 0xFF));
  bytes.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
