// The 16-colour palette cache.
#include "gfx/pal16.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "data/debug_log.h"
#include "data/default_palettes.h"
#include "data/game_paths.h"
#include "data/map_file_io.h"
#include "gfx/pal16_file.h"
#include "gfx/boxes.h"
#include "platform/platform.h"

std::vector<Pal16CacheSlot> pal16_cache;

void pal16_cache_init() {
  for (Pal16CacheSlot& s : pal16_cache) pal16_free(s.p);
  pal16_cache.assign(51, Pal16CacheSlot{});
}

Pal16* pal16_new() {
  Pal16* p = new Pal16;
  for (int i = 0; i < 256; ++i) p->col[i] = i < 16 ? 0 : static_cast<uint8_t>(i);
  p->refcount = 0;
  return p;
}

void pal16_free(Pal16*& p) {
  delete p;
  p = nullptr;
}

void pal16_release(Pal16*& p) {
  if (!p) return;
  p->refcount--;
  p = nullptr;
}

namespace {

// The part of a palette file's path its key holds: the name after the last
// slash of either kind, trailing slashes dropped.
std::string_view key_name(std::string_view file) {
  while (!file.empty() && (file.back() == '/' || file.back() == '\\')) file.remove_suffix(1);
  const size_t cut = file.find_last_of("/\\");
  return cut == std::string_view::npos ? file : file.substr(cut + 1);
}

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The slot whose key is that of palette n of the file: compared in place, as
// every walkabout a map loads looks its palette up.
int find_palette(const std::string& file, int n) {
  const std::string_view name = key_name(file);
  char digits[16];
  const std::string_view number(digits, static_cast<size_t>(std::to_chars(digits, digits + sizeof digits, n).ptr - digits));
  const size_t size = name.size() + 1 + number.size();
  for (size_t i = 0; i < pal16_cache.size(); ++i) {
    const std::string& key = pal16_cache[i].key;
    if (key.size() != size || key[name.size()] != '#' || key.compare(name.size() + 1, number.size(), number) != 0)
      continue;
    size_t k = 0;
    while (k < name.size() && key[k] == lower_ascii(name[k])) ++k;
    if (k == name.size()) return static_cast<int>(i);
  }
  return -1;
}

// The game's palette lump, built again only when the game's prefix changes.
const std::string& palette_lump() {
  static std::string prefix, path;
  if (path.empty() || prefix != game_prefix) {
    prefix = game_prefix;
    path = game_prefix + ".pal";
  }
  return path;
}

}  // namespace

std::string pal16_key(const std::string& file, int n) {
  // Lower case: the name as asked for and as found on disk give one key.
  return plat_lower(std::string(key_name(file))) + "#" + std::to_string(n);
}

int pal16_cache_find(const std::string& key) {
  if (key.empty()) return -1;
  for (size_t i = 0; i < pal16_cache.size(); ++i)
    if (pal16_cache[i].key == key) return static_cast<int>(i);
  return -1;
}

// A slot for a new key: a free one, else the last unreferenced one or remembered failure
// after the first, else one of the slots the table grows by.
static Pal16CacheSlot& pal16_cache_free_slot() {
  size_t start = 0;
  for (;;) {
    int reusable = -1;
    for (size_t i = start; i < pal16_cache.size(); ++i) {
      Pal16CacheSlot& s = pal16_cache[i];
      if (s.key.empty()) return s;
      if (!s.p || s.p->refcount <= 0) reusable = static_cast<int>(i);
    }
    if (reusable >= 1) {
      Pal16CacheSlot& s = pal16_cache[reusable];
      pal16_free(s.p);
      return s;
    }
    const int last = static_cast<int>(pal16_cache.size()) - 1;
    start = pal16_cache.size();
    pal16_cache.resize(static_cast<size_t>(std::nearbyint(last * 1.3 + 5)) + 1);
  }
}

void pal16_cache_add(const std::string& key, Pal16* p) {
  Pal16CacheSlot& s = pal16_cache_free_slot();
  s.key = key;
  s.p = p;
  if (p) p->refcount = 1;
}

void pal16_forget_failures() {
  for (Pal16CacheSlot& s : pal16_cache)
    if (!s.p) s.key.clear();
}

// Reads palette n of the file into a new record; none when the file or the palette is not there.
static Pal16* pal16_read(const std::string& asked, int n) {
  const std::string file = plat_resolve_case(asked);
  std::vector<uint8_t> head, bytes;
  if (n < 0 || plat_file_size(file) < 0 || !map_file_read_at(file, 0, 4, head)) return nullptr;
  int64_t pos;
  if (map_word(head, 0) == PAL16_FILE_MAGIC) {
    if (map_word(head, 2) < n) return nullptr;
    pos = 16 + 16 * static_cast<int64_t>(n);
  } else {
    pos = 7 + 16 * static_cast<int64_t>(n);  // the old layout after a BSAVE header
  }
  if (!map_file_read_at(file, pos, 16, bytes)) return nullptr;
  Pal16* p = pal16_new();
  for (int i = 0; i < 16; ++i) p->col[i] = bytes[i];
  return p;
}

Pal16* pal16_load(const std::string& file, int n, int kind, int record) {
  if (n < 0) {
    n = get_default_palette(kind, record);
    if (n < 0) return nullptr;
  }
  int slot = find_palette(file, n);
  if (slot >= 0) {
    Pal16* p = pal16_cache[slot].p;
    if (p) p->refcount++;
    return p;
  }
  // A failure is remembered too: every NPC of a package without the palette would retry the file.
  Pal16* p = pal16_read(file, n);
  pal16_cache_add(pal16_key(file, n), p);
  return p;
}

Pal16* pal16_get(int n, int kind, int record) {
  // The lump's name is looked up on disk only when the cache does not hold the palette.
  Pal16* p = pal16_load(palette_lump(), n, kind, record);
  if (!p && n >= 0) debug("failed to load palette " + std::to_string(n));
  return p;
}

void pal16_reload(const std::string& file, int n) {
  // The file changed: palettes that were missing may be there now.
  pal16_forget_failures();
  const std::string key = pal16_key(file, n);
  int slot = pal16_cache_find(key);
  if (slot < 0) return;
  Pal16* old = pal16_cache[slot].p;
  pal16_cache[slot] = Pal16CacheSlot{};
  Pal16* fresh = pal16_load(file, n, 0, 0);
  int fresh_slot = pal16_cache_find(key);
  if (fresh) {
    old->col = fresh->col;
    pal16_free(pal16_cache[fresh_slot].p);
    pal16_cache[fresh_slot].p = old;
  } else {
    // The file lost the palette: keep the old colours rather than orphan the holders' record.
    if (fresh_slot >= 0) pal16_cache[fresh_slot] = Pal16CacheSlot{};
    pal16_cache[slot].key = key;
    pal16_cache[slot].p = old;
  }
}

void pal16_cache_clear() {
  // The box borders hold palettes for as long as their table is loaded.
  unload_box_borders();
  for (Pal16CacheSlot& s : pal16_cache) {
    if (s.key.empty()) continue;
    if (s.p && s.p->refcount > 0) {
      debug("pal16_cache_clear: warning: leaked palette " + s.key + " with " + std::to_string(s.p->refcount) +
            " references");
      continue;
    }
    pal16_free(s.p);
    s.key.clear();
  }
}
