// Inside the lumps and temporary-folder modules only: a buffered reader over a lumped archive and the
// walk over its lump heads, shared by unlumping, the match test and the index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads an archive through one large buffer: names are taken byte by byte from
// memory, lump data goes straight from the buffer to the target file, and data
// that is not wanted is skipped by moving the file position.
class ArchiveReader {
 public:
  ~ArchiveReader();
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;

  // The reader's block size; heads-only walks that skip the data take small
  // blocks, copies take large ones. Set it before the first read.
  explicit ArchiveReader(size_t block_size = 1 << 20) : block_size_(block_size) {}
  bool open(const std::string& path);  // false when it cannot be opened
  int fd() const { return fd_; }
  void close();
  bool is_open() const { return fd_ >= 0; }
  int64_t size() const { return size_; }
  int64_t pos() const { return buf_pos_ + static_cast<int64_t>(head_); }  // counted from 0
  bool at_end() const { return pos() >= size_; }
  bool failed() const { return failed_; }  // a read error happened

  int getbyte();                      // -1 at the end (or on a read error)
  bool skip(int64_t n);               // false when it would pass the end
  bool seek(int64_t offset);          // to an absolute offset within the file
  // Copies n bytes to an open descriptor; false when reading or writing fails
  // (write_failed tells which).
  bool copy_to(int out_fd, int64_t n, bool& write_failed);
  // Reads n bytes into memory; false on a short read.
  bool read_into(uint8_t* dst, int64_t n);

 private:
  bool refill();

  int fd_ = -1;
  int64_t size_ = 0;
  int64_t buf_pos_ = 0;  // file offset of buf_[0]
  size_t head_ = 0;      // next unread byte in buf_
  size_t tail_ = 0;      // bytes valid in buf_
  bool failed_ = false;
  bool jumped_ = false;  // the last seek left the buffer
  static constexpr size_t JUMP_READ = 4096;
  size_t block_size_;
  std::vector<uint8_t> buf_;
};

// Writes all n bytes to a descriptor (retrying short writes); false on failure.
bool lump_write_all(int fd, const void* data, size_t n);

// The lump-name rules of the format.
constexpr int LUMP_NAME_MAX = 50;
// Lower-case letters, digits, "_", "-" and "."; never "", "." or "..", which
// would name the target folder or its parent.
bool lump_name_allowed(const std::string& lower_name);

enum LumpHeadResult {
  LUMP_HEAD_OK,       // name and size read; the data follows
  LUMP_HEAD_END,      // the archive ended (also quietly inside a name or size)
  LUMP_HEAD_CORRUPT,  // one line was logged; the walk stops
};

// Reads the next lump head: name (lower-cased) and data size, with the checks
// and messages of unlumping. `archive` is the name used in the messages.
LumpHeadResult read_lump_head(ArchiveReader& r, const std::string& archive, std::string& name, int64_t& size);

// The four size bytes: high 16-bit half first, each half low byte first.
inline uint32_t lump_size_from_bytes(const uint8_t b[4]) {
  return (static_cast<uint32_t>(b[0]) << 16) | (static_cast<uint32_t>(b[1]) << 24) | static_cast<uint32_t>(b[2]) |
         (static_cast<uint32_t>(b[3]) << 8);
}
inline void lump_size_to_bytes(uint32_t s, uint8_t b[4]) {
  b[0] = static_cast<uint8_t>(s >> 16);
  b[1] = static_cast<uint8_t>(s >> 24);
  b[2] = static_cast<uint8_t>(s);
  b[3] = static_cast<uint8_t>(s >> 8);
}
