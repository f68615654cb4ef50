// The tags an attack sets or clears as it is used.
#pragma once

struct AttackTagSet;

// At moment (1 each hit attempt, 2 a hit, 3 a miss, 4 the target's HP reached
// 0): when the record is for that moment and its condition tag holds, sets tag
// |Tag| (clears it for a negative Tag).
void apply_attack_tag(const AttackTagSet& record, int moment);
