// An attack used on the active heroes outside battle: by an item or a spell
// through the target picker, or by a script.
#pragma once

// Applies the attack (an id) from the attacker slot (-1: the party's averaged
// stats) to the target slot when it may take it, or with a spread (not 0) to
// every active hero that may, in slot order, the spread passed on as the
// number sharing it. -1 when it was applied to at least one hero, and then the
// target is checked again: kept while still valid, else the next valid one,
// else -1. 0 when nobody could take it.
int use_attack_on_party(int attack, int& target, int attacker, int spread);
