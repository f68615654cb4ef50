// Sprite sets: the frames and named animations of a cached frame array.
#pragma once

#include <string>

struct SpriteSet;

// Used when a frame array is freed: frees the set (and its frames while it still refers to them).
void spriteset_free(SpriteSet* set);
// The "spriteset:<...>" part of a frame's debug description.
std::string spriteset_describe(const SpriteSet* set);
