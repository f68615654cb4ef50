// The 32-bit hash of byte strings, and an intrusive hash table: each item carries
// its HashLink at the byte offset the table was set up with. The table never
// allocates or frees items, only its bucket array.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The hash of n bytes.
uint32_t hashbytes(const void* bytes, size_t n);
// hashbytes of the text's characters.
uint32_t hashstring(const std::string& text);

struct HashLink {
  int key = 0;                      // stored by the caller before hashtableadd
  HashLink* next = nullptr;         // next link in the bucket
  HashLink** back = nullptr;        // the place pointing at this link; none when not in a table
};

// Non-zero when the item fits the extra argument of hashtablefind.
using HashCompare = int (*)(void* item, void* extra);

struct HashTable {
  int count = 0;
  int bucket_count = 0;
  std::vector<HashLink*> buckets;  // first link of each chain
  HashCompare compare = nullptr;
  int link_offset = 0;  // bytes from an item's start to its HashLink
};

// Sets up an empty table; a bucket count below 1 is logged and leaves no buckets
// (adds are then refused).
void hashtableinit(HashTable& table, int link_offset, int bucket_count);
// Frees the bucket array; the items are not touched.
void hashtablefree(HashTable& table);
// Puts the item (its key already in its link) at the head of its bucket.
void hashtableadd(HashTable& table, void* item);
// Takes the item out of its bucket; none, or an item in no table, does nothing.
void hashtableremove(HashTable& table, void* item);
// The first item with the key (and, when extra is not none and the table has a
// compare callback, that the callback accepts); none when there is none.
void* hashtablefind(HashTable& table, int key, void* extra);
// One step of a walk over every item: start with cursor 0 and item none, call
// until it gives none. Cursor and item are updated in place.
void* hashtablenext(HashTable& table, int& cursor, void*& item);
