// The player's target choice for the menu hero's attack, tick by tick.
#include "battle/action_end.h"
#include "battle/action_queue.h"
#include "battle/battle_arith.h"
#include "battle/battle_run.h"
#include "battle/targeting.h"
#include "data/attacks.h"
#include "gfx/controls.h"

namespace {

constexpr int CLEARED_CONTROLS = 8;  // so that this tick's press is not seen again
enum Targeting { NOT_TARGETING, SET_UP, CHOOSING, AUTOMATIC };

// A control counts as pressed only above 1; a value of 1 is ignored.
bool pressed(int control) { return control_state[control] > 1; }

void clear_controls() {
  for (int i = 0; i < CLEARED_CONTROLS; ++i) control_state[i] = 0;
}

// The hero has chosen: its meter starts again and its menu closes.
void hero_done(int h) {
  BattleRun& r = battle_run;
  r.ready_meter[h] = 0;
  r.c[h].ready = 0;
  r.state.menu_hero = -1;
  r.state.targeting = NOT_TARGETING;
}

// Looks upward from the given slot and wraps round. The last step lands on the start itself, so a
// lone targetable slot finds itself again. From -1 the search begins at slot 0; with nothing
// targetable the start comes back unchanged.
int next_targetable(int from) {
  const BattleState& st = battle_run.state;
  for (int n = 1; n <= FIGHTER_SLOTS; ++n) {
    const int i = ((from + n) % FIGHTER_SLOTS + FIGHTER_SLOTS) % FIGHTER_SLOTS;
    if (st.targetable[i]) return i;
  }
  return from;
}

void pointer_moves_itself() {
  BattleState& st = battle_run.state;
  if (st.target_random) {
    const int moves = random_below(2) + 1;
    for (int n = 0; n < moves; ++n) st.target_cursor = next_targetable(st.target_cursor);
  }
  // Starting from -1 gives the lowest targetable slot, whatever a random move chose just before.
  if (st.target_first) st.target_cursor = next_targetable(-1);
}

void player_moves_pointer() {
  BattleRun& r = battle_run;
  BattleState& st = r.state;
  const bool by_itself = st.target_random || st.target_first;
  if (st.spread_mode == 2 && (pressed(CTL_LEFT) || pressed(CTL_RIGHT)) && !by_itself) {
    for (int& s : st.selected) s = 0;
    st.spread_mode = 1;
    // Without this the same press would also move the pointer in the loop below, since spread mode
    // 1 passes the next check.
    clear_controls();
  }
  if (st.target_movable != -1 || st.spread_mode >= 2 || by_itself) return;
  struct Move { int control, direction, axis, widen; } const moves[] = {
      {CTL_UP, -1, 1, 0}, {CTL_DOWN, 1, 1, 0}, {CTL_LEFT, -1, 0, -1}, {CTL_RIGHT, 1, 0, -1}};
  for (const Move& m : moves)
    if (pressed(m.control)) move_target_cursor(m.direction, m.axis, r.c, st, m.widen);
}

}  // namespace

void choose_targets() {
  BattleRun& r = battle_run;
  BattleState& st = r.state;
  const int h = st.menu_hero;
  if (!is_hero_slot(h) || st.targeting <= NOT_TARGETING) return;
  // Cancelling drops the queued attack but leaves menu_hero alone, unlike hero_done.
  if (pressed(CTL_CANCEL)) {
    r.c[h].queued_attack = 0;
    r.action_spell_level[h] = 0;
    st.targeting = NOT_TARGETING;
    clear_controls();
    return;
  }
  // This may change targeting, so the tests below read it afresh and an automatic attack is queued
  // in the same tick.
  if (st.targeting == SET_UP) begin_targeting(st, r.c);
  if (st.targeting == AUTOMATIC) {
    AttackData attack;
    // queued_attack is one above the attack's record number, 0 standing for none.
    loadattack(attack, r.c[h].queued_attack - 1);
    autotarget(h, attack, r.c);
    hero_done(h);
    return;
  }
  if (st.targeting == NOT_TARGETING || count_set(st.targetable) == 0) return;
  pointer_moves_itself();
  player_moves_pointer();
  // Tested after the moves, so the slot confirmed is where the pointer ended this tick.
  if (pressed(CTL_USE)) confirm_targets();
}

void confirm_targets() {
  BattleRun& r = battle_run;
  BattleState& st = r.state;
  const int h = st.menu_hero;
  if (!is_hero_slot(h)) return;
  Combatant& hero = r.c[h];
  if (st.target_cursor >= 0 && st.target_cursor < FIGHTER_SLOTS) st.selected[st.target_cursor] = 1;
  int n = 0;
  // Unused entries stay -1 behind the chosen slots: slots 4 and 6 give 4, 6, -1 and so on.
  for (int& t : hero.targets) t = -1;
  for (int i = 0; i < FIGHTER_SLOTS; ++i) {
    if (!st.selected[i]) continue;
    hero.targets[n++] = i;
    if (st.targets_dead) hero.keep_if_dead[i] = -1;
  }
  queue_action(r.c, h);
  hero_done(h);
  st.targets_dead = 0;
}
