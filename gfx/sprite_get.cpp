// Sprite sets and tilesets through the cache, and sprite-with-palette pairs.
#include <string>

#include "data/debug_log.h"
#include "data/sprite_kinds.h"
#include "gfx/frame.h"
#include "gfx/pal16.h"
#include "gfx/sprite_cache.h"
#include "data/game_paths.h"

Frame* sprite_frames_get(int kind, int record) {
  // Records of a million or more would share keys with the next kind.
  if (!sprite_kind_valid(kind) || record < 0 || record >= SPRITE_KEY_KIND_STEP) {
    debug("sprite_frames_get: bad sprite set " + std::to_string(record) + " of kind " + std::to_string(kind));
    return nullptr;
  }
  const int key = record + SPRITE_KEY_KIND_STEP * kind;
  if (Frame* hit = sprite_cache_find(key)) return hit;
  // A package lacking the lump would otherwise search its folder for every NPC at every map load.
  if (sprite_cache_failed(key)) return nullptr;
  const SpriteKindInfo& k = sprite_kinds[kind];
  Frame* frames = sprite_frames_load(game_lump(".pt" + std::to_string(kind)), record, k.frames, k.width, k.height);
  sprite_cache_add(key, frames);
  return frames;
}

Frame* tileset_frames_get(int tileset) {
  if (tileset < 0 || tileset > TILESET_KEY_LAST - TILESET_KEY_BASE) {
    debug("tileset_frames_get: bad tileset " + std::to_string(tileset));
    return nullptr;
  }
  const int key = tileset + TILESET_KEY_BASE;
  if (Frame* hit = sprite_cache_find(key)) return hit;
  if (sprite_cache_failed(key)) return nullptr;
  Frame* page = loadpage(game_lump(".til"), tileset, nullptr);
  if (!page) {
    sprite_cache_add(key, nullptr);
    return nullptr;
  }
  Frame* strip = tileset_page_to_strip(page);
  frame_release(page);
  sprite_cache_add(key, strip);
  return strip;
}

void load_sprite_with_palette(SpriteWithPalette& pair, int kind, int set, int palette) {
  unload_sprite_with_palette(pair);
  pair.sprite = sprite_frames_get(kind, set);
  pair.pal = pal16_get(palette, kind, set);
}

void unload_sprite_with_palette(SpriteWithPalette& pair) {
  frame_release(pair.sprite);
  pal16_release(pair.pal);
}
