// The party: adding heroes and the new-game reset of their surroundings.
#pragma once

// Puts hero id hero - 1 into the party slot; level -1 uses the hero's default level.
void add_hero(int hero, int slot, int level);
// At each title: the party's trail, steps and walk frames back to their start.
void reset_party_positions();
// The first party slot from first toward last (step +1 or -1) holding hero id + 1
// v (-1: any hero, 0: an empty slot); -1 when none.
int find_party_slot(int v, int first, int last, int step);
// The slot of the rank-th occupied active slot (0..3); -1 for a bad rank or too few heroes.
int rank_to_slot(int rank);
