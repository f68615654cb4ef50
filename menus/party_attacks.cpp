/*
 * Applies an attack to one hero or, with a nonzero spread, to each active slot that
 * valid_outside_target accepts.
 */
#include "menus/party_attacks.h"

#include "battle/outside_attacks.h"
#include "game/world/inventory.h"
#include "game/world/party.h"

int use_attack_on_party(int attack, int& target, int attacker, int spread) {
  bool applied = false;
  if (spread == 0) {
    if (valid_outside_target(target, attack)) {
      apply_attack_outside_battle(attacker, target, attack, spread);
      applied = true;
    }
  } else {
    for (int s = 0; s < ACTIVE_SLOTS; ++s) {
      if (!valid_outside_target(s, attack)) continue;
      apply_attack_outside_battle(attacker, s, attack, spread);
      applied = true;
    }
  }
  if (!applied) return 0;
  // Reached only after a use, which may have made the target invalid; a refused attack leaves
  // target unchanged.
  next_valid_target(1, target, attack, true);
  return -1;
}
