/*
 * Hashes byte strings and keeps caller-owned items in bucket chains, linked through a HashLink
 * inside each item. The table's link offset turns an item address into a link address and back, so
 * an item must be used with a table of matching offset. Adding and finding choose the chain from
 * the key, so a key must not change while its item is linked. Removing works from the link's back
 * pointer alone.
 */
#include "data/hashtable.h"

#include <bit>
#include <cstring>
#include <new>

#include "data/debug_log.h"

uint32_t hashbytes(const void* bytes, size_t n) {
  const uint8_t* p = static_cast<const uint8_t*>(bytes);
  uint32_t h = 0xBAAD1DEAu;
  size_t r = n % 4;
  // The 1 to 3 odd bytes come from the front. With n = 7, r is 3: bytes 0-2 go to bits 16, 8 and
  // 0, and the loop reads one word from bytes 3-6.
  if (r == 3) h ^= static_cast<uint32_t>(*p++) << 16;
  if (r >= 2) h ^= static_cast<uint32_t>(*p++) << 8;
  if (r >= 1) {
    h ^= *p++;
    h *= 31;
    h ^= std::rotl(h, 19);
  }
  for (size_t g = n / 4; g > 0; --g, p += 4) {
    uint32_t w = p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
    h += w;
    h *= 31;
    h ^= std::rotl(h, 19);
  }
  h += std::rotl(h, 2);
  h ^= std::rotl(h, 27);
  h += std::rotl(h, 16);
  return h;
}

uint32_t hashstring(const std::string& text) { return hashbytes(text.data(), text.size()); }

static HashLink* hash_link(const HashTable& table, void* item) {
  return reinterpret_cast<HashLink*>(static_cast<char*>(item) + table.link_offset);
}

static void* link_item(const HashTable& table, HashLink* link) {
  return reinterpret_cast<char*>(link) - table.link_offset;
}

// The unsigned cast keeps negative keys in range: key -1 becomes 4294967295, which with 10 buckets
// gives bucket 5. Callers must rule out a zero bucket count first.
static size_t bucket_of(const HashTable& table, int key) {
  return static_cast<uint32_t>(key) % static_cast<uint32_t>(table.bucket_count);
}

void hashtableinit(HashTable& table, int link_offset, int bucket_count) {
  table.count = 0;
  table.compare = nullptr;
  table.link_offset = link_offset;
  table.bucket_count = 0;
  table.buckets.clear();
  if (bucket_count < 1) {
    debug("hashtableinit: bad bucket count " + std::to_string(bucket_count));
    return;
  }
  try {
    table.buckets.assign(static_cast<size_t>(bucket_count), nullptr);
  } catch (const std::bad_alloc&) {
    debug("hashtableinit: out of memory");
    return;
  }
  // Set last, so after a failure it is still 0, which add and find test.
  table.bucket_count = bucket_count;
}

void hashtablefree(HashTable& table) {
  std::vector<HashLink*>().swap(table.buckets);
  table.bucket_count = 0;
}

void hashtableadd(HashTable& table, void* item) {
  if (!item) {
    debug("hashtableadd null ptr");
    return;
  }
  if (table.bucket_count < 1) {
    debug("hashtableadd: table has no buckets");
    return;
  }
  HashLink* link = hash_link(table, item);
  HashLink*& head = table.buckets[bucket_of(table, link->key)];
  link->next = head;
  if (head) head->back = &link->next;
  // back holds the address of whichever pointer leads here, the bucket slot or the previous link's
  // next, so removal needs no search.
  link->back = &head;
  head = link;
  table.count++;
}

void hashtableremove(HashTable& table, void* item) {
  if (!item) return;
  HashLink* link = hash_link(table, item);
  if (!link->back) {
    debug("hashtableremove: item is in no table");
    return;
  }
  *link->back = link->next;
  if (link->next) link->next->back = link->back;
  link->next = nullptr;
  link->back = nullptr;
  table.count--;
}

void* hashtablefind(HashTable& table, int key, void* extra) {
  if (table.bucket_count < 1) return nullptr;
  for (HashLink* link = table.buckets[bucket_of(table, key)]; link; link = link->next) {
    if (link->key != key) continue;
    void* item = link_item(table, link);
    if (extra && table.compare && table.compare(item, extra) == 0) continue;
    return item;
  }
  return nullptr;
}

void* hashtablenext(HashTable& table, int& cursor, void*& item) {
  // The walk continues from the current item's own link. Removing that item between calls clears
  // its next, and the rest of its chain is then skipped.
  HashLink* candidate = item ? hash_link(table, item)->next : nullptr;
  while (!candidate) {
    if (cursor < 0 || cursor >= table.bucket_count) {
      item = nullptr;
      return nullptr;
    }
    candidate = table.buckets[static_cast<size_t>(cursor)];
    cursor++;
  }
  item = link_item(table, candidate);
  return item;
}
