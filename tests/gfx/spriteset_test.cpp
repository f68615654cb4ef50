// Sprite sets over cached walkabout frames: named animations stepped tick by
// tick, their limits and refusals, and freeing the set with its frames.
#include "gfx/spriteset.h"

#include <gtest/gtest.h>

#include <vector>

#include "gfx/frame.h"
#include "gfx/sprite_cache.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

constexpr int WALKABOUT = 4;  // 8 frames of 20 x 20

class SpriteSets : public ::testing::Test {
 protected:
  void SetUp() override {
    sprite_cache_init();
    // Set 3 of the walkabouts, cached as if it had been loaded.
    Frame* frames = frame_create(20, 20, 8);
    // The key combines set number and kind, so spritestate_new(WALKABOUT, 3, ...) finds these
    // frames without a file. The release that follows gives up only this function's reference; the
    // cache still holds the frames.
    sprite_cache_add(3 + SPRITE_KEY_KIND_STEP * WALKABOUT, frames);
    frame_release(frames);
    state = spritestate_new(WALKABOUT, 3, 0);
  }
  void TearDown() override {
    // The state goes first, while the cache it took its frames from still exists.
    spritestate_free(state);
    sprite_empty_cache();
    sprite_cache_shutdown();
  }
  // Animations belong to the set, not to the state, so every state sharing the set would see them.
  void add(const std::string& name, std::vector<AnimOp> ops) { state->set->animations.push_back({name, ops}); }
  // Steps n ticks and gives the frame number after each.
  std::vector<int> frames_over(int n) {
    // The step comes before the reading, so the first entry is the frame after one tick, not the
    // starting frame.
    std::vector<int> seen;
    for (int i = 0; i < n; ++i) {
      spritestate_step(state);
      seen.push_back(state->frame_num);
    }
    return seen;
  }
  // Declared first, so it is constructed before graphics and destroyed after it.
  GameStateGuard guard;
  TestGraphics graphics;
  SpriteState* state = nullptr;
};

TEST_F(SpriteSets, AWaitHoldsTheFrameForItsTicks) {
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state->set->num_frames, 8);
  add("walk", {{ANIM_SET_FRAME, 1, 0}, {ANIM_WAIT, 2, 0}, {ANIM_SET_FRAME, 2, 0}});
  spritestate_start(state, "walk", 1);
  // Tick 1 sets frame 1 and starts the wait, tick 2 is spent waiting, and tick 3 sets frame 2 and
  // runs off the end.
  EXPECT_EQ(frames_over(3), (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(state->anim, nullptr) << "one run, then it ends";
  EXPECT_EQ(state->cur_frame, frame_element(state->set->frames, 2));
}

TEST_F(SpriteSets, RepeatsAndOffsets) {
  // Each run takes one tick because of its single wait. It sets the offset afresh, so three runs
  // still end at 5 + 1 = 6 and -1 + 2 = 1 instead of adding up. The fourth step finishes the last
  // wait and ends the animation.
  add("bob", {{ANIM_SET_OFFSET, 5, -1}, {ANIM_ADD_OFFSET, 1, 2}, {ANIM_WAIT, 1, 0}});
  spritestate_start(state, "bob", 3);
  for (int i = 0; i < 3; ++i) {
    spritestate_step(state);
    EXPECT_NE(state->anim, nullptr) << "run " << i;
  }
  EXPECT_EQ(state->offset_x, 6);
  EXPECT_EQ(state->offset_y, 1);
  spritestate_step(state);
  EXPECT_EQ(state->anim, nullptr);
  add("spin", {{ANIM_SET_FRAME, 4, 0}, {ANIM_WAIT, 2, 0}, {ANIM_SET_FRAME, 5, 0}, {ANIM_WAIT, 2, 0}});
  spritestate_start(state, "spin", 0);  // for ever
  EXPECT_EQ(frames_over(8), (std::vector<int>{4, 4, 5, 5, 4, 4, 5, 5}));
  EXPECT_NE(state->anim, nullptr);
}

TEST_F(SpriteSets, BadAnimationsEndAndAreLogged) {
  struct Case {
    const char* label;
    std::vector<AnimOp> ops;
    std::string line;  // "" for no line
  } cases[] = {
      {"frame past the end", {{ANIM_SET_FRAME, 8, 0}}, "Animation 'a': illegal frame number 8"},
      {"negative frame", {{ANIM_SET_FRAME, -1, 0}}, "Animation 'a': illegal frame number -1"},
      {"bad opcode", {{9, 0, 0}}, "bad animation opcode 9 in 'a'"},
      {"41 ops without a wait", std::vector<AnimOp>(41, {ANIM_ADD_OFFSET, 1, 0}), ""},
      {"no ops, for ever", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // All cases share one state, so the animations, frame and offset are put back before each;
    // otherwise a case could pass or fail on what the previous one left.
    state->set->animations.clear();
    state->frame_num = 0;
    state->cur_frame = state->set->frames;
    state->offset_x = 0;
    add("a", c.ops);
    spritestate_start(state, "a", 0);
    LogCapture log;
    spritestate_step(state);
    EXPECT_EQ(state->anim, nullptr);
    EXPECT_EQ(state->frame_num, 0);
    EXPECT_EQ(state->cur_frame, state->set->frames);
    // An empty line only skips this check; it does not require the log to stay empty.
    if (!c.line.empty()) {
      EXPECT_TRUE(log.contains(c.line));
    }
  }
  // The last case has no ops, so the offset is still the 0 set before it. The 41 ops are run again
  // below because the loop never looks at their offset.
  EXPECT_EQ(state->offset_x, 0);
  state->set->animations.clear();
  add("long", std::vector<AnimOp>(41, {ANIM_ADD_OFFSET, 1, 0}));
  spritestate_start(state, "long", 0);
  spritestate_step(state);
  EXPECT_EQ(state->offset_x, 40) << "40 ops in one step, then it ends";
}

TEST_F(SpriteSets, MissingNameLeavesNothingRunning) {
  add("walk", {{ANIM_WAIT, 5, 0}});
  spritestate_start(state, "walk", 0);
  LogCapture log;
  // Names are matched by case, so "Walk" is not "walk". The failed start also stops the animation
  // already running.
  spritestate_start(state, "Walk", 0);
  EXPECT_TRUE(log.contains("Could not find animation 'Walk'"));
  EXPECT_EQ(state->anim, nullptr);
}

TEST_F(SpriteSets, TheSetIsSharedAndDescribed) {
  SpriteSet* again = spriteset_get(WALKABOUT, 3);
  EXPECT_EQ(again, state->set);
  EXPECT_NE(frame_describe(state->set->frames).find("spriteset:<8 frames: 0x"), std::string::npos);
  // Gives back the reference from spriteset_get and clears the caller's pointer; the state's own
  // reference keeps the set usable.
  spriteset_unload(again);
  EXPECT_EQ(again, nullptr);
  EXPECT_EQ(state->set->frames->spriteset, state->set) << "the set stays with its frames";
}

}  // namespace
