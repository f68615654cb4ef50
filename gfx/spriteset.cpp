/*
 * Attaches a set of animations to a cached frame array and plays them on drawn instances. The set
 * hangs on the array's first frame and has no count of its own: the frames' reference count
 * decides how long both live. Each state holds one such reference and a palette. Starting picks an
 * animation by name, each step runs ops until one waits, and drawing shows whichever frame and
 * offset the ops left.
 */
#include "gfx/spriteset.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

#include "data/debug_log.h"
#include "data/sprite_kinds.h"
#include "gfx/draw.h"
#include "gfx/frame.h"
#include "gfx/pal16.h"
#include "gfx/sprite_cache.h"

namespace {

std::string address(const void* p) {
  std::ostringstream s;
  s << std::hex << reinterpret_cast<uintptr_t>(p);
  return s.str();
}

// Stops the running animation where it is.
void end_animation(SpriteState* state) { state->anim = nullptr; }

// Carries out one op; false when the animation ended or must wait.
bool run_op(SpriteState* state, const AnimOp& op) {
  const Animation& anim = *state->anim;
  switch (op.type) {
    case ANIM_WAIT:
      // Counts before comparing: with arg1 = 2 the first two ticks stop here and the third goes on
      // to the next op at once. An arg1 of 0 does not wait.
      if (op.arg1 >= ++state->anim_wait) return false;
      state->anim_wait = 0;
      break;
    case ANIM_SET_FRAME:
      // A negative number would index before the frame array.
      if (op.arg1 < 0 || op.arg1 >= state->set->num_frames) {
        debug("Animation '" + anim.name + "': illegal frame number " + std::to_string(op.arg1));
        end_animation(state);
        return false;
      }
      state->frame_num = op.arg1;
      state->cur_frame = frame_element(state->set->frames, op.arg1);
      break;
    case ANIM_SET_OFFSET:
      state->offset_x = op.arg1;
      state->offset_y = op.arg2;
      break;
    case ANIM_ADD_OFFSET:
      state->offset_x += op.arg1;
      state->offset_y += op.arg2;
      break;
    default:
      debug("bad animation opcode " + std::to_string(op.type) + " in '" + anim.name + "'");
      end_animation(state);
      return false;
  }
  // Reached only by a finished op, so a wait is met again on the next tick.
  ++state->anim_step;
  return true;
}

}  // namespace

SpriteSet* spriteset_get(int kind, int record) {
  Frame* frames = sprite_frames_get(kind, record);
  if (!frames) return nullptr;
  // Later callers that get the same array share this set, including its animations.
  if (!frames->spriteset) {
    SpriteSet* set = new SpriteSet;
    set->frames = frames;
    // The cached array may hold fewer frames than the kind names.
    set->num_frames = std::min(sprite_kinds[kind].frames, static_cast<int>(frames->arraylen));
    frames->spriteset = set;
  }
  return frames->spriteset;
}

// Does not delete the set itself: it goes when its frames are freed, which this release may cause.
// The pointer is therefore cleared.
void spriteset_unload(SpriteSet*& set) {
  if (set) {
    Frame* frames = set->frames;
    frame_release(frames);
  }
  set = nullptr;
}

void spriteset_free(SpriteSet* set) {
  if (!set) return;
  Frame* frames = set->frames;
  // frame_free clears its frame's reference before calling here: then the frames are already going.
  if (frames && frames->spriteset == set) {
    // Cleared first so that frame_free finds no set on the frame and does not free this one a
    // second time.
    frames->spriteset = nullptr;
    frame_free(frames);
  }
  delete set;
}

std::string spriteset_describe(const SpriteSet* set) {
  if (!set) return "";
  return "spriteset:<" + std::to_string(set->num_frames) + " frames: 0x" + address(set->frames) + "," +
         std::to_string(set->animations.size()) + " animations: 0x" + address(set->animations.data()) + ">";
}

SpriteState* spritestate_new(int kind, int record, int palette) {
  SpriteSet* set = spriteset_get(kind, record);
  if (!set) return nullptr;
  SpriteState* state = new SpriteState;
  state->set = set;
  // A missing palette does not fail the state; drawing copes with none.
  state->cur_frame = set->frames;
  state->pal = pal16_get(palette, kind, record);
  return state;
}

void spritestate_free(SpriteState*& state) {
  if (!state) return;
  spriteset_unload(state->set);
  pal16_release(state->pal);
  delete state;
  state = nullptr;
}

// Restarts the counters but keeps the current frame and offsets of the previous animation. An
// unknown name leaves the state stopped.
void spritestate_start(SpriteState* state, const std::string& name, int repeats) {
  if (!state || !state->set) {
    debug("spritestate_start null ptr");
    return;
  }
  state->anim_wait = 0;
  state->anim_step = 0;
  // Counts the runs after the first: 3 gives 2, while 0 gives -1, which spritestate_step neither
  // lowers nor takes as finished.
  state->anim_loop = repeats - 1;
  state->anim = nullptr;
  for (const Animation& anim : state->set->animations)
    if (anim.name == name) {
      // Points into the set's vector, so adding or removing animations while one runs can leave
      // this dangling.
      state->anim = &anim;
      return;
    }
  debug("Could not find animation '" + name + "'");
}

void spritestate_step(SpriteState* state) {
  if (!state || !state->anim) return;
  for (int done = 0; done < ANIM_OPS_PER_STEP; ++done) {
    // The end is noticed on the pass after the last op; a repeat then runs its first op in the
    // same pass.
    if (state->anim_step >= static_cast<int>(state->anim->ops.size())) {
      if (state->anim_loop == 0) {
        end_animation(state);
        return;
      }
      if (state->anim_loop > 0) --state->anim_loop;
      state->anim_step = 0;
      // An animation without ops would spin here for ever.
      if (state->anim->ops.empty()) {
        end_animation(state);
        return;
      }
    }
    if (!run_op(state, state->anim->ops[static_cast<size_t>(state->anim_step)])) return;
  }
  // Reached only when the op limit runs out without a wait, as in a looping animation that has
  // none.
  end_animation(state);
}

void spritestate_draw(const SpriteState* state, int x, int y, int scale, bool trans, int page) {
  if (!state || !state->cur_frame) {
    debug("spritestate_draw null ptr");
    return;
  }
  const Frame* f = state->cur_frame;
  frame_blit_page(f, state->pal ? &state->pal->col : nullptr, x + f->offx + state->offset_x,
                  y + f->offy + state->offset_y, scale, trans, page);
}
