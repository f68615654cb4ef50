// The hero-target picker of items and spells used outside battle: the active
// heroes beside each other's values, one of them or all chosen, the attack
// applied or the spell taught.
#pragma once

#include <string>

// The picker's memory for the whole run: the hero last chosen (party slot
// 0..3, -1 none) and the spread (0 one target, else how many valid ones).
extern int item_target_cursor;
extern int item_target_spread;
// Start-up, leaving a package, tests: no hero chosen yet, one target.
void item_target_reset();

// Opens the picker for an attack (an id, -1 none) or for a spell to teach (an
// attack id, -1 none), under the caption, moved right by x_offset pixels. -1
// when the attack was applied or the spell learnt; 0 when cancelled, when the
// hero could not learn it, or when nobody could take the attack.
int pick_item_target(int attack, int teach_spell, const std::string& caption, int x_offset);
