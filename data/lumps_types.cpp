// The two lump types behind their method table, the generic lump operations
// that call through it, and read streams on lumps.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <unistd.h>

#include "data/debug_log.h"
#include "data/lump_reader.h"
#include "data/lumps.h"
#include "data/temp_folder.h"
#include "platform/platform.h"

void lump_free(Lump* lump);  // lumps_index.cpp

LumpMethods lump_methods[LUMP_TYPE_COUNT];

// Must run before lumps are used: lump_read calls its slot without a test, and the table holds
// null pointers until then. A null open or close slot makes lump_open and lump_close just keep the
// count.
void lump_types_init() {
  lump_methods[LUMP_TYPE_LUMPED] = {lumpedlump_destroy, nullptr, nullptr, lumpedlump_writetofile, nullptr,
                                    lumpedlump_read};
  lump_methods[LUMP_TYPE_FILE] = {filelump_destroy, filelump_open,  filelump_close,
                                  filelump_writetofile, nullptr, filelump_read};
}

static void warn_open_at_destruction(const Lump* lump) {
  if (lump->opencount != 0)
    debug(lump->name + " at destruction had nonzero opencount " + std::to_string(lump->opencount));
}

// Reads from a file at an offset from 0, retrying interrupted reads.
static int64_t read_at(int fd, int64_t offset, void* buffer, int64_t n) {
  int64_t done = 0;
  while (done < n) {
    // pread leaves the descriptor's own position alone, so lumps sharing one archive descriptor do
    // not disturb each other.
    ssize_t got = ::pread(fd, static_cast<char*>(buffer) + done, static_cast<size_t>(n - done), offset + done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += got;
  }
  return done;
}

void lumpedlump_destroy(Lump* lump) {
  warn_open_at_destruction(lump);
  if (lump->owner) lumpindex_remove(*lump->owner, lump);
}

void lumpedlump_writetofile(Lump* lump, int out_fd, int64_t position) {
  LumpedLump* l = static_cast<LumpedLump*>(lump);
  if (!l->owner || l->owner->archive_fd < 0) {
    debug("lumped file not open");
    return;
  }
  if (position < 1 || ::lseek(out_fd, position - 1, SEEK_SET) < 0) return;
  char block[32768];
  int64_t done = 0;
  while (done < l->length) {
    int64_t want = std::min<int64_t>(sizeof block, l->length - done);
    // offset counts from 1 and pread from 0, so an offset of 8 starts at byte 7.
    int64_t got = read_at(l->owner->archive_fd, l->offset - 1 + done, block, want);
    if (got <= 0 || !lump_write_all(out_fd, block, static_cast<size_t>(got))) return;
    done += got;
  }
}

int64_t lumpedlump_read(Lump* lump, int64_t position, void* buffer, int64_t n) {
  LumpedLump* l = static_cast<LumpedLump*>(lump);
  if (!l->owner || l->owner->archive_fd < 0) {
    debug("lumped file not open");
    return 0;
  }
  if (position < 0 || position >= l->length || n <= 0) return 0;
  // The cut keeps a read from running into the next lump's head: 5 bytes asked at position 8 of a
  // 10-byte lump give 2.
  return read_at(l->owner->archive_fd, l->offset - 1 + position, buffer, std::min(n, l->length - position));
}

void filelump_destroy(Lump* lump) {
  FileLump* l = static_cast<FileLump*>(lump);
  warn_open_at_destruction(l);
  if (l->fd >= 0) ::close(l->fd);
  l->fd = -1;
  if (l->flags & FILELUMP_TEMPORARY) {
    if (l->filename.empty())
      debug("FileLump without explicit filename marked temp");
    else
      plat_remove_file(l->filename);
  }
}

static std::string filelump_path(const FileLump* l) {
  if (!l->filename.empty()) return l->filename;
  return l->owner ? plat_path_join(l->owner->folder, l->name) : l->name;
}

void filelump_open(Lump* lump) {
  FileLump* l = static_cast<FileLump*>(lump);
  l->opencount++;
  // The count has already risen even if this fails; a negative fd makes the next open try again.
  if (l->fd < 0) l->fd = plat_open_read(filelump_path(l));
}

void filelump_close(Lump* lump) {
  FileLump* l = static_cast<FileLump*>(lump);
  // The file is closed when the last user leaves, and closes beyond the opens leave the count at
  // 0.
  if (--l->opencount > 0) return;
  l->opencount = 0;
  if (l->fd >= 0) ::close(l->fd);
  l->fd = -1;
  // A temporary lump dies with its last close, so the caller's pointer is invalid afterwards. It
  // is not taken out of an index here, which suits the copies from lump_to_filelump because they
  // have no owner.
  if (l->flags & FILELUMP_TEMPORARY) {
    filelump_destroy(l);
    lump_free(l);
  }
}

void filelump_writetofile(Lump*, int, int64_t) {}

int64_t filelump_read(Lump* lump, int64_t position, void* buffer, int64_t n) {
  FileLump* l = static_cast<FileLump*>(lump);
  if (l->fd < 0) {
    debug("open FileLump before read");
    return 0;
  }
  if (position < 0 || n <= 0) return 0;
  return read_at(l->fd, position, buffer, n);
}

void lump_open(Lump* lump) {
  if (!lump) return;
  if (lump_methods[lump->type].open)
    lump_methods[lump->type].open(lump);
  else
    lump->opencount++;
}

void lump_close(Lump* lump) {
  if (!lump) return;
  if (lump_methods[lump->type].close)
    lump_methods[lump->type].close(lump);
  else
    lump->opencount--;
}

int lump_writetofile(Lump* lump, const std::string& folder) {
  if (!lump) {
    debug("Null lump error");
    return 0;
  }
  if (!lump_methods[lump->type].writetofile) {
    debug("lump writetofile method not supported");
    return 0;
  }
  std::string path = plat_path_join(folder, lump->name);
  int fd = plat_open_write_nofollow(path, true);
  if (fd < 0) {
    debug("Could not unlump to " + path);
    return 0;
  }
  lump_methods[lump->type].writetofile(lump, fd, 1);
  ::close(fd);
  return -1;
}

int64_t lump_read(Lump* lump, int64_t position, void* buffer, int64_t n) {
  if (!lump) {
    debug("Null lump error");
    return 0;
  }
  return lump_methods[lump->type].read(lump, position, buffer, n);
}

// Either way the caller holds one open and gives it back with lump_close, which deletes a
// temporary copy. No descriptor is opened here: reading needs lump_open first, and that adds a
// second open to close.
FileLump* lump_to_filelump(Lump* lump) {
  if (!lump) {
    debug("Null lump error");
    return nullptr;
  }
  if (lump->type == LUMP_TYPE_FILE) {
    FileLump* l = static_cast<FileLump*>(lump);
    l->opencount++;
    if (l->filename.empty()) l->filename = filelump_path(l);
    return l;
  }
  if (lump_writetofile(lump, temp_folder) != -1) return nullptr;
  std::string written = plat_path_join(temp_folder, lump->name);
  // Copies of lumps with equal names would otherwise share one path, and closing one would delete
  // the other's file. The random number makes such a clash unlikely.
  std::string renamed = plat_path_join(temp_folder, std::to_string(temp_random_below(100000000)) + "_" + lump->name);
  if (!plat_replace_file(written, renamed)) {
    debug("lump_to_filelump: could not rename " + written);
    plat_remove_file(written);
    return nullptr;
  }
  FileLump* f = new FileLump;
  f->type = LUMP_TYPE_FILE;
  f->name = lump->name;
  f->length = lump->length;
  f->filename = renamed;
  f->opencount = 1;
  f->flags = FILELUMP_TEMPORARY;
  return f;
}

// The stream borrows the lump: opening it does not open the lump, and closing it neither closes
// nor frees the lump. A FileLump must be opened with lump_open before the stream is read, and the
// lump must outlive the stream.
LumpStream* lumpstream_open(Lump* lump) { return new LumpStream{lump, 0}; }

void lumpstream_close(LumpStream* stream) { delete stream; }

int64_t lumpstream_seek(LumpStream* stream, int64_t offset, int whence) {
  if (!stream || !stream->lump) return 0;
  int64_t length = stream->lump->length;
  if (whence == 0)
    stream->position = offset;
  else if (whence == 1)
    stream->position += offset;
  else if (whence == 2)
    stream->position = length + offset;
  // Seeking -20 from position 5 stops at 0, and seeking 10 past the end stops at length. An
  // unknown whence keeps the position.
  stream->position = std::clamp<int64_t>(stream->position, 0, length);
  return stream->position;
}

int64_t lumpstream_read(LumpStream* stream, void* buffer, int64_t size, int64_t count) {
  if (!stream || size <= 0 || count <= 0) return 0;
  // Tested by division, because size * count itself could overflow.
  if (count > INT64_MAX / size) return 0;
  int64_t got = lump_read(stream->lump, stream->position, buffer, size * count);
  stream->position = std::clamp<int64_t>(stream->position + got, 0, stream->lump->length);
  // Whole items are returned, though the position moves by all the bytes got: 10 bytes of 4-byte
  // items return 2 and move it by 10.
  return got / size;
}
