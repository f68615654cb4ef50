// The sprite cache: shared frame arrays by key, and the budgeted list of the
// ones nobody holds.
#include "gfx/sprite_cache.h"

#include <climits>
#include <cstddef>
#include <cstdint>

#include "data/debug_log.h"
#include "gfx/frame.h"

// Holds an entry for each cached key. A null p records a load that failed.
HashTable sprcache;
List sprcacheB;
// The sum of the costs of the entries on sprcacheB; it must change whenever an entry joins or
// leaves that list.
int sprcacheB_used = 0;

static SpriteCacheEntry* entry_of(void* item) { return static_cast<SpriteCacheEntry*>(item); }

// The remembered failed loads hold nothing else: they go with the table.
static void free_failed_loads() {
  int cursor = 0;
  void* walk = nullptr;
  void* item = hashtablenext(sprcache, cursor, walk);
  while (item) {
    // The next item is fetched first because freeing this one takes it out of the table being
    // walked.
    void* next = hashtablenext(sprcache, cursor, walk);
    if (!entry_of(item)->p) sprite_cache_free_entry(entry_of(item));
    item = next;
  }
}

void sprite_cache_init() {
  // Must come before the table is set up anew, while the old entries can still be reached.
  free_failed_loads();
  hashtableinit(sprcache, offsetof(SpriteCacheEntry, hash_link), 256);
  listinit(sprcacheB, offsetof(SpriteCacheEntry, list_link));
  sprcacheB_used = 0;
}

void sprite_cache_shutdown() {
  free_failed_loads();
  hashtablefree(sprcache);
}

int sprite_cache_cost(const Frame* frame) {
  // One unit per 4096 pixels plus one, so nothing is free: a single 320x200 frame costs 64000 /
  // 4096 + 1 = 16. The product is taken in 64 bits and capped.
  int64_t units = static_cast<int64_t>(frame->w) * frame->h * frame->arraylen / 4096 + 1;
  return units > INT_MAX ? INT_MAX : static_cast<int>(units);
}

void sprite_cache_revive(SpriteCacheEntry* entry) {
  if (!entry->Bcached) return;
  listremove(sprcacheB, entry);
  entry->Bcached = false;
  sprcacheB_used -= entry->cost;
}

// A hit leaves the list of unheld sprites, and the caller gets a reference of its own to release.
Frame* sprite_cache_find(int key) {
  SpriteCacheEntry* entry = entry_of(hashtablefind(sprcache, key, nullptr));
  if (!entry) return nullptr;
  sprite_cache_revive(entry);
  return frame_addref(entry->p);
}

void sprite_cache_add(int key, Frame* frame) {
  if (sprcache.bucket_count < 1) return;  // before graphics start: nowhere to keep it
  SpriteCacheEntry* entry = new SpriteCacheEntry;
  entry->hash_link.key = key;
  entry->p = frame;
  if (frame) {
    entry->cost = sprite_cache_cost(frame);
    frame->flags |= FRAME_CACHED;
    frame->cacheentry = entry;
    // The cache keeps its own reference beside the caller's, so a refcount of 1 means that only
    // the cache holds the frame.
    frame_addref(frame);
  }
  hashtableadd(sprcache, entry);
}

bool sprite_cache_failed(int key) {
  const SpriteCacheEntry* entry = entry_of(hashtablefind(sprcache, key, nullptr));
  return entry && !entry->p;
}

// A frame still held elsewhere is logged but freed all the same, so callers check the refcount
// first. The entry leaves the list and the table, and the frame forgets it, before it is deleted.
void sprite_cache_free_entry(SpriteCacheEntry* entry) {
  if (!entry) return;
  Frame* frame = entry->p;
  if (frame && frame->refcount != 1)
    debug("error: invalidly uncaching sprite " + std::to_string(entry->hash_link.key) + " " + frame_describe(frame));
  if (entry->Bcached) {
    listremove(sprcacheB, entry);
    sprcacheB_used -= entry->cost;
  }
  hashtableremove(sprcache, entry);
  if (frame) {
    frame->cacheentry = nullptr;
    frame_free(frame);
  }
  delete entry;
}

// Evicts from the end of the list until the cost fits. A cost above the whole budget empties the
// list and returns 0; otherwise the result is -1.
int sprite_cache_trim(int cost) {
  while (sprcacheB.last && static_cast<int64_t>(cost) + sprcacheB_used > SPRITE_CACHE_BUDGET)
    sprite_cache_free_entry(entry_of(sprcacheB.last));
  return cost <= SPRITE_CACHE_BUDGET ? -1 : 0;
}

// Takes an entry whose frame only the cache still holds and which is not on the list yet. The
// dearer it is, the nearer it goes to the end that is evicted first: a cost of 10 against 4, 3, 5
// leaves 6, 3, -2, so it goes in before the 5.
void sprite_cache_unreferenced(SpriteCacheEntry* entry) {
  if (!entry) return;
  if (!sprite_cache_trim(entry->cost)) {
    sprite_cache_free_entry(entry);
    return;
  }
  // The entries between the new one and the protected end cost less, together, than it does.
  int remaining = entry->cost;
  void* at = sprcacheB.first;
  while (at) {
    remaining -= entry_of(at)->cost;
    if (remaining <= 0) break;
    at = list_link(sprcacheB, at)->next;
  }
  listinsertbefore(sprcacheB, at, entry);
  entry->Bcached = true;
  sprcacheB_used += entry->cost;
}

void sprite_cache_unload_range(int lo, int hi, const std::string& label) {
  int cursor = 0;
  void* walk = nullptr;
  void* item = hashtablenext(sprcache, cursor, walk);
  while (item) {
    void* next = hashtablenext(sprcache, cursor, walk);
    SpriteCacheEntry* entry = entry_of(item);
    const int key = entry->hash_link.key;
    if (key >= lo && key <= hi) {
      // Failed loads and frames held only by the cache go; a frame in use stays cached and is only
      // logged.
      if (!entry->p || entry->p->refcount == 1)
        sprite_cache_free_entry(entry);
      else
        debug("warning: " + label + std::to_string(static_cast<uint32_t>(key)) + " with " +
              std::to_string(entry->p->refcount) + " references");
    }
    item = next;
  }
}

void sprite_empty_cache() {
  sprite_cache_unload_range(INT_MIN, INT_MAX, "leaked sprite ");
  // A sprite still in use after the unload also leaves the count above zero and is reported here.
  if (sprcacheB_used != 0 || sprcache.count != 0)
    debug("sprite_empty_cache: corruption: sprcacheB_used=" + std::to_string(sprcacheB_used) +
          " items=" + std::to_string(sprcache.count));
}

void sprite_cache_purge_tilesets() {
  sprite_cache_unload_range(TILESET_KEY_BASE, TILESET_KEY_LAST, "could not purge tileset ");
}

static void dump_entry(const SpriteCacheEntry* entry) {
  debug(std::to_string(entry->hash_link.key) + " cost=" + std::to_string(entry->cost) + " : " +
        frame_describe(entry->p));
}

void sprite_cache_dump() {
  debug("==sprcache==");
  int cursor = 0;
  void* walk = nullptr;
  while (void* item = hashtablenext(sprcache, cursor, walk)) dump_entry(entry_of(item));
  debug("==sprcacheB== (used units = " + std::to_string(sprcacheB_used) + "/" +
        std::to_string(SPRITE_CACHE_BUDGET) + ")");
  // Runs from first to last, so the entry printed last is the next to be evicted.
  for (void* at = sprcacheB.first; at; at = list_link(sprcacheB, at)->next) dump_entry(entry_of(at));
}
