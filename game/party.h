// The party: adding heroes and the new-game reset of their surroundings.
#pragma once

// Puts hero id hero - 1 into the party slot; level -1 uses the hero's default level.
void add_hero(int hero, int slot, int level);
// At each title: the party's trail, steps and walk frames back to their start.
void reset_party_positions();
