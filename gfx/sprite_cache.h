// The sprite cache: one shared frame array per sprite set or tileset, with the
// unreferenced ones kept on a budgeted list until they are evicted. Also the
// loaders of ".pt" sprite sets and planar 320x200 pages, and the pair of a
// sprite set with its 16-colour palette.
#pragma once

#include <string>

#include "data/hashtable.h"
#include "data/list.h"

struct Frame;
struct Pal16;

constexpr int SPRITE_CACHE_BUDGET = 256;      // units of unreferenced frames kept
constexpr int SPRITE_KEY_KIND_STEP = 1000000;  // key = record + kind * this
constexpr int TILESET_KEY_BASE = 100000000;    // key = tileset + this
constexpr int TILESET_KEY_LAST = 110000000;
constexpr int PAGE_BYTES = 64000;              // one planar 320x200 page

struct SpriteCacheEntry {
  ListLink list_link;  // on sprcacheB
  HashLink hash_link;  // in sprcache, with the key
  Frame* p = nullptr;  // the first element of the cached frame array; none: a failed load
  int cost = 0;
  bool Bcached = false;  // on sprcacheB
};

extern HashTable sprcache;
extern List sprcacheB;  // first item: protected end; last item: evicted first
extern int sprcacheB_used;

// At graphics start: makes the empty cache (256 buckets) and its empty unreferenced list
// (remembered failed loads of an earlier start are freed).
void sprite_cache_init();
// At graphics stop: frees the remembered failed loads and the bucket array (the cached
// frames went earlier).
void sprite_cache_shutdown();
// The cost units of a frame array: w * h * arraylen / 4096 + 1.
int sprite_cache_cost(const Frame* frame);
// A cached frame with one more reference (taken off sprcacheB), or none.
Frame* sprite_cache_find(int key);
// Caches a frame array under a key; the cache takes one reference. None remembers a
// failed load (at no cost) until the entry is freed. Nothing before the cache is made.
void sprite_cache_add(int key, Frame* frame);
// Whether the key holds a remembered failed load.
bool sprite_cache_failed(int key);
// Called by frame_release when only the cache still holds a cached frame: keeps or frees it.
void sprite_cache_unreferenced(SpriteCacheEntry* entry);
// Evicts from sprcacheB until the cost fits the budget; -1 when the cost alone fits, else 0.
int sprite_cache_trim(int cost);
// Unlinks an entry, frees its frame array and the entry.
void sprite_cache_free_entry(SpriteCacheEntry* entry);
// Takes an entry off sprcacheB.
void sprite_cache_revive(SpriteCacheEntry* entry);
// Frees the unreferenced entries (and failed loads) with keys in lo..hi; logs the label for the held ones.
void sprite_cache_unload_range(int lo, int hi, const std::string& label);
// When a game ends: frees every entry, failed loads too, reporting the leaked ones and any corruption.
void sprite_empty_cache();
// Frees the unreferenced tilesets.
void sprite_cache_purge_tilesets();
// Logs every entry of the cache and of sprcacheB.
void sprite_cache_dump();

// The frames of sprite set `record` of a kind, through the cache; none (logged once
// by the loader or here) for a bad kind or record or a missing lump. A failed load is
// remembered until the cache is emptied, without looking at the file again. Release with frame_release.
Frame* sprite_frames_get(int kind, int record);
// Tileset n as a 20x3200 strip through the cache; none when its page cannot be read,
// which is remembered as for sprite sets (and forgotten when tilesets are purged).
Frame* tileset_frames_get(int tileset);
// Reads record `record` of a ".pt" file as `frames` frames of w by h; none when missing (silent)
// or unopenable (logged). A record past the end gives frames of zeros.
Frame* sprite_frames_load(const std::string& file, int record, int frames, int w, int h);
// A 20x3200 strip of the 160 tiles of a 320x200 page; none (logged) for a bad page.
Frame* tileset_page_to_strip(const Frame* page);
// Reads planar page `record` into the frame (or a new 320x200 frame when none); on any
// failure gives back the frame it was given (logged when the file is too short).
Frame* loadpage(const std::string& file, int record, Frame* frame);
// Writes a 320x200 frame as planar page `record` when the file is writable.
void writepage(const std::string& file, int record, const Frame* frame);

// A sprite set with its 16-colour palette; both may be none.
struct SpriteWithPalette {
  Frame* sprite = nullptr;
  Pal16* pal = nullptr;
};
// Releases what the pair holds, then takes the frames of (kind, set) and palette
// `palette` (-1 the set's default); either may end up none.
void load_sprite_with_palette(SpriteWithPalette& pair, int kind, int set, int palette);
// Releases both and clears them.
void unload_sprite_with_palette(SpriteWithPalette& pair);
