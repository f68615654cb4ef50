#include "data/map_file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

#include "data/debug_log.h"
#include "platform/platform.h"

namespace {

using FilePtr = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

FilePtr open_read(const std::string& path) { return FilePtr(std::fopen(path.c_str(), "rb"), std::fclose); }

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

bool write_all(int fd, int64_t offset, const uint8_t* data, size_t n) {
  while (n > 0) {
    ssize_t w = ::pwrite(fd, data, n, offset);
    if (w <= 0) return false;
    data += w;
    n -= static_cast<size_t>(w);
    offset += w;
  }
  return true;
}

}  // namespace

bool map_file_read(const std::string& path, std::vector<uint8_t>& out) {
  out.clear();
  if (path.empty() || plat_is_dir(path)) return false;
  FilePtr f = open_read(path);
  if (!f) return false;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f.get())) > 0) out.insert(out.end(), buf, buf + n);
  return true;
}

bool map_file_read_at(const std::string& path, int64_t offset, size_t count, std::vector<uint8_t>& out) {
  out.assign(count, 0);
  if (path.empty() || offset < 0 || plat_is_dir(path)) return false;
  FilePtr f = open_read(path);
  if (!f) return false;
  if (std::fseek(f.get(), static_cast<long>(offset), SEEK_SET) != 0) return true;
  size_t got = std::fread(out.data(), 1, count, f.get());
  (void)got;  // a short read leaves zeros
  return true;
}

bool map_file_rewrite(const std::string& path, size_t header_bytes, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> head;
  map_file_read_at(path, 0, header_bytes, head);
  Fd out{plat_open_write_nofollow(path, true)};
  if (out.fd < 0) {
    debug("map_file_rewrite: could not write " + path);
    return false;
  }
  if (!write_all(out.fd, 0, head.data(), head.size()) ||
      !write_all(out.fd, static_cast<int64_t>(head.size()), body.data(), body.size())) {
    debug("map_file_rewrite: write failed on " + path);
    return false;
  }
  return true;
}

bool map_file_write_at(const std::string& path, int64_t offset, const std::vector<uint8_t>& bytes) {
  Fd out{offset < 0 ? -1 : plat_open_write_nofollow(path, false)};
  if (out.fd < 0 || !write_all(out.fd, offset, bytes.data(), bytes.size())) {
    debug("map_file_write_at: could not write " + path);
    return false;
  }
  return true;
}

int map_word(const std::vector<uint8_t>& bytes, int64_t offset) {
  if (offset < 0 || offset + 1 >= static_cast<int64_t>(bytes.size())) {
    // A lone last byte still counts as the low byte of a word.
    if (offset >= 0 && offset < static_cast<int64_t>(bytes.size())) return bytes[offset];
    return 0;
  }
  return static_cast<int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void put_map_word(std::vector<uint8_t>& bytes, int v) {
  bytes.push_back(static_cast<uint8_t>(v & 0xFF));
  bytes.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
