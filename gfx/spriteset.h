// Sprite sets: the frames and named animations of a cached frame array, and a
// drawn instance of one (SpriteState) that runs an animation tick by tick.
#pragma once

#include <string>
#include <vector>

struct Frame;
struct Pal16;

enum AnimOpcode { ANIM_WAIT = 0, ANIM_SET_FRAME = 1, ANIM_SET_OFFSET = 2, ANIM_ADD_OFFSET = 3 };
constexpr int ANIM_OPS_PER_STEP = 40;  // a step without a wait ends the animation after this many

struct AnimOp {
  int type = ANIM_WAIT;
  int arg1 = 0, arg2 = 0;
};

struct Animation {
  std::string name;
  std::vector<AnimOp> ops;
};

struct SpriteSet {
  std::vector<Animation> animations;
  int num_frames = 0;
  Frame* frames = nullptr;  // the cached frame array whose first frame refers back here
};

struct SpriteState {
  SpriteSet* set = nullptr;
  Frame* cur_frame = nullptr;  // an element of set->frames
  Pal16* pal = nullptr;
  int frame_num = 0;
  const Animation* anim = nullptr;  // running, or none
  int anim_step = 0;                // op index
  int anim_wait = 0;
  int anim_loop = 0;  // repeats left; below 0 for ever
  int offset_x = 0, offset_y = 0;
};

// The set of a sprite (kind, record) with one more reference to its frames,
// made on first use; none when the frames cannot be had.
SpriteSet* spriteset_get(int kind, int record);
// Gives back the frames' reference that spriteset_get took and clears the variable.
void spriteset_unload(SpriteSet*& set);
// Used when a frame array is freed: frees the set (and its frames while it still refers to them).
void spriteset_free(SpriteSet* set);
// The "spriteset:<...>" part of a frame's debug description.
std::string spriteset_describe(const SpriteSet* set);

// A state on frame 0 of the set with palette n (-1 the default); none on failure.
SpriteState* spritestate_new(int kind, int record, int palette);
// Gives back the set and palette, frees the state and clears the variable.
void spritestate_free(SpriteState*& state);
// Starts the animation of that name (logged when there is none) for `repeats` runs (0 or less: for ever).
void spritestate_start(SpriteState* state, const std::string& name, int repeats);
// One tick of the running animation.
void spritestate_step(SpriteState* state);
// Draws the current frame at x, y plus the frame's and the state's offsets.
void spritestate_draw(const SpriteState* state, int x, int y, int scale, bool trans, int page);
