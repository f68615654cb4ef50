/*
 * Ranks a hero by counting the filled active slots before the one that holds it.
 */
#include "script/commands/hero_ranks.h"

#include "game/world/party.h"

int hero_to_rank(int hero) {
  int rank = -1;
  int filled = 0;
  for (int slot = 0; slot < ACTIVE_SLOTS; slot++) {
    if (party_slots[slot] == 0) continue;
    if (party_slots[slot] == static_cast<long long>(hero) + 1) rank = filled;
    filled++;
  }
  return rank;
}
