// What the map and the party screens need of the battle: the battle itself,
// and the hit routine shared with attacks outside battle.
#pragma once

#include <string>

#include "game/world/combatant.h"

struct AttackData;

// The formation of the last battle; main sets it to -1 at each title.
extern int last_formation;
// Start-up, leaving a package, tests: no battle fought yet (-1).
void battle_reset();

// Runs a whole battle as a modal loop: 1 victory (or a script timer), 0 fled or died.
// The death flag becomes 1 when the whole party died.
int battle(int& formation, int& death_flag);
// Fills the combatant's element data from the hero's bits and equipment.
void set_hero_elements(Combatant& who, int party_slot);
// Applies one hit of an attack; true when it connected.
bool resolve_hit(int attacker, int target, Combatant& attacker_rec, Combatant& target_rec, const AttackData& attack,
                 int spread);
// The cost lowered by the attacker's percentage stat: cost - floor(cost / (100 / percentage)).
int reduce_attack_cost(int cost, int percentage);
