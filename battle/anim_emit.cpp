// Writing the animation script, and turning it round.
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <span>

#include "battle/anim_script.h"
#include "battle/battle_run.h"
#include "data/wordstack.h"

namespace {

// The instruction goes first, then its operands in the order run_instruction pops them; a change
// of order or number here needs the same change there. Each word is stored in 16 bits, so a value
// must fit that.
void emit(std::initializer_list<int> words) { wordstack_push16_each(std::span<const int>(words.begin(), words.size())); }

}  // namespace

void anim_end() { emit({ANIM_END}); }
void anim_move_by(int slot, int ticks_x, int ticks_y, int speed_x, int speed_y) {
  emit({ANIM_MOVE_BY, slot, ticks_x, ticks_y, speed_x, speed_y});
}
void anim_place(int slot, int x, int y, int flipped) { emit({ANIM_PLACE, slot, x, y, flipped}); }
void anim_show(int slot) { emit({ANIM_SHOW, slot}); }
void anim_hide(int slot) { emit({ANIM_HIDE, slot}); }
void anim_frame(int slot, int frame) { emit({ANIM_FRAME, slot, frame}); }
void anim_move_to(int slot, int x, int y, int ticks_x, int ticks_y) { emit({ANIM_MOVE_TO, slot, x, y, ticks_x, ticks_y}); }
void anim_wait_motion() { emit({ANIM_WAIT_MOTION}); }
void anim_hit(int target, int last_target) { emit({ANIM_HIT, target, last_target}); }
void anim_set_z(int slot, int z) { emit({ANIM_SET_Z, slot, z}); }
void anim_pause(int ticks) { emit({ANIM_PAUSE, ticks}); }
void anim_blink(int slot) { emit({ANIM_BLINK, slot}); }
void anim_move_z(int slot, int ticks_z, int speed_z) { emit({ANIM_MOVE_Z, slot, ticks_z, speed_z}); }
void anim_sound(int effect) { emit({ANIM_SOUND, effect}); }
void anim_align_axis(int slot, int other, int mode, int offset) { emit({ANIM_ALIGN_AXIS, slot, other, mode, offset}); }
void anim_centre_on(int slot, int other, int offset_x, int offset_y) {
  emit({ANIM_CENTRE_ON, slot, other, offset_x, offset_y});
}
void anim_align(int slot, int other, int x_mode, int y_mode, int offset_x, int offset_y) {
  emit({ANIM_ALIGN, slot, other, x_mode, y_mode, offset_x, offset_y});
}
void anim_move_ticks(int slot, int ticks_x, int ticks_y, int divisor_x, int divisor_y) {
  emit({ANIM_MOVE_TICKS, slot, ticks_x, ticks_y, divisor_x, divisor_y});
}
void anim_flip(int slot, int flipped) { emit({ANIM_FLIP, slot, flipped}); }

// In the stack's own bytes: a bounce through a fixed buffer would cap the
// script, and hits times targets has no cap.
void anim_reverse() { wordstack_reverse16(battle_stack_base); }

void anim_discard() {
  // wordstack_used counts bytes and a word takes two: 40 used over a base of 10 drops 15 words. A
  // negative base counts as 0. Nothing is dropped when the script was read to its last word.
  wordstack_drop16((wordstack_used() - std::max(battle_stack_base, 0)) / 2);
}
