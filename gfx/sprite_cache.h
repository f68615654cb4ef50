// The sprite cache: one shared frame array per sprite set or tileset, with the
// unreferenced ones kept on a budgeted list until they are evicted.
#pragma once

struct Frame;
struct SpriteCacheEntry;

// At graphics start: makes the empty cache (256 buckets) and its empty unreferenced list.
void sprite_cache_init();
// At graphics stop: frees the bucket array (the cached frames went earlier).
void sprite_cache_shutdown();
// Called by frame_release when only the cache still holds a cached frame: keeps or frees it.
void sprite_cache_unreferenced(SpriteCacheEntry* entry);
// Unlinks an entry, frees its frame array and the entry.
void sprite_cache_free_entry(SpriteCacheEntry* entry);
