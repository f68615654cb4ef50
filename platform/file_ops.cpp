#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "platform/platform.h"

// Closes a descriptor that is not to be used and gives -1 with errno = err.
static int refuse(int fd, int err) {
  ::close(fd);
  errno = err;
  return -1;
}

// Opening with O_NONBLOCK never waits for a FIFO's other end; only a regular
// file is kept, and it blocks again for its reads and writes. The status flags
// are the ones it was opened with, so one F_SETFL sets them without asking.
static int keep_regular(int fd, int open_flags, struct stat& st) {
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0) return refuse(fd, errno);
  if (!S_ISREG(st.st_mode)) return refuse(fd, S_ISDIR(st.st_mode) ? EISDIR : ENXIO);
  if (::fcntl(fd, F_SETFL, open_flags & ~O_NONBLOCK) != 0) return refuse(fd, errno);
  return fd;
}

int plat_open_read(const std::string& path, bool follow_links) {
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (follow_links ? 0 : O_NOFOLLOW);
  struct stat st;
  if (plat_kept_absent(path)) {
    errno = ENOENT;
    return -1;
  }
  return keep_regular(::open(path.c_str(), flags), flags, st);
}

int plat_open_write_nofollow(const std::string& path, bool truncate, bool read_too) {
  int flags = (read_too ? O_RDWR : O_WRONLY) | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  struct stat st;
  int fd = keep_regular(::open(path.c_str(), flags, 0644), flags, st);
  plat_name_opened_for_writing(path, fd >= 0);
  // Emptied only now: O_TRUNC would act on whatever the name turned out to be.
  // An empty file is left alone: some file systems treat truncating a file to
  // nothing as replacing its contents and flush it to disk when it is closed.
  if (fd >= 0 && truncate && st.st_size != 0 && ::ftruncate(fd, 0) != 0) return refuse(fd, errno);
  return fd;
}

int plat_open_unnamed_file(const std::string& folder) {
  return ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
}

bool plat_name_unnamed_file(int fd, const std::string& path) {
  // Naming a descriptor directly needs a privilege; its /proc entry does not.
  char self[40];
  std::snprintf(self, sizeof self, "/proc/self/fd/%d", fd);
  plat_names_changed();
  return ::linkat(AT_FDCWD, self, AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

bool plat_write_all(int fd, const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool plat_copy_fd(int in, int out) {
  static thread_local char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;
    if (!plat_write_all(out, buf, static_cast<size_t>(n))) return false;
  }
}

bool plat_read_file(const std::string& path, std::string& out, size_t max_bytes) {
  out.clear();
  int fd = plat_open_read(path);
  if (fd < 0) return false;
  char buf[1 << 16];
  bool ok = true;
  while (out.size() < max_bytes) {
    ssize_t n = ::read(fd, buf, std::min(sizeof buf, max_bytes - out.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  if (!ok) out.clear();
  return ok;
}

PlatFileId plat_file_id(const std::string& path) {
  struct stat st;
  if (plat_kept_absent(path) || ::lstat(path.c_str(), &st) != 0) return {};
  return {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

// Copies into a newly created file (O_EXCL), then removes the source.
static bool copy_then_remove(const std::string& from, const std::string& to) {
  int in = plat_open_read(from, false);
  if (in < 0) return false;
  int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = plat_copy_fd(in, out);
  ::close(in);
  if (::close(out) != 0) ok = false;
  if (!ok) {
    ::unlink(to.c_str());
    return false;
  }
  ::unlink(from.c_str());
  return true;
}

bool plat_move_file_noreplace(const std::string& from, const std::string& to) {
  plat_names_changed();
  if (::syscall(SYS_renameat2, AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EXDEV || errno == ENOSYS || errno == EINVAL) return copy_then_remove(from, to);
  return false;
}

bool plat_replace_file(const std::string& from, const std::string& to) {
  plat_names_changed();
  return std::rename(from.c_str(), to.c_str()) == 0;
}

long long plat_file_size(const std::string& path) {
  struct stat st;
  if (plat_kept_absent(path) || ::stat(path.c_str(), &st) != 0) return -1;
  return static_cast<long long>(st.st_size);
}
