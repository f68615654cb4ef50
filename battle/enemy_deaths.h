// What happens when a combatant's HP is gone: its death state, the enemies
// that die with the last boss, the rewards an enemy leaves and the enemies
// its death brings in. HP of 0 or less counts as gone.
#pragma once

#include <span>

#include "battle/enemy_slots.h"

struct BattleRewards;
struct BattleState;
struct Combatant;

// Enemies spawned while one spawn is handled (those that arrive dead spawn in
// turn); past this the further ones are refused, so that a chain ends.
constexpr int SPAWN_LOAD_LIMIT = 64;
constexpr int EXP_REWARD_LIMIT = 1000000;
constexpr int GOLD_REWARD_LIMIT = 2000000000;

// A slot whose HP is gone starts dying: a hero is marked dead, an enemy
// dissolves or runs off.
void check_death(int slot, std::span<Combatant> c);
// True when the slot dies for want of a living boss (its HP becomes 0).
bool kill_without_boss(int slot, std::span<Combatant> c);
// The outcome check's step for a slot whose HP is gone: out of play, out of
// every target list, its sound and rewards. An enemy is handled once.
void process_death(int slot, int killing_attack, BattleState& state, std::span<Combatant> c, EnemyWordTable& words,
                   int* formation, BattleRewards& rewards);
// An enemy's spawns on death, its gold, experience and drops; its entry is emptied.
void enemy_rewards(int slot, int killing_attack, BattleState& state, std::span<Combatant> c, EnemyWordTable& words,
                   int* formation, BattleRewards& rewards);
// The enemies that appear when this one dies (the killing attack -1 for none).
void spawn_on_death(int slot, int killing_attack, BattleState& state, std::span<Combatant> c, EnemyWordTable& words,
                    int* formation, BattleRewards& rewards);
// Puts enemy + 1 into the lowest free entry `count` times, loading each (not
// at set-up); an entry taken is spawned in, one missing spawns nothing that turn.
void spawn_enemies(int enemy, int count, BattleState& state, std::span<Combatant> c, EnemyWordTable& words, int* formation,
                   BattleRewards& rewards);
// Enemy slots whose death animation still runs.
int count_dying_enemies(std::span<const Combatant> c);
// Adds one of the item to the rewards' entries (none when all 17 hold others).
void add_reward_item(BattleRewards& rewards, int item);
