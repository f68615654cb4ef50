// 16-colour palettes: entry k is the master-palette index of sprite pixel value
// k. Palettes are shared through a small keyed cache with reference counts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/draw.h"

struct Pal16 {
  // Entries 0..15 come from the palette file; the rest map to themselves so the
  // table can be handed to the blitters as it is.
  RemapTable col;
  int32_t refcount = 0;
};

struct Pal16CacheSlot {
  std::string key;    // empty: a free slot
  Pal16* p = nullptr;  // none: the palette could not be loaded (remembered until the cache is cleared)
};

extern std::vector<Pal16CacheSlot> pal16_cache;

// Once when graphics start: 51 free slots.
void pal16_cache_init();
// Palette n (-1: the default of sprite set record of the kind) from the game's ".pal";
// none when it cannot be loaded (logged for n >= 0). The caller holds one reference.
Pal16* pal16_get(int n, int kind, int record);
// Drops one reference and clears the variable; the palette stays cached.
void pal16_release(Pal16*& p);
// Palette n of a palette file (its name in any case) through the cache; none when missing or past the file's last palette,
// which the cache remembers without looking at the file again.
Pal16* pal16_load(const std::string& file, int n, int kind, int record);
// After the palette file changed: forgets the failed loads and refreshes a cached palette in
// place, keeping its holders.
void pal16_reload(const std::string& file, int n);
// At the end of a game: releases the box borders, then frees every unreferenced palette;
// a palette still held is kept and logged.
void pal16_cache_clear();
// The slot holding the key, or -1.
int pal16_cache_find(const std::string& key);
// Puts a palette (count 1), or none for a failed load, into a free slot, else into an
// unreferenced or failed one, growing the table when there is none.
void pal16_cache_add(const std::string& key, Pal16* p);
// Drops the remembered failed loads.
void pal16_forget_failures();
// Frees one palette record and clears the variable.
void pal16_free(Pal16*& p);
// A zeroed palette record (count 0).
Pal16* pal16_new();
// The cache key of palette n of a palette file: its name in lower case, without the folder.
std::string pal16_key(const std::string& file, int n);
