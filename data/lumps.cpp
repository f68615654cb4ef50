// The match test over an archive's lump names, and the wildcard rule.
#include "data/lumps.h"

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
  // The loop starts on the star that ended the prefix, so rs and rw are set before any branch goes
  // back to them. Each retry gives the last star one more character: "a*b" on "axbb" first ends at
  // index 3 with a character left, then restarts there and matches.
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
  // Reached once the name is used up: "a*b" on "ab" still has its b unmatched and gives 0.
  return w >= pl ? 1 : 0;
}

int lumpfile_has_match(const std::string& archive, const std::string& filter) {
  ArchiveReader r(16384);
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
