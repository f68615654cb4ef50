/*
 * Applies one dose to a combatant's HP and puts the amount in its damage text. The text shows the
 * dose after the cap but before the HP limits: regeneration of 10 at 95 of 100 shows +10 and adds
 * 5.
 */
#include "battle/status_damage.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/hit_resolution.h"
#include "data/debug_log.h"
#include "data/general_data.h"

void apply_status_damage(int amount, int slot, std::span<Combatant> combatants) {
  if (slot < 0 || slot >= static_cast<int>(combatants.size())) {
    debug("apply_status_damage: bad slot " + std::to_string(slot));
    return;
  }
  Combatant& who = combatants[slot];
  if (gen[GEN_DAMAGE_CAP] > 0) amount = std::min(amount, gen[GEN_DAMAGE_CAP]);
  show_damage_text(who);
  // Widened before negating, since the lowest int has no positive counterpart.
  int64_t size = amount < 0 ? -int64_t{amount} : amount;
  who.damage_text.text = (amount < 0 ? "+" : "") + std::to_string(size);
  int& hp = who.stat_cur[STAT_HP];
  int64_t now = std::max<int64_t>(int64_t{hp} - amount, 0);  // raised to 0, then lowered to the top
  hp = static_cast<int>(std::min<int64_t>(now, std::max(hp, who.stat_max[STAT_HP])));
}
