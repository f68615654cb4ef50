// Where a hero stands in the active party.
#pragma once

// The rank (0..3, counting only filled slots in slot order) of the active slot
// holding the hero, the last one when several do; -1 when it is not active.
int hero_to_rank(int hero);
