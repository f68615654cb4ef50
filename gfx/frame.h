// Frames: the one 8-bit image type (pages, sprites, tilesets, glyph strips),
// reference-counted, possibly an array of frames or a view into another frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SpriteCacheEntry;
struct SpriteSet;

constexpr int FRAME_NOT_COUNTED = -1234;  // single owner, freed by its first release
constexpr int FRAME_FREED = -4321;

constexpr unsigned FRAME_CACHED = 1;     // the sprite cache holds one reference
constexpr unsigned FRAME_ARRAYELEM = 2;  // an element of an array other than the first
constexpr unsigned FRAME_VIEW = 4;

struct Frame {
  int32_t w = 0;
  int32_t h = 0;
  int32_t pitch = 0;
  uint8_t* image = nullptr;
  uint8_t* mask = nullptr;  // none, or 0 = transparent
  int32_t refcount = 1;
  int32_t arraylen = 1;
  Frame* base = nullptr;  // the frame a view shows (never itself a view)
  SpriteCacheEntry* cacheentry = nullptr;
  unsigned flags = 0;
  int32_t offx = 0, offy = 0;
  SpriteSet* spriteset = nullptr;
  // Owned planes; a view leaves them empty and points into its base's.
  std::vector<uint8_t> image_store;
  std::vector<uint8_t> mask_store;
  bool base_counted = false;  // a view added a reference to its base
};

// Makes an array of count frames of w by h; none (logged) when out of memory or a size is bad.
Frame* frame_create(int w, int h, int count = 1, bool zeroed = true, bool with_mask = false);
// A view of the part of the frame at x, y (clamped to it); none (logged) on failure.
Frame* frame_make_view(Frame* frame, int x, int y, int w, int h);
// Adds a holder; logs and changes nothing for an uncounted frame; returns the frame.
Frame* frame_addref(Frame* frame);
// Gives back one reference, frees the frame when it was the last, and clears the variable.
void frame_release(Frame*& frame);
// Frees a whole frame array at once (not an element); for the sprite cache and failures.
void frame_free(Frame* frame);
// A new single frame of the same size: a blank or a copy, with a mask as asked; none on failure.
Frame* frame_copy_new(const Frame* frame, bool blank = false, bool with_mask = false);
// Mirrors a frame in place (refused and logged when it is shared).
void frame_flip_h(Frame* frame);
void frame_flip_v(Frame* frame);
// Sets every pixel to the colour and clears the mask if there is one.
void frame_fill(Frame* frame, int colour);
// The frame at a tick of a dissolve of the given length and style; a new frame, none on failure.
Frame* frame_dissolve_step(const Frame* frame, int length, int tick, int style);
// The debug description used in frame messages.
std::string frame_describe(const Frame* frame);
// -1 when the frame looks sane; logs and uncaches an invalid one and gives 0.
int frame_validate(Frame* frame);
// New frames of the image turned 90 degrees left or right; none on failure.
Frame* frame_rotate_left(const Frame* frame);
Frame* frame_rotate_right(const Frame* frame);
// Element k of a frame array (the first element stands for the array).
inline Frame* frame_element(Frame* array, int k) { return array + k; }
