// The animation script of a battle action: 16-bit instructions on the word
// stack above battle_stack_base, written once by the action's builder, turned
// end for end, then run a few instructions per tick until the end instruction.
#pragma once

enum BattleAnimOp {
  ANIM_END = 0,
  ANIM_MOVE_BY = 2,
  ANIM_PLACE = 3,
  ANIM_SHOW = 5,
  ANIM_HIDE = 6,
  ANIM_FRAME = 7,
  ANIM_MOVE_TO = 8,
  ANIM_WAIT_MOTION = 9,
  ANIM_HIT = 10,
  ANIM_SET_Z = 11,
  ANIM_PAUSE = 13,
  ANIM_BLINK = 14,
  ANIM_MOVE_Z = 15,
  ANIM_SOUND = 16,
  ANIM_ALIGN_AXIS = 17,
  ANIM_CENTRE_ON = 18,
  ANIM_ALIGN = 19,
  ANIM_MOVE_TICKS = 20,
  ANIM_FLIP = 21,
};

// Each pushes its opcode, then its operands in this order.
void anim_end();
void anim_move_by(int slot, int ticks_x, int ticks_y, int speed_x, int speed_y);
void anim_place(int slot, int x, int y, int flipped);
void anim_show(int slot);
void anim_hide(int slot);
void anim_frame(int slot, int frame);
void anim_move_to(int slot, int x, int y, int ticks_x, int ticks_y);
void anim_wait_motion();
void anim_hit(int target, int last_target);
void anim_set_z(int slot, int z);
void anim_pause(int ticks);
void anim_blink(int slot);
void anim_move_z(int slot, int ticks_z, int speed_z);
void anim_sound(int effect);
void anim_align_axis(int slot, int other, int mode, int offset);
void anim_centre_on(int slot, int other, int offset_x, int offset_y);
void anim_align(int slot, int other, int x_mode, int y_mode, int offset_x, int offset_y);
void anim_move_ticks(int slot, int ticks_x, int ticks_y, int divisor_x, int divisor_y);
void anim_flip(int slot, int flipped);

// Turns the words above battle_stack_base end for end, in place, so that the
// first word written is the first popped; a script of any length fits.
void anim_reverse();
// Drops whatever is left of the script.
void anim_discard();
// One tick of the running script on battle_run: waits, then instructions until
// a wait or the end; at the end the end-of-action step and the attack's chains.
void run_battle_anim();
// The one hit instruction: the hit of the action on target, its effects and,
// once per action, its costs.
void anim_hit_target(int target, int last_target);
