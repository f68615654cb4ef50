// Running the animation script: the waits, and each instruction's effect.
#include <string>

#include "battle/action_end.h"
#include "battle/anim_script.h"
#include "battle/attack_chains.h"
#include "battle/battle_arith.h"
#include "battle/battle_run.h"
#include "battle/weak_frame.h"
#include "data/debug_log.h"
#include "data/wordstack.h"
#include "gfx/audio/audio.h"

namespace {

constexpr int MOTION_SLOTS = WEAPON_SLOT;  // the weapon does not hold up a wait for motion

// Nothing below the script is read as a part of it: past its end every word is 0, the end.
int pop() { return wordstack_used() > battle_stack_base ? wordstack_pop16() : 0; }

// A slot operand; the script is the builder's, but a word out of range must not index past the array.
Combatant* slot_of(int slot) {
  if (slot < 0 || slot >= COMBATANT_SLOTS) {
    debug("run_battle_anim: bad slot " + std::to_string(slot));
    return nullptr;
  }
  return &battle_run.c[slot];
}

bool anything_moves() {
  for (int i = 0; i < MOTION_SLOTS; ++i) {
    const Combatant& w = battle_run.c[i];
    // Tests for nonzero rather than positive, since scripts carry negative tick counts, such as
    // the -24 from rain_repeat.
    if (w.move_ticks_x != 0 || w.move_ticks_y != 0 || w.move_ticks_z != 0) return true;
  }
  return false;
}

// 50 over 6 ticks is 8.33, rounded to 8, which comes to 48, so a move can end slightly off its
// mark. Zero ticks give speed 0 instead of a division by zero.
int speed_over(double distance, int ticks) { return ticks == 0 ? 0 : round_even(distance / ticks); }

void end_instruction() {
  BattleRun& r = battle_run;
  for (int i = 0; i < FIGHTER_SLOTS; ++i) {
    Combatant& w = r.c[i];
    if (is_hero_slot(i)) set_weak_frame(i, r.c, r.victory.state);
    // Heroes always return to their home place; an enemy that is running off stays where its run
    // has taken it.
    if (is_hero_slot(i) || w.runs_off == 0) {
      w.x = w.home_x;
      w.y = w.home_y;
    }
  }
  r.state.attack = -1;
}

void align(Combatant& w, const Combatant& o, int x_mode, int y_mode, int dx, int dy) {
  // A nonzero mode lines up the right or bottom edges, 0 the left or top: at x 100 and width 50, a
  // slot 20 wide goes to 130.
  w.x = (x_mode ? o.x + o.w - w.w : o.x) + dx;
  w.y = (y_mode ? o.y + o.h - w.h : o.y) + dy;
}

void run_instruction(int op) {
  BattleRun& r = battle_run;
  switch (op) {
    case ANIM_END: end_instruction(); return;
    // anim_wait is 0 to go on, positive for ticks left, and -1 to wait until motion ends.
    case ANIM_WAIT_MOTION: r.state.anim_wait = -1; return;
    case ANIM_PAUSE: r.state.anim_wait = pop(); return;
    case ANIM_SOUND: sfx_play(pop(), false); return;
    case ANIM_HIT: {
      const int t = pop();
      const int last = pop();
      anim_hit_target(t, last);
      return;
    }
    default: break;
  }
  // Returns before the slot is popped, which would otherwise swallow the first word of the next
  // instruction.
  if (op < 0 || op > ANIM_FLIP || op == 1 || op == 4 || op == 12) return;  // no operands
  const int s = pop();
  Combatant* who = slot_of(s);
  const bool hero = is_hero_slot(s);
  switch (op) {
    case ANIM_MOVE_BY: {
      // Declarators are evaluated left to right, so the pops match the order written. They also
      // come before the null check: a bad slot must still use up its operands, or the next pop
      // would take one for an instruction.
      const int tx = pop(), ty = pop(), vx = pop(), vy = pop();
      if (!who) return;
      who->move_ticks_x = tx, who->move_ticks_y = ty, who->move_speed_x = vx, who->move_speed_y = vy;
      return;
    }
    case ANIM_PLACE: {
      const int x = pop(), y = pop(), f = pop();
      if (who) who->x = x, who->y = y, who->flipped = f;
      return;
    }
    case ANIM_SHOW: if (who) who->present = 1; return;
    case ANIM_HIDE: if (who) who->present = 0; return;
    case ANIM_FRAME: {
      const int f = pop();
      if (who) who->frame = f;
      if (hero) r.alt_frame[s] = 0;
      return;
    }
    case ANIM_MOVE_TO: {
      const int x = pop(), y = pop(), tx = pop(), ty = pop();
      if (!who) return;
      // The speed is worked out from where the slot stands now, so the same instruction suits any
      // starting point.
      who->move_speed_x = speed_over(double(x) - who->x, tx);
      who->move_speed_y = speed_over(double(y) - who->y, ty);
      who->move_ticks_x = tx, who->move_ticks_y = ty;
      return;
    }
    case ANIM_SET_Z: {
      const int z = pop();
      if (who) who->z = z;
      return;
    }
    case ANIM_BLINK:
      if (who) who->frame = 0;
      // Toggles between 0 and 1; any other value becomes 0.
      if (hero) r.alt_frame[s] = 1 - (r.alt_frame[s] != 0);
      return;
    case ANIM_MOVE_Z: {
      const int t = pop(), v = pop();
      if (who) who->move_ticks_z = t, who->move_speed_z = v;
      return;
    }
    case ANIM_ALIGN_AXIS: {
      const int o = pop(), mode = pop(), off = pop();
      const Combatant* other = slot_of(o);
      if (!who || !other) return;
      // The mode picks both axis and edge: 0 top, 1 right, 2 bottom, 3 left. The other axis is
      // left alone.
      if (mode == 0) who->y = other->y + off;
      if (mode == 1) who->x = other->x + other->w - who->w + off;
      if (mode == 2) who->y = other->y + other->h - who->h + off;
      if (mode == 3) who->x = other->x + off;
      return;
    }
    case ANIM_CENTRE_ON: {
      const int o = pop(), dx = pop(), dy = pop();
      const Combatant* other = slot_of(o);
      if (!who || !other) return;
      // Halved as a double so an odd difference keeps its half until the rounding. At x 100 and
      // width 50, a slot 20 wide goes to 115.
      who->x = round_even(other->x + (double(other->w) - who->w) / 2 + dx);
      who->y = round_even(other->y + (double(other->h) - who->h) / 2 + dy);
      return;
    }
    case ANIM_ALIGN: {
      const int o = pop(), xm = pop(), ym = pop(), dx = pop(), dy = pop();
      const Combatant* other = slot_of(o);
      if (who && other) align(*who, *other, xm, ym, dx, dy);
      return;
    }
    case ANIM_MOVE_TICKS: {
      const int tx = pop(), ty = pop(), dx = pop(), dy = pop();
      if (!who) return;
      // The x speed follows the y ticks: the one emitter passes 0, keeping the step's speed.
      if (ty != 0) who->move_speed_x = speed_over(tx, dx);
      // A zero divisor keeps the y speed from the earlier move.
      if (dy != 0) who->move_speed_y = speed_over(ty, dy);
      who->move_ticks_x = tx, who->move_ticks_y = ty;
      return;
    }
    case ANIM_FLIP: {
      const int f = pop();
      if (who) who->flipped = f;
      return;
    }
    default: return;
  }
}

void after_the_action() {
  BattleRun& r = battle_run;
  end_of_action();
  // An action stopped midway leaves words behind; they go before a chained attack is considered.
  anim_discard();
  // ElseChain gets its turn only when Chain did not take effect.
  if (!run_attack_chain(r.attack.Chain, r.attack, r.state, r.c, r.enemy_words))
    run_attack_chain(r.attack.ElseChain, r.attack, r.state, r.c, r.enemy_words);
}

}  // namespace

void run_battle_anim() {
  BattleState& st = battle_run.state;
  // A pause of 3 returns on two calls, with 2 and then 1 left; the third reaches 0 and carries on
  // with the script.
  if (st.anim_wait > 0 && --st.anim_wait > 0) return;
  if (st.anim_wait == -1) {
    // Cleared and then set again if something still moves, so the wait is tested afresh on each
    // call.
    st.anim_wait = 0;
    if (anything_moves()) {
      st.anim_wait = -1;
      return;
    }
  }
  // From here instructions run one after another within this call, until one sets a wait or attack
  // becomes -1.
  st.anim_wait = 0;
  while (st.anim_wait == 0 && st.attack != -1) run_instruction(pop());
  if (st.attack == -1) after_the_action();
}
