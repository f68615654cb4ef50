/*
 * Reads and writes open files through a buffer in each handle, which lets the word, byte and text
 * helpers work a few bytes at a time. At most one handle, dirty_handle, has unwritten bytes; going
 * to the disk through any handle, or buffering on another one, sends them out first. A write that
 * lands raises file_generation, which makes earlier buffers stale whichever file they belong to.
 * The helpers seek or stay at the current position, then call read_fill or put, so consecutive
 * calls walk through a record.
 */
#include "data/file_prims.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

#include "data/debug_log.h"
#include "platform/platform.h"

namespace {

// The one handle holding bytes not yet written, or nullptr. Another handle's
// write sends them first, so the file always gets the writes in their order.
FileHandle* dirty_handle = nullptr;
// Reads this long gain nothing from the buffer.
constexpr size_t DIRECT_READ_BYTES = 256;
// Counts writes that reached a file; a buffer filled before the last one may be stale.
uint64_t file_generation = 1;

}  // namespace

void file_flush_all() {
  if (!dirty_handle) return;
  dirty_handle->flush_own();
  dirty_handle = nullptr;
  // This outdates the flushed handle's own buffer too, so its next small read fills again and its
  // next put starts a new range.
  ++file_generation;
}

// The default member values make this a closed handle first, so the close() inside the assignment
// finds nothing to flush or release.
FileHandle::FileHandle(FileHandle&& other) noexcept { *this = std::move(other); }

FileHandle& FileHandle::operator=(FileHandle&& other) noexcept {
  if (this != &other) {
    close();
    // The table holds the other's address: its bytes go out first.
    if (other.dirty_from_ != other.dirty_to_) file_flush_all();
    fd_ = other.fd_;
    offset_ = other.offset_;
    result_ = other.result_;
    mode_ = other.mode_;
    buffer_ = std::move(other.buffer_);
    buffer_start_ = other.buffer_start_;
    buffered_ = other.buffered_;
    buffer_generation_ = other.buffer_generation_;
    // Ownership of the descriptor has moved; without this the other handle's destructor would
    // close it under the new owner.
    other.fd_ = -1;
    other.drop_buffer();
  }
  return *this;
}

// Failures a player can cause by naming a missing or forbidden file are code 2;
// the rest keep the system's own number (never 0 or 2).
static int open_failure_code(int err) {
  switch (err) {
    case ENOENT: case EACCES: case EPERM: case EISDIR: case ENOTDIR:
    case ELOOP: case ENAMETOOLONG: case EROFS: case ETXTBSY: case ENXIO:
      return FILE_CANNOT_OPEN;
    default:
      // A failure must not look like FILE_OK or like a missing file, so 0 and 2 become 1 here.
      return err == 0 || err == FILE_CANNOT_OPEN ? 1 : err;
  }
}

int FileHandle::open(const std::string& path, FileMode mode) {
  // Closing comes first, so a failed open leaves the handle closed rather than still on the
  // previous file.
  close();
  if (path.empty()) {
    result_ = FILE_CANNOT_OPEN;
    return result_;
  }
  // Only regular files, never waiting on a FIFO; writes never go through a link
  // that a package folder could carry.
  int fd = mode == FILE_READ ? plat_open_read(path)
                             : plat_open_write_nofollow(path, mode == FILE_WRITE, mode == FILE_READWRITE);
  if (fd < 0) {
    result_ = open_failure_code(errno);
    return result_;
  }
  fd_ = fd;
  offset_ = 0;
  mode_ = mode;
  result_ = FILE_OK;
  return result_;
}

void FileHandle::close() {
  if (fd_ >= 0) {
    // The flush needs fd_ still open, and it clears dirty_handle, which would otherwise point at a
    // closed or destroyed handle.
    if (dirty_from_ != dirty_to_) file_flush_all();
    ::close(fd_);
  }
  fd_ = -1;
  offset_ = 0;
  drop_buffer();
}

void FileHandle::drop_buffer() {
  buffered_ = 0;
  dirty_from_ = dirty_to_ = 0;
  // Generation 0 never matches file_generation, which starts at 1, so the kept allocation is not
  // taken for file content.
  buffer_generation_ = 0;
}

int64_t FileHandle::length() const {
  struct stat st;
  if (fd_ < 0) return 0;
  // fstat sees only what has reached the file, so collected bytes that lengthen it must go out
  // first.
  file_flush_all();
  if (fstat(fd_, &st) != 0) return 0;
  return st.st_size;
}

bool FileHandle::seek(int64_t position) {
  if (fd_ < 0 || position < 1) return false;
  // Position 1 is offset 0. The buffer stays as it is, because it records its own start and is
  // checked against the offset at the next access.
  offset_ = position - 1;
  return true;
}

// Whole system reads and writes at a file offset, retried when interrupted.
static size_t pread_all(int fd, char* out, size_t n, int64_t at) {
  size_t done = 0;
  while (done < n) {
    ssize_t got = pread(fd, out + done, n - done, at + static_cast<int64_t>(done));
    if (got < 0 && errno == EINTR) continue;
    // End of file or an error ends the loop with a short count, which callers compare with n.
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

static size_t pwrite_all(int fd, const char* in, size_t n, int64_t at) {
  size_t done = 0;
  while (done < n) {
    ssize_t put = pwrite(fd, in + done, n - done, at + static_cast<int64_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) break;
    done += static_cast<size_t>(put);
  }
  return done;
}

bool FileHandle::flush_own() {
  if (dirty_from_ == dirty_to_) return true;
  size_t n = dirty_to_ - dirty_from_;
  // Only the changed range is written: with buffer_start_ 100 and dirty bytes 4 to 8, four bytes
  // go to file offset 104.
  bool ok = pwrite_all(fd_, reinterpret_cast<const char*>(buffer_.get()) + dirty_from_, n,
                       buffer_start_ + static_cast<int64_t>(dirty_from_)) == n;
  dirty_from_ = dirty_to_ = 0;
  return ok;
}

// Another handle's unwritten bytes may be newer than this buffer.
bool FileHandle::buffer_holds(int64_t at) const {
  // With buffer_start_ 100 and buffered_ 50, offsets 100 to 149 are held and 150 is not.
  return buffer_generation_ == file_generation && at >= buffer_start_ &&
         at < buffer_start_ + static_cast<int64_t>(buffered_) &&
         (!dirty_handle || dirty_handle == this);
}

bool FileHandle::fill(int64_t at) {
  file_flush_all();
  if (!buffer_) buffer_ = std::make_unique<uint8_t[]>(BUFFER_BYTES);
  buffer_start_ = at;
  buffered_ = pread_all(fd_, reinterpret_cast<char*>(buffer_.get()), BUFFER_BYTES, at);
  // Taken after the flush above, which may have raised the counter; an earlier value would make
  // this fresh buffer look stale.
  buffer_generation_ = file_generation;
  return buffered_ > 0;
}

size_t FileHandle::read(void* buffer, size_t n) {
  // A file opened for writing alone gives nothing, as the system would.
  if (fd_ < 0 || mode_ == FILE_WRITE) return 0;
  size_t done = 0;
  char* out = static_cast<char*>(buffer);
  while (done < n) {
    int64_t at = offset_ + static_cast<int64_t>(done);
    if (buffer_holds(at)) {
      // Takes what the buffer still has. A word whose first byte is the last one buffered gets one
      // byte here and the other after the next fill.
      size_t k = std::min(n - done, static_cast<size_t>(buffer_start_ + static_cast<int64_t>(buffered_) - at));
      std::memcpy(out + done, buffer_.get() + (at - buffer_start_), k);
      done += k;
      continue;
    }
    // A whole record is one system read either way: it goes straight to the caller.
    if (n - done >= DIRECT_READ_BYTES) {
      file_flush_all();
      done += pread_all(fd_, out + done, n - done, at);
      // pread_all has already retried until the request was met or the file gave no more, so
      // another round could add nothing.
      break;
    }
    if (!fill(at)) break;
  }
  offset_ += static_cast<int64_t>(done);
  return done;
}

void FileHandle::read_fill(void* buffer, size_t n) {
  size_t got = read(buffer, n);
  if (got < n) std::memset(static_cast<char*>(buffer) + got, 0, n - got);
  // The position also passes the missing bytes, so later fields keep their places: with n 10 and 4
  // bytes read, 6 zeros are given and the position moves by 10. A closed handle gives zeros and
  // stays put.
  if (fd_ >= 0) offset_ += static_cast<int64_t>(n - got);
}

bool FileHandle::write(const void* buffer, size_t n) {
  if (fd_ < 0) return false;
  file_flush_all();  // bytes put earlier land first
  size_t done = pwrite_all(fd_, static_cast<const char*>(buffer), n, offset_);
  // Even a partial write changes the file, so it outdates buffers as a full one does, this
  // handle's included.
  if (done > 0) ++file_generation;
  offset_ += static_cast<int64_t>(done);
  return done == n;
}

void FileHandle::put(const void* buffer, size_t n) {
  // A file opened for reading alone takes nothing, as the system would.
  if (fd_ < 0 || mode_ == FILE_READ || n == 0) return;
  if (n >= BUFFER_BYTES) {
    write(buffer, n);
    return;
  }
  // Keeps the rule of a single dirty handle, so writes reach the disk in the order they were made.
  if (dirty_handle != this) file_flush_all();
  int64_t at = offset_;
  // The new bytes must start inside or right at the end of the buffered ones, or the dirty range
  // would cover a gap of unset bytes. With 4 bytes buffered from offset 10, a put at 14 extends
  // them, while one at 20 starts a new buffer.
  bool fits = buffer_ && buffer_generation_ == file_generation && at >= buffer_start_ &&
              at <= buffer_start_ + static_cast<int64_t>(buffered_) &&
              at + static_cast<int64_t>(n) <= buffer_start_ + static_cast<int64_t>(BUFFER_BYTES);
  if (!fits) {
    // The dirty range counts from the old buffer_start_, so it must be written before that start
    // changes.
    file_flush_all();
    if (!buffer_) buffer_ = std::make_unique<uint8_t[]>(BUFFER_BYTES);
    buffer_start_ = at;
    buffered_ = 0;
    buffer_generation_ = file_generation;
  }
  size_t from = static_cast<size_t>(at - buffer_start_), to = from + n;
  std::memcpy(buffer_.get() + from, buffer, n);
  buffered_ = std::max(buffered_, to);
  offset_ += static_cast<int64_t>(n);
  if (dirty_from_ != dirty_to_) {
    // One range covers both puts; buffered bytes between them already match the file and are
    // simply written again.
    dirty_from_ = std::min(dirty_from_, from);
    dirty_to_ = std::max(dirty_to_, to);
  } else {
    dirty_from_ = from;
    dirty_to_ = to;
    dirty_handle = this;
  }
}

int file_readable(const std::string& name) {
  FileHandle f;
  return file_readable(f, name);
}

int file_readable(FileHandle& f, const std::string& name) {
  int code = f.open(name, FILE_READ);
  if (code == FILE_OK) return -1;
  if (code != FILE_CANNOT_OPEN) debug("Error " + std::to_string(code) + " reading " + name);
  return 0;
}

int file_exists(const std::string& name) { return name.empty() ? 0 : file_readable(name); }

int file_writable(const std::string& name) {
  FileHandle f;
  return f.open(name, FILE_READWRITE) == FILE_OK ? -1 : 0;
}

int dir_writable(const std::string& folder) { return plat_folder_writable(folder) ? -1 : 0; }

int path_is_dir(const std::string& path) { return plat_is_dir(path) ? -1 : 0; }

int is_rooted_path(const std::string& path) { return plat_is_absolute(path) ? -1 : 0; }

int makedir(const std::string& path) { return plat_makedir(path); }

void list_files(const std::string& mask, int kind, const std::string& list_file) {
  // The names are gathered before the list file is opened, so a list file newly created here does
  // not list itself.
  std::vector<std::string> names = plat_list_matching(mask, kind);
  std::string text;
  for (const std::string& n : names) text += n + "\r\n";
  FileHandle out(list_file, FILE_WRITE);
  if (!out.is_open()) {
    debug("list_files: cannot write " + list_file);
    return;
  }
  out.write(text.data(), text.size());
}

int logical_drives(std::vector<std::string>& roots) {
  roots = plat_logical_drives();
  return static_cast<int>(roots.size());
}

std::string volume_label(const std::string& root) {
  return plat_drive_has_media(root) ? plat_volume_label(root) : "<not ready>";
}

int drive_has_media(const std::string& root) { return plat_drive_has_media(root) ? 1 : 0; }

int drive_is_removable(const std::string& root) { return plat_drive_is_removable(root) ? -1 : 0; }

// Applies the position rule; false when the primitive must do nothing.
static bool move_to(FileHandle& f, int64_t p) {
  if (!f.is_open()) return false;
  // Both values leave the position alone; other values below 1 go on to seek, which refuses them.
  if (p == -1 || p == 0) return true;
  return f.seek(p);
}

int readword(FileHandle& f, int64_t p) {
  if (!move_to(f, p)) return 0;
  uint8_t b[2];
  f.read_fill(b, 2);
  // The low byte comes first and the cast restores the sign: bytes 0xFE 0xFF make 65534, returned
  // as -2. A lone last byte 0x05 gives 5, as read_fill supplies a zero high byte.
  return static_cast<int16_t>(static_cast<uint16_t>(b[0] | (b[1] << 8)));
}

int readbyte(FileHandle& f, int64_t p) {
  if (!move_to(f, p)) return 0;
  uint8_t b = 0;
  f.read_fill(&b, 1);
  return b;
}

void writewordat(FileHandle& f, int64_t p, uint8_t low, uint8_t high) {
  if (!move_to(f, p)) return;
  uint8_t b[2] = {low, high};
  f.put(b, 2);
}

void writeword(FileHandle& f, int64_t p, int value) {
  // Higher bits are dropped: 65537 is stored as 1, and -2 as 0xFE 0xFF, which readword gives back
  // as -2.
  writewordat(f, p, static_cast<uint8_t>(value & 0xFF), static_cast<uint8_t>((value >> 8) & 0xFF));
}

void writebyte(FileHandle& f, int value, int64_t p) {
  if (!move_to(f, p)) return;
  uint8_t b = static_cast<uint8_t>(value & 0xFF);
  f.put(&b, 1);
}

int readwordfromfile(const std::string& name, int64_t p) {
  if (p < 1) return 0;
  FileHandle f(name, FILE_READ);
  return f.is_open() ? readword(f, p) : 0;
}

void writewordtofile(const std::string& name, int64_t p, int value) {
  // Checked before opening, since FILE_READWRITE would create a missing file even if no word were
  // then written.
  if (p < 1) return;
  FileHandle f(name, FILE_READWRITE);
  if (f.is_open()) writeword(f, p, value);
}

// Reads a length word and maxlen slots of slot_size bytes; the text is the low
// byte of each of the first min(length, maxlen) slots.
static std::string read_text_field(FileHandle& f, int maxlen, size_t slot_size) {
  int n = readword(f, -1);
  size_t slots = maxlen > 0 ? static_cast<size_t>(maxlen) : 0;
  std::vector<uint8_t> buf(slots * slot_size);
  // The whole field is read whatever the length word says, leaving the position just after it:
  // maxlen 16 with 2-byte slots takes 2 + 32 bytes.
  if (!buf.empty()) f.read_fill(buf.data(), buf.size());
  std::string text;
  // A zero or negative length gives empty text, and one above maxlen is cut to the slots present.
  size_t len = n > 0 ? std::min(static_cast<size_t>(n), slots) : 0;
  for (size_t i = 0; i < len; ++i) text += static_cast<char>(buf[i * slot_size]);
  return text;
}

static void write_text_field(FileHandle& f, int maxlen, const std::string& text, size_t slot_size) {
  size_t slots = maxlen > 0 ? static_cast<size_t>(maxlen) : 0;
  size_t len = std::min(slots, text.size());
  writeword(f, -1, static_cast<int>(len));
  // Starting from zeros clears the unused slots and the high byte of each 2-byte slot. With maxlen
  // 3, "Slime" is stored as length 3 and "Sli".
  std::vector<uint8_t> buf(slots * slot_size, 0);
  for (size_t i = 0; i < len; ++i) buf[i * slot_size] = static_cast<uint8_t>(text[i]);
  if (!buf.empty()) f.put(buf.data(), buf.size());
}

std::string readwordstring(FileHandle& f, int maxlen) { return read_text_field(f, maxlen, 2); }
void writewordstring(FileHandle& f, int maxlen, const std::string& text) { write_text_field(f, maxlen, text, 2); }
std::string readbytestring(FileHandle& f, int maxlen) { return read_text_field(f, maxlen, 1); }
void writebytestring(FileHandle& f, int maxlen, const std::string& text) { write_text_field(f, maxlen, text, 1); }

std::string signedstr(int n) {
  std::string digits = std::to_string(n);
  // The blank stands where a minus sign would: 5 gives " 5" and -5 gives "-5".
  if (n >= 0) digits.insert(digits.begin(), ' ');
  return digits;
}
