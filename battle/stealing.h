// Stealing an item from an enemy with an attack that steals.
#pragma once

#include "battle/battle_state.h"
#include "data/enemies.h"

struct AttackData;

// The battle's copy of the enemy records, one per enemy slot 4-11.
using EnemyWords = int[ENEMY_SLOT_COUNT][ENEMY_WORDS];

// A hero's stealing attack on an enemy: tries the target's items (enemy words
// 17-21) and says so in the caption. True when an item was stolen; an enemy
// that could be robbed once has nothing left after.
bool try_steal(BattleState& state, int attacker, int target, const AttackData& attack, EnemyWords& enemy_words);
// The item (chance in percent), else the rare item (its chance), goes to the
// inventory: that item + 1, or 0 when neither (nor an item past the last one).
int steal_roll(int item, int chance, int rare_item, int rare_chance);
