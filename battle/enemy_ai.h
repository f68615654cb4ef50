// The enemy AI: an enemy whose ready meter is full chooses an attack from its
// normal, desperation or alone list, and aims it.
#pragma once

#include <span>

#include "battle/enemy_slots.h"

struct BattleRewards;
struct BattleState;

constexpr int ENEMY_AI_TRIES = 100;

// The choice of `ai_enemy`: the attack queued and aimed, the meter emptied; or
// the turn lost for want of MP; or, with nothing usable, asked again later.
void enemy_choose_action(BattleState& state, std::span<Combatant> c, EnemyWordTable& words, int* formation,
                         BattleRewards& rewards, std::span<int> ready_meter);
// How many of the enemy slot's five attacks of the list (0 normal, 1
// desperation, 2 alone) there are.
int list_attack_count(int list, int slot, const EnemyWordTable& words);
// Living enemies in play, leaving out those ignored when alone when the flag is non-zero.
int count_alone(std::span<const Combatant> c, int ignore);
