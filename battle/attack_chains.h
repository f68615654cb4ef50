// Attacks that lead to other attacks: the chain after an attack, the else
// chain when that did not fire, and the instead chain before one.
#pragma once

#include <span>

#include <string>

#include "battle/enemy_slots.h"

struct AttackChain;
struct AttackData;
struct BattleState;
struct Combatant;

// True when the link's chance, knowledge requirement and condition hold for the attacker.
bool check_attack_chain(const AttackChain& chain, int attacker, std::span<const Combatant> c, const EnemyWordTable& words);
// True for stats 0..15; otherwise logs "<context>: invalid stat number <n>".
bool chain_stat_valid(int stat, const std::string& context);
// True when the slot has the attack among its battle commands and spell lists
// (a hero) or its attack lists (an enemy).
bool knows_attack(int slot, int attack, std::span<const Combatant> c, const EnemyWordTable& words);
// Fires the link for the acting slot after (or instead of) the current attack:
// the chained attack follows at once or is queued with its delay. True when it fired.
bool run_attack_chain(const AttackChain& chain, const AttackData& current, BattleState& state, std::span<Combatant> c,
                      const EnemyWordTable& words);
