// Which slots an attack may target, the slot it prefers, filling an
// attacker's targets by itself, and preparing and moving a hero's target choice.
#pragma once

#include <cstdint>
#include <span>

struct AttackData;
struct BattleState;
struct Combatant;

// set[0..11] := non-zero where the attacker may aim the attack (its target
// class, the exclusion bits, the untargetable flags).
void valid_targets(int* set, int attacker, const AttackData& attack, std::span<const Combatant> c);
// True when a hero's attack may target dead heroes (target classes 4 and 10).
bool targets_dead_heroes(int attacker, const AttackData& attack);
// The slot the attack's target preference picks from the set, -1 when the set is empty.
int pick_target(const int* set, int attacker, const AttackData& attack, std::span<const Combatant> c);
// The squared distance of the two slots' bottom centres.
int64_t target_distance(int a, int b, std::span<const Combatant> c);
// Fills the attacker's targets by the attack's target setting and queues the action.
void autotarget(int attacker, const AttackData& attack, std::span<Combatant> c);
// The attacker's targets: every slot of the set in order / the preferred one / the lowest.
void target_all(const int* set, int attacker, std::span<Combatant> c);
void target_one(const int* set, int attacker, const AttackData& attack, std::span<Combatant> c);
void target_first_valid(const int* set, int attacker, std::span<Combatant> c);
// Prepares the target choice of the menu hero's queued attack; `targeting` becomes
// 0 (nothing to target), 2 (the player chooses) or 3 (chosen automatically).
void begin_targeting(BattleState& state, std::span<Combatant> c);
// Moves the target pointer toward direction (-1/+1) on axis 0 (x) or 1 (y); past
// the last one, a widening move (-1) of a one-or-all attack selects all.
void move_target_cursor(int direction, int axis, std::span<Combatant> c, BattleState& state, int widen);
// set[0..11] := 1 for the targetable slots lying in that direction from the
// pointer; the count of them.
int target_candidates(int* set, int direction, int axis, std::span<const Combatant> c, const BattleState& state);
// The non-zero entries of a 12-slot set.
int count_set(const int* set);
// Hero slots with a hero and HP above 0, in battle / in the party's stats.
int count_living_battle_heroes(std::span<const Combatant> c);
int count_living_heroes();
