// The party: who is in which slot, adding heroes and the new-game reset of
// their surroundings.
#pragma once

#include <string>

constexpr int PARTY_SLOTS = 41;  // party slots 0..40; 0..3 are the active party

extern int party_slots[PARTY_SLOTS];         // hero id + 1 in each slot, 0 empty
extern std::string hero_names[PARTY_SLOTS];  // the name of the hero in each slot

// Start-up, leaving a package, tests: every slot empty and unnamed.
void party_reset();

// Puts hero id hero - 1 into the party slot; level -1 uses the hero's default level.
void add_hero(int hero, int slot, int level);
// At each title and before a load: the starting money, walking speed 4 for every
// rank and the whole trail on the start tile (gen 102, 103) facing down. The
// inventory is not cleared here yet: it arrives with its module.
void reset_party_positions();
// The first party slot from first toward last (step +1 or -1) holding hero id + 1
// v (-1: any hero, 0: an empty slot); -1 when none.
int find_party_slot(int v, int first, int last, int step);
// The slot of the rank-th occupied active slot (0..3); -1 for a bad rank or too few heroes.
int rank_to_slot(int rank);
// Moves x, y by dist in direction dir (0 up, 1 right, 2 down, 3 left); any other direction leaves them.
void step_position(int& x, int& y, int dir, int dist);
