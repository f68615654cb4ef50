// The nine sprite kinds: name, frame size, frame count and the general-data
// word that holds the number of each kind's last sprite set.
#pragma once

#include <string>

constexpr int SPRITE_KIND_COUNT = 9;
constexpr int SPRITE_KIND_WALKABOUT = 4;
constexpr int SPRITE_KIND_BOX_BORDER = 7;

struct SpriteKindInfo {
  std::string name;
  int width = 0;
  int height = 0;
  int frames = 0;
  int last_set_gen = 0;  // index of the gen word with the kind's last set number
};

// Rows 0..8; filled before main, rewritten by init_sprite_kinds.
extern SpriteKindInfo sprite_kinds[SPRITE_KIND_COUNT];

// Once at program start: fills the sprite-kind table.
void init_common_module();
// Writes the fixed sprite-kind table.
void init_sprite_kinds();
// True for kinds 0..8; every lookup from outside data checks with it first.
bool sprite_kind_valid(int kind);
// Bytes of one frame of the kind (w*h/2 rounded), 0 for a bad kind.
int sprite_kind_frame_bytes(int kind);
// Bytes of one sprite set (record) of the kind's ".pt" lump, 0 for a bad kind.
int sprite_kind_record_bytes(int kind);
