// The archive writer: files named in a list become the lumps of an archive.
#include <sstream>
#include <unistd.h>

#include "data/debug_log.h"
#include "data/lump_reader.h"
#include "data/lumps.h"
#include "platform/platform.h"

static std::string upper_ascii(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// The writer's rule is the readers' rule seen in upper case.
static bool stored_name_allowed(const std::string& upper) {
  return upper.size() <= LUMP_NAME_MAX && lump_name_allowed(plat_lower(upper)) &&
         upper.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
}

// The most of a list file that is read; a list of lump names needs far less.
static constexpr size_t LIST_MAX_BYTES = 16 << 20;

bool lumpfiles(const std::string& list_file, const std::string& archive, const std::string& source_folder) {
  std::string names;
  if (!plat_read_file(list_file, names, LIST_MAX_BYTES)) return false;
  std::istringstream list(names);
  int out = plat_open_write_nofollow(archive, true);
  if (out < 0) return false;
  bool ok = true;
  std::string line;
  while (ok && std::getline(list, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string stored = upper_ascii(line);
    if (!stored_name_allowed(stored)) {
      debug("lumpfiles: bad lump name '" + stored + "'");
      continue;
    }
    ArchiveReader src;
    if (!src.open(plat_path_join(source_folder, line))) continue;
    if (src.size() > 0x7FFFFFFF) {
      debug("lumpfiles: " + line + " is too large for a lump");
      continue;
    }
    uint8_t size_bytes[4];
    lump_size_to_bytes(static_cast<uint32_t>(src.size()), size_bytes);
    bool write_failed = false;
    ok = lump_write_all(out, stored.c_str(), stored.size() + 1) && lump_write_all(out, size_bytes, 4) &&
         src.copy_to(out, src.size(), write_failed);
    if (!ok) debug("lumpfiles: could not write " + line + " into " + archive);
  }
  if (::close(out) != 0) ok = false;
  return ok;
}
