/*
 * Reads a lumped archive through one buffer and checks its lump heads. The current offset is
 * buf_pos_ plus head_, and once head_ reaches tail_ the next read refills the buffer at an
 * explicit file offset, leaving the descriptor's own position unused. A walk alternates
 * read_lump_head with copying, reading or skipping exactly the size it returned, since the next
 * head starts right after the data.
 */
#include "data/lump_reader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/debug_log.h"
#include "data/util.h"
#include "platform/platform.h"

ArchiveReader::~ArchiveReader() { close(); }

bool ArchiveReader::open(const std::string& path) {
  close();
  fd_ = plat_open_read(path);  // a FIFO as the archive would block every read
  if (fd_ < 0) return false;
  struct stat st;
  if (fstat(fd_, &st) != 0) {
    close();
    return false;
  }
  size_ = st.st_size;
  buf_pos_ = 0;
  head_ = tail_ = 0;
  // Cleared here but not in close, so failed() still answers after the archive is closed.
  failed_ = false;
  jumped_ = false;
  posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
  return true;
}

void ArchiveReader::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  size_ = 0;
  buf_pos_ = 0;
  head_ = tail_ = 0;
}

bool ArchiveReader::refill() {
  if (fd_ < 0 || failed_) return false;
  if (buf_.empty()) buf_.resize(block_size_);
  // Steps over the whole old buffer, so refill may be called only once head_ has reached tail_;
  // unread bytes would be lost otherwise.
  buf_pos_ += static_cast<int64_t>(tail_);
  head_ = tail_ = 0;
  // After a jump past the buffer the next bytes are most likely a lump head:
  // one page holds it, and the rest of a large block would be skipped again.
  const size_t want = jumped_ ? std::min(buf_.size(), JUMP_READ) : buf_.size();
  jumped_ = false;
  for (;;) {
    ssize_t n = ::pread(fd_, buf_.data(), want, buf_pos_);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failed_ = true;
      return false;
    }
    tail_ = static_cast<size_t>(n);
    // Zero bytes means end of file: the result is false but failed_ stays unset, which lets
    // callers tell it from a read error.
    return n > 0;
  }
}

int ArchiveReader::getbyte() {
  if (head_ >= tail_ && !refill()) return -1;
  return buf_[head_++];
}

bool ArchiveReader::seek(int64_t offset) {
  if (offset < 0 || offset > size_) return false;
  // The upper bound is inclusive. With buf_pos_ 0 and tail_ 100, a seek to 100 just empties the
  // buffer and the next refill takes a full block, while 101 counts as a jump.
  if (offset >= buf_pos_ && offset <= buf_pos_ + static_cast<int64_t>(tail_)) {
    head_ = static_cast<size_t>(offset - buf_pos_);
  } else {
    buf_pos_ = offset;
    head_ = tail_ = 0;
    jumped_ = true;
  }
  return true;
}

bool ArchiveReader::skip(int64_t n) {
  // Comparing n with the bytes left, instead of adding it to pos() first, keeps a huge n from
  // overflowing.
  if (n < 0 || n > size_ - pos()) return false;
  return seek(pos() + n);
}

bool lump_write_all(int fd, const void* data, size_t n) { return plat_write_all(fd, data, n); }

bool ArchiveReader::copy_to(int out_fd, int64_t n, bool& write_failed) {
  write_failed = false;
  while (n > 0) {
    if (head_ >= tail_ && !refill()) return false;
    size_t chunk = tail_ - head_;
    // Bytes beyond n stay in the buffer for the next read, usually the following lump head.
    if (static_cast<int64_t>(chunk) > n) chunk = static_cast<size_t>(n);
    if (!lump_write_all(out_fd, buf_.data() + head_, chunk)) {
      write_failed = true;
      return false;
    }
    head_ += chunk;
    n -= static_cast<int64_t>(chunk);
  }
  return true;
}

// After a false return, dst may be partly filled and the position has moved past those bytes.
bool ArchiveReader::read_into(uint8_t* dst, int64_t n) {
  while (n > 0) {
    if (head_ >= tail_ && !refill()) return false;
    size_t chunk = tail_ - head_;
    if (static_cast<int64_t>(chunk) > n) chunk = static_cast<size_t>(n);
    std::memcpy(dst, buf_.data() + head_, chunk);
    dst += chunk;
    head_ += chunk;
    n -= static_cast<int64_t>(chunk);
  }
  return true;
}

bool lump_name_allowed(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Upper-case letters fail this test, so read_lump_head lowers the name before asking.
  return keepchars(name, "abcdefghijklmnopqrstuvwxyz0123456789_-.") == name;
}

static std::string lower_ascii(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

LumpHeadResult read_lump_head(ArchiveReader& r, const std::string& archive, std::string& name, int64_t& size) {
  name.clear();
  size = 0;
  if (r.at_end()) return LUMP_HEAD_END;
  int c = r.getbyte();
  // A byte read as the last one of the file never starts or extends a name.
  if (c < 0 || r.at_end()) return LUMP_HEAD_END;
  // A zero byte ends the name and is consumed. The cap of 64 lies above LUMP_NAME_MAX, so an
  // overlong name is still noticed without reading on through the file.
  while (!r.at_end() && c > 0 && name.size() < 64) {
    name.push_back(static_cast<char>(c));
    c = r.getbyte();
  }
  if (name.size() > LUMP_NAME_MAX) {
    debug("corrupt lump file " + archive + " : lump name too long");
    return LUMP_HEAD_CORRUPT;
  }
  name = lower_ascii(name);
  if (!lump_name_allowed(name)) {
    debug("corrupt lump file " + archive + " : unallowable lump name '" + name + "'");
    return LUMP_HEAD_CORRUPT;
  }
  // A name that ends with the file, or a size cut short, ends the walk quietly.
  uint8_t b[4];
  if (r.at_end() || r.size() - r.pos() < 4 || !r.read_into(b, 4)) return LUMP_HEAD_END;
  // Bytes 1, 0, 2, 0 give 1 * 65536 + 2 = 65538.
  uint32_t s = lump_size_from_bytes(b);
  int64_t left = r.size() - r.pos();
  if ((s & 0x80000000u) || static_cast<int64_t>(s) > r.size()) {
    debug(archive + ": corrupt lump size " + std::to_string(static_cast<int32_t>(s)) + " exceeds source size " +
          std::to_string(r.size()));
    return LUMP_HEAD_CORRUPT;
  }
  // A size can fit the file but not the rest of it: in a 1000-byte archive with 200 bytes left,
  // 500 passes the first check and stops here.
  if (static_cast<int64_t>(s) > left) {
    debug(archive + ": corrupt lump size " + std::to_string(s) + " runs past the end of the source (" +
          std::to_string(left) + " bytes left)");
    return LUMP_HEAD_CORRUPT;
  }
  size = s;
  return LUMP_HEAD_OK;
}
