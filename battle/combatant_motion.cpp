// The per-tick motion and frames of the battle's slots.
#include <algorithm>

#include "battle/battle_arith.h"
#include "battle/battle_run.h"
#include "battle/ready_meters.h"
#include "battle/weak_frame.h"

namespace {

constexpr int MOVING_SLOTS = WEAPON_SLOT;  // the weapon follows its hero by the script alone
constexpr int DEAD_HERO_FRAME = 7;
constexpr int RUN_OFF_STEP = 10;
constexpr int RANDOM_FRAMES = 3;

void hero_poses() {
  BattleRun& r = battle_run;
  for (int i = 0; i < ACTIVE_SLOTS; ++i) {
    Combatant& who = r.c[i];
    if (r.alt_frame[i] == 1) who.frame ^= r.tick_parity;
    if (i != r.state.acting) set_weak_frame(i, r.c, r.victory.state);
    if (r.victory.state > 0 && who.stat_cur[STAT_HP] > 0 && r.tick_parity == 0) who.frame = who.frame == 0 ? 2 : 0;
  }
}

void step_axis(int& pos, int& ticks, int speed) {
  if (ticks == 0) return;
  pos += (ticks > 0 ? 1 : -1) * speed;
  ticks += ticks > 0 ? -1 : 1;
}

// The row is package data and the step follows it: both stay within the rows
// that exist, and a row ends at its first -1 (row 3 at once: a random frame).
void animate_graphic(Combatant& g) {
  const int row = std::clamp(g.anim_pattern, 0, FRAME_PATTERNS - 1);
  const int* cells = battle_run.state.frame_patterns[row];
  int length = 0;
  while (length < FRAME_PATTERN_CELLS && cells[length] != -1) ++length;
  g.anim_step += 1;
  if (g.anim_step < 0 || g.anim_step >= length) g.anim_step = 0;
  g.frame = length == 0 ? random_below(RANDOM_FRAMES) : cells[g.anim_step];
}

void dying() {
  BattleRun& r = battle_run;
  for (int i = 0; i < FIGHTER_SLOTS; ++i) {
    Combatant& who = r.c[i];
    if (who.death_ticks <= 0) continue;
    if (is_hero_slot(i)) {
      who.frame = DEAD_HERO_FRAME;
      continue;
    }
    if (who.runs_off) {
      who.x -= RUN_OFF_STEP;
      who.flipped = 1;
    }
    if (--who.death_ticks == 0) who.present = 0;
  }
}

}  // namespace

void move_combatants() {
  hero_poses();
  for (int i = 0; i < MOVING_SLOTS; ++i) {
    Combatant& who = battle_run.c[i];
    step_axis(who.x, who.move_ticks_x, who.move_speed_x);
    step_axis(who.y, who.move_ticks_y, who.move_speed_y);
    step_axis(who.z, who.move_ticks_z, who.move_speed_z);
  }
  for (int i = FIRST_GRAPHIC_SLOT; i < WEAPON_SLOT; ++i)
    if (battle_run.c[i].present == 1) animate_graphic(battle_run.c[i]);
  dying();
}
