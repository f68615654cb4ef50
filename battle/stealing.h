// Stealing an item from an enemy with an attack that steals.
#pragma once

#include "battle/battle_state.h"
#include "battle/enemy_slots.h"

struct AttackData;

// A hero's stealing attack on an enemy: tries the target's items (enemy words
// 17-21) and says so in the caption. True when an item was stolen; an enemy
// that could be robbed once has nothing left after.
bool try_steal(BattleState& state, int attacker, int target, const AttackData& attack, EnemyWordTable& enemy_words);
// The item (chance in percent), else the rare item (its chance), goes to the
// inventory: that item + 1, or 0 when neither (nor an item past the last one).
int steal_roll(int item, int chance, int rare_item, int rare_chance);
