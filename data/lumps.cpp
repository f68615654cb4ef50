// Extracting lumps from an archive, the match test, and the wildcard rule.
#include "data/lumps.h"

#include <unistd.h>

#include "data/debug_log.h"
#include "data/lump_reader.h"
#include "platform/platform.h"

int wildcard_match(const std::string& name, const std::string& pattern) {
  if (pattern.empty()) return 1;
  const size_t nl = name.size(), pl = pattern.size();
  size_t s = 0, w = 0;
  while (s < nl && w < pl && pattern[w] != '*') {
    if (pattern[w] != name[s] && pattern[w] != '?') return 0;
    ++s;
    ++w;
  }
  if (w >= pl && s < nl) return 0;
  size_t rs = 0, rw = 0;
  while (s < nl) {
    if (w >= pl) {
      s = rs + 1;
      rs = s;
      w = rw;
    } else if (pattern[w] == '*') {
      ++w;
      if (w >= pl) return 1;
      // A star followed by more pattern takes at least one character.
      ++s;
      rw = w;
      rs = s;
    } else if (pattern[w] == name[s] || pattern[w] == '?') {
      ++s;
      ++w;
    } else {
      w = rw;
      s = rs + 1;
      rs = s;
    }
  }
  while (w < pl && pattern[w] == '*') ++w;
  return w >= pl ? 1 : 0;
}

static bool filter_is_single(const std::string& filter) {
  return !filter.empty() && filter.find_first_of("*?") == std::string::npos;
}

// Writes the next `size` bytes of the archive as the file `path`, never through
// a link; a file left half-written is removed.
static UnlumpResult extract_one(ArchiveReader& r, const std::string& archive, const std::string& path,
                                int64_t size) {
  int fd = plat_open_write_nofollow(path, true);
  if (fd < 0) {
    debug("unlump_matching: could not write " + path);
    return UNLUMP_WRITE_FAILED;
  }
  bool write_failed = false;
  bool copied = r.copy_to(fd, size, write_failed);
  bool closed = ::close(fd) == 0;
  if (copied && closed) return UNLUMP_OK;
  plat_remove_file(path);
  if (!copied && !write_failed) {
    debug("unlump_matching: could not read " + archive);
    return UNLUMP_UNREADABLE;
  }
  debug("unlump_matching: could not write " + path);
  return UNLUMP_WRITE_FAILED;
}

UnlumpResult unlump_matching(const std::string& archive, const std::string& filter, const std::string& folder) {
  ArchiveReader r;
  if (!r.open(archive)) return UNLUMP_UNREADABLE;
  const std::string lfilter = plat_lower(filter);
  const bool single = filter_is_single(lfilter);
  std::string name;
  int64_t size = 0;
  for (;;) {
    LumpHeadResult h = read_lump_head(r, archive, name, size);
    if (h == LUMP_HEAD_CORRUPT) return UNLUMP_CORRUPT;
    if (h == LUMP_HEAD_END) {
      if (!r.failed()) return UNLUMP_OK;
      debug("unlump_matching: could not read " + archive);
      return UNLUMP_UNREADABLE;
    }
    if (wildcard_match(name, lfilter) == 1) {
      UnlumpResult res = extract_one(r, archive, plat_path_join(folder, name), size);
      if (res != UNLUMP_OK || single) return res;
    } else {
      r.skip(size);  // the head check made sure the data is all there
    }
  }
}

UnlumpResult unlump_all(const std::string& archive, const std::string& folder) {
  return unlump_matching(archive, "", folder);
}

int lumpfile_has_match(const std::string& archive, const std::string& filter) {
  ArchiveReader r;
  if (!r.open(archive)) return 0;
  const std::string lfilter = plat_lower(filter);
  std::string name;
  int64_t size = 0;
  while (read_lump_head(r, archive, name, size) == LUMP_HEAD_OK) {
    if (wildcard_match(name, lfilter) == 1) return -1;
    r.skip(size);
  }
  return 0;
}
