// The menu hero's target choice: preparing it, and the pointer's moves.
#include <cstdint>

#include "battle/battle_state.h"
#include "battle/targeting.h"
#include "data/attacks.h"
#include "game/world/party.h"

namespace {

constexpr int ANYONE_CLASS = 3;
constexpr int AUTO_ATTACK_BIT = 54;
constexpr int FARTHEST_MOVE = 999;  // a pointer move is shorter than this

enum TargetSetting { SETTING_FOCUSED, SETTING_SPREAD, SETTING_OPTIONAL_SPREAD, SETTING_ROULETTE, SETTING_FIRST };

// Widened so that differences of two coordinates cannot overflow an int.
int64_t coordinate(const Combatant& who, int axis) { return axis == 0 ? who.x : who.y; }

void select_all_targetable(BattleState& state) {
  for (int i = 0; i < FIGHTER_SLOTS; ++i) state.selected[i] = state.targetable[i] != 0;
}

}  // namespace

// Clears the former choice before any early return, so a bad hero slot or an attack without
// targets leaves targeting at 0. Otherwise it ends at 3 for an automatic attack or 2 for a choice
// with a cursor.
void begin_targeting(BattleState& state, std::span<Combatant> c) {
  const int h = state.menu_hero;
  state.spread_mode = state.target_movable = state.target_random = state.target_first = 0;
  state.target_cursor = 0;
  state.targets_dead = 0;
  state.targeting = 0;
  for (int& s : state.selected) s = 0;
  if (h < 0 || h >= ACTIVE_SLOTS) return;
  for (int& t : c[h].targets) t = -1;
  for (int& k : c[h].keep_if_dead) k = 0;
  // A hero with no attack queued has nothing to aim.
  if (c[h].queued_attack <= 0) {
    for (int& t : state.targetable) t = 0;
    return;
  }
  AttackData attack;
  loadattack(attack, c[h].queued_attack - 1);
  valid_targets(state.targetable, h, attack, c);
  state.targets_dead = targets_dead_heroes(h, attack) ? -1 : 0;
  if (attack.TargetClass == ANYONE_CLASS) state.target_cursor = FIRST_ENEMY_SLOT;
  // Nothing can be aimed at, so targeting stays 0.
  if (count_set(state.targetable) == 0) return;
  if (attack.Flags[AUTO_ATTACK_BIT]) {
    state.targeting = 3;
    return;
  }
  switch (attack.TargetSetting) {
    case SETTING_FOCUSED: state.target_movable = -1; break;
    case SETTING_SPREAD: select_all_targetable(state); break;
    case SETTING_OPTIONAL_SPREAD:
      state.target_movable = -1;
      // Mode 1 means the choice may still widen to all targets; move_target_cursor raises it to 2
      // when it does.
      state.spread_mode = 1;
      break;
    case SETTING_ROULETTE: state.target_random = -1; break;
    case SETTING_FIRST: state.target_first = -1; break;
    default: break;
  }
  state.target_cursor = pick_target(state.targetable, h, attack, c);
  // A negative cursor means that no target was picked, so the choice does not start.
  state.targeting = state.target_cursor < 0 ? 0 : 2;
}

int target_candidates(int* set, int direction, int axis, std::span<const Combatant> c, const BattleState& state) {
  for (int i = 0; i < FIGHTER_SLOTS; ++i) set[i] = 0;
  const int from = state.target_cursor;
  if (from < 0 || from >= FIGHTER_SLOTS) return 0;
  int n = 0;
  for (int i = 0; i < FIGHTER_SLOTS; ++i) {
    if (!state.targetable[i]) continue;
    // Direction is the sign of the move along the axis: from x 200 with -1, a target at 150 gives
    // 50 and counts. Zero is refused, which leaves out the cursor's own slot and those level with
    // it.
    if ((coordinate(c[i], axis) - coordinate(c[from], axis)) * direction <= 0) continue;
    set[i] = 1;
    ++n;
  }
  return n;
}

void move_target_cursor(int direction, int axis, std::span<Combatant> c, BattleState& state, int widen) {
  int set[FIGHTER_SLOTS];
  if (target_candidates(set, direction, axis, c, state) == 0) {
    // Pushing towards a side with no target is what selects all of them, if the caller asks for
    // widening and the attack offers it.
    if (widen == -1 && state.spread_mode == 1) {
      select_all_targetable(state);
      state.spread_mode = 2;
    }
    return;
  }
  // Kept apart because the loop moves target_cursor while distances are still measured from the
  // old slot.
  const int from = state.target_cursor;
  int64_t best = FARTHEST_MOVE;
  for (int i = 0; i < FIGHTER_SLOTS; ++i) {
    if (!set[i]) continue;
    const int64_t d = (coordinate(c[i], axis) - coordinate(c[from], axis)) * direction;
    // The nearest along the axis wins, whatever its offset on the other one. On a tie the lower
    // slot stays, and a target 999 or more away is not reached.
    if (d < best) {
      best = d;
      state.target_cursor = i;
    }
  }
}

// Counts nonzero entries, so flags of 1 and -1 weigh the same. The set must hold FIGHTER_SLOTS
// entries.
int count_set(const int* set) {
  int n = 0;
  for (int i = 0; i < FIGHTER_SLOTS; ++i) n += set[i] != 0;
  return n;
}

// Reads HP from the battle's combatants, while count_living_heroes reads the party's own stats; an
// empty party slot counts in neither.
int count_living_battle_heroes(std::span<const Combatant> c) {
  int n = 0;
  for (int s = 0; s < ACTIVE_SLOTS; ++s) n += party_slots[s] > 0 && c[s].stat_cur[STAT_HP] > 0;
  return n;
}

int count_living_heroes() {
  int n = 0;
  for (int s = 0; s < ACTIVE_SLOTS; ++s) n += party_slots[s] > 0 && hero_stats[s][STAT_CUR][STAT_HP] > 0;
  return n;
}
