/*
 * Keeps recently used texts in a caller-owned array, found by linear search. A get adopts the
 * caller's context and frees the slots when it changed, a put fills or replaces one slot, and a
 * drop frees one.
 */
#include "data/string_cache.h"

std::string stringcacheget(std::span<StringCacheEntry> cache, int id, const std::string& context) {
  if (cache.empty()) return std::string();
  if (cache[0].text != context) {
    cache[0].text = context;
    cache[0].id = 0;
    // A fresh entry has id 0, not the empty marker, so this reset is what first makes the slots
    // available to a put.
    for (size_t i = 1; i < cache.size(); ++i) {
      cache[i].id = STRINGCACHE_EMPTY;
      cache[i].text.clear();
    }
  }
  for (size_t i = 1; i < cache.size(); ++i)
    if (cache[i].id == id) return cache[i].text;
  return std::string();
}

void stringcacheput(std::span<StringCacheEntry> cache, int id, const std::string& text) {
  if (cache.size() < 2) return;
  size_t slot = 0;
  for (size_t i = 1; i < cache.size() && slot == 0; ++i)
    if (cache[i].id == STRINGCACHE_EMPTY) slot = i;
  if (slot == 0) {
    long n = static_cast<long>(cache.size()) - 1;
    // With 4 slots, last used slot 2 gives slot 3, and slot 4 wraps to slot 1. A negative header
    // id is brought back into range.
    long last = cache[0].id % n;
    if (last < 0) last += n;
    slot = static_cast<size_t>(last + 1);
    cache[0].id = static_cast<int>(slot);
  }
  cache[slot].id = id;
  cache[slot].text = text;
}

void stringcachedrop(std::span<StringCacheEntry> cache, int id) {
  for (size_t i = 1; i < cache.size(); ++i)
    if (cache[i].id == id) {
      cache[i].id = STRINGCACHE_EMPTY;
      cache[i].text.clear();
      return;
    }
}
