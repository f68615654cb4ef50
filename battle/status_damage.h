// The periodic dose of poison or regeneration a combatant takes.
#pragma once

#include <span>

#include "game/world/combatant.h"

// Poison (amount > 0) or regeneration (amount < 0) on the HP of the combatant in
// slot, shown over it; the HP stays within 0 and the larger of itself and its
// maximum. The damage cap holds only the poison. A slot outside combatants is
// logged and nothing changes.
void apply_status_damage(int amount, int slot, std::span<Combatant> combatants);
