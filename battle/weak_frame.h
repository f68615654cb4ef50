// The pose of a hero low on HP.
#pragma once

#include <span>

#include "game/world/combatant.h"

// A hero (slot 0-3) whose HP is below a fifth of its maximum kneels (frame 6)
// while no victory is being shown (victory_state 0); otherwise nothing.
void set_weak_frame(int slot, std::span<Combatant> c, int victory_state);
