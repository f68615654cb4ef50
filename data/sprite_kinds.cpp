/*
 * Holds the fixed measurements of the sprite kinds and derives byte sizes from them. The constant
 * rows are copied into the writable sprite_kinds, and the size functions read that copy, so a
 * changed entry alters their results until init_sprite_kinds restores it.
 */
#include "data/sprite_kinds.h"

#include <cmath>

static const SpriteKindInfo kSpriteKindTable[SPRITE_KIND_COUNT] = {
    {"Hero", 32, 40, 8, 26},          {"Small Enemy", 34, 34, 1, 27}, {"Medium Enemy", 50, 50, 1, 28},
    {"Large Enemy", 80, 80, 1, 29},   {"Walkabout", 20, 20, 8, 30},   {"Weapon", 24, 24, 2, 31},
    {"Attack", 50, 50, 3, 32},        {"Box Border", 16, 16, 16, 83}, {"Portrait", 50, 50, 1, 84},
};

// Must stay below kSpriteKindTable: the strings are constructed at start-up in definition order,
// so the source rows have to exist first.
SpriteKindInfo sprite_kinds[SPRITE_KIND_COUNT] = {
    kSpriteKindTable[0], kSpriteKindTable[1], kSpriteKindTable[2], kSpriteKindTable[3], kSpriteKindTable[4],
    kSpriteKindTable[5], kSpriteKindTable[6], kSpriteKindTable[7], kSpriteKindTable[8],
};

void init_sprite_kinds() {
  for (int k = 0; k < SPRITE_KIND_COUNT; ++k) sprite_kinds[k] = kSpriteKindTable[k];
}

// The key-character table and the leftover command-line names are fixed-size
// globals of their own modules here, so only the sprite kinds need filling.
void init_common_module() { init_sprite_kinds(); }

bool sprite_kind_valid(int kind) { return kind >= 0 && kind < SPRITE_KIND_COUNT; }

int sprite_kind_frame_bytes(int kind) {
  if (!sprite_kind_valid(kind)) return 0;
  const SpriteKindInfo& k = sprite_kinds[kind];
  // Half a byte per pixel: a 32 by 40 hero frame takes 640 bytes, and its 8 frames make a
  // 5120-byte record.
  return static_cast<int>(std::nearbyint(k.width * k.height / 2.0));
}

int sprite_kind_record_bytes(int kind) {
  if (!sprite_kind_valid(kind)) return 0;
  return sprite_kind_frame_bytes(kind) * sprite_kinds[kind].frames;
}
