#include "battle/weak_frame.h"

void set_weak_frame(int slot, std::span<Combatant> c, int victory_state) {
  if (!is_hero_slot(slot) || slot >= static_cast<int>(c.size()) || victory_state != 0) return;
  const Combatant& who = c[slot];
  // HP < max / 5 as reals: 5 x HP < max, in 64 bits.
  if (5 * static_cast<long long>(who.stat_cur[STAT_HP]) < who.stat_max[STAT_HP]) c[slot].frame = 6;
}
