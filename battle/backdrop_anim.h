// A formation's animated backdrop: every so many ticks the next of its
// records is loaded into the backdrop page.
#pragma once

#include "battle/battle_state.h"

// One tick: counter counts the ticks of the record shown; state.backdrop steps
// through the formation's records, and the record is loaded modulo the
// package's backdrop count (with no count, none is loaded).
void animate_backdrop(BattleState& state, const int* formation, int& counter);
