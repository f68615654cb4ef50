// A small id-to-text cache. Element 0 is the header: its id is the slot the
// round robin used last, its text the context the contents belong to (users pass
// game_prefix, so opening another package empties the cache). Elements 1..n are
// the slots.
#pragma once

#include <span>
#include <string>

constexpr int STRINGCACHE_EMPTY = -1099999876;  // 0xBE6F557C: the id of an empty slot

struct StringCacheEntry {
  int id = 0;
  std::string text;
};

// The text of the first slot holding id, or the empty text. A context other than
// the header's empties every slot first.
std::string stringcacheget(std::span<StringCacheEntry> cache, int id, const std::string& context);
// Stores id and text in the first empty slot, else in the next slot round robin.
// Call it after a get that found nothing; a cache without slots keeps nothing.
void stringcacheput(std::span<StringCacheEntry> cache, int id, const std::string& text);
// Empties the first slot holding id.
void stringcachedrop(std::span<StringCacheEntry> cache, int id);
