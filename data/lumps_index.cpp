// The in-memory lump index: lumps hashed into buckets and kept in order.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "data/debug_log.h"
#include "data/hashtable.h"
#include "data/lump_reader.h"
#include "data/lumps.h"
#include "platform/platform.h"

static int lump_link_offset() {
  static const int offset = [] {
    Lump probe;
    return static_cast<int>(reinterpret_cast<char*>(&probe.list_link) - reinterpret_cast<char*>(&probe));
  }();
  return offset;
}

// The bucket follows from the name, so a lump's name must not change while it is in the index:
// lumpindex_remove could then search another chain and leave the lump in the old one.
static int bucket_of(const LumpIndex& index, const std::string& name) {
  return static_cast<int>(hashstring(name) % static_cast<uint32_t>(index.bucket_count));
}

// Frees a lump record as the type it was made as.
void lump_free(Lump* lump) {
  // Lump has no virtual destructor, so the delete must go through the real type. A wrong type
  // value here would be undefined behaviour.
  if (lump->type == LUMP_TYPE_FILE)
    delete static_cast<FileLump*>(lump);
  else
    delete static_cast<LumpedLump*>(lump);
}

void lumpindex_init(LumpIndex& index) {
  index.bucket_count = LUMP_BUCKETS;
  for (Lump*& b : index.buckets) b = nullptr;
  listinit(index.list, lump_link_offset());
  index.archive_fd = -1;
  index.archive_size = 0;
  index.folder.clear();
}

void lumpindex_add(LumpIndex& index, Lump* lump) {
  // Steps along the links rather than the lumps, so an empty bucket and the end of a chain are
  // handled alike. Adding at the end keeps equal names in the order they were added, which makes
  // lumpindex_find return the earliest.
  Lump** slot = &index.buckets[bucket_of(index, lump->name)];
  while (*slot) slot = &(*slot)->bucket_next;
  *slot = lump;
  lump->bucket_next = nullptr;
  lump->owner = &index;
  listinsertbefore(index.list, nullptr, lump);
}

// The record stays allocated and passes to the caller. The lump must be in this index: the list
// removal runs even when the bucket holds no such lump.
void lumpindex_remove(LumpIndex& index, Lump* lump) {
  for (Lump** slot = &index.buckets[bucket_of(index, lump->name)]; *slot; slot = &(*slot)->bucket_next) {
    if (*slot == lump) {
      *slot = lump->bucket_next;
      break;
    }
  }
  listremove(index.list, lump);
  lump->bucket_next = nullptr;
  lump->owner = nullptr;
}

Lump* lumpindex_find(LumpIndex& index, const std::string& name) {
  for (Lump* l = index.buckets[bucket_of(index, name)]; l; l = l->bucket_next)
    if (l->name == name) return l;
  return nullptr;
}

void lumpindex_destroy(LumpIndex& index) {
  if (index.archive_fd >= 0) ::close(index.archive_fd);
  index.archive_fd = -1;
  Lump* l = static_cast<Lump*>(index.list.first);
  while (l) {
    Lump* next = static_cast<Lump*>(l->list_link.next);
    // Without an owner, lumpedlump_destroy skips lumpindex_remove, so the list is not changed
    // during this walk.
    l->owner = nullptr;
    if (lump_methods[l->type].destroy) lump_methods[l->type].destroy(l);
    lump_free(l);
    l = next;
  }
  listinit(index.list, lump_link_offset());
  for (Lump*& b : index.buckets) b = nullptr;
}

void LumpIndex_debug(LumpIndex& index) {
  debug("===LumpIndex_debug===");
  int counted = 0;
  for (int b = 0; b < index.bucket_count; ++b) {
    for (Lump* l = index.buckets[b]; l; l = l->bucket_next) {
      ++counted;
      if (bucket_of(index, l->name) != b) debug("LumpIndex_debug error: lump in wrong bucket");
    }
  }
  if (counted != index.list.count)
    debug("error: " + std::to_string(counted) + " lumps in table, " + std::to_string(index.list.count) + " recorded");
  int chained = 0;
  Lump* last = nullptr;
  for (Lump* l = static_cast<Lump*>(index.list.first); l; l = static_cast<Lump*>(l->list_link.next)) {
    ++chained;
    last = l;
    debug(l->name);
    if (l->type == LUMP_TYPE_LUMPED)
      debug("  at " + std::to_string(static_cast<LumpedLump*>(l)->offset) + " len " + std::to_string(l->length));
    else
      debug("  in " + index.folder);
  }
  if (index.list.last != last) debug("error: ->last corrupt");
  if (chained != index.list.count)
    debug("error: " + std::to_string(chained) + " lumps chained, " + std::to_string(index.list.count) + " recorded");
  debug("=====================");
}

LumpIndex* indexlumpfile(const std::string& archive, bool keep_open) {
  ArchiveReader r(16384);
  if (!r.open(archive)) {
    debug("indexlumpfile: could not read " + archive);
    return nullptr;
  }
  LumpIndex* index = new LumpIndex;
  lumpindex_init(*index);
  bool ok = true;
  // The body runs at least once, so an archive without bytes fails the head check instead of
  // giving an empty index.
  do {
    std::string name;
    int c;
    while ((c = r.getbyte()) > 0 && name.size() < 50) name.push_back(static_cast<char>(c));
    // The loop takes the next byte before it tests the length, so a 49-byte name still gets its 0
    // byte read, while a name that reaches 50 bytes is refused.
    if (name.size() >= 50) {
      debug("corrupt lump file " + archive + " : lump name too long");
      ok = false;
      break;
    }
    uint8_t b[4];
    if (c < 0 || r.at_end() || r.size() - r.pos() < 4 || !r.read_into(b, 4)) {
      debug("corrupt lump file " + archive + " : garbage");
      ok = false;
      break;
    }
    name = plat_lower(name);
    // The names become file names (lump_writetofile): the readers' rule holds here too.
    if (!lump_name_allowed(name)) {
      debug("corrupt lump file " + archive + " : unallowable lump name '" + name + "'");
      ok = false;
      break;
    }
    uint32_t s = lump_size_from_bytes(b);
    // A lump may end exactly at the end of the file: in 100 bytes, data starting at 90 may have
    // size 10 but not 11.
    if ((s & 0x80000000u) || r.pos() + static_cast<int64_t>(s) > r.size()) {
      debug(archive + ": corrupt lump size " + std::to_string(static_cast<int32_t>(s)) + " exceeds source size " +
            std::to_string(r.size()));
      ok = false;
      break;
    }
    LumpedLump* lump = new LumpedLump;
    lump->type = LUMP_TYPE_LUMPED;
    lump->name = name;
    lump->length = s;
    // A first lump named "ab" has 3 name bytes and 4 size bytes, so its data is at position 7 and
    // offset becomes 8.
    lump->offset = r.pos() + 1;
    lumpindex_add(*index, lump);
    r.skip(s);
  } while (!r.at_end());
  if (ok && keep_open) {
    // The index needs a descriptor of its own, which lumpindex_destroy closes. If dup fails it is
    // -1, and later reads log that the file is not open.
    index->archive_fd = ::dup(r.fd());
    index->archive_size = r.size();
  }
  if (!ok) {
    lumpindex_destroy(*index);
    delete index;
    return nullptr;
  }
  return index;
}

LumpIndex* indexlumpfolder(const std::string& folder) {
  LumpIndex* index = new LumpIndex;
  lumpindex_init(*index);
  index->folder = folder;
  std::vector<PlatDirEntry> entries;
  plat_list_dir(folder, entries);
  for (const PlatDirEntry& e : entries) {
    if (e.is_dir) continue;
    FileLump* lump = new FileLump;
    lump->type = LUMP_TYPE_FILE;
    lump->name = e.name;
    struct stat st;
    // A failed stat leaves the length at 0. The filename stays empty, so filelump_path builds the
    // path from the owner's folder.
    if (stat(plat_path_join(folder, e.name).c_str(), &st) == 0) lump->length = st.st_size;
    lumpindex_add(*index, lump);
  }
  return index;
}
