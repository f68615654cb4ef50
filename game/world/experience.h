// Experience and levels: the experience curve, levelling up, the maximum stats
// and spells that follow the level, and the level-MP table, all on the party
// arrays of game/world/party.h.
#pragma once

#include <span>

struct Combatant;

constexpr int EXPERIENCE_CAP = 1000000;  // the most one level ever needs
constexpr int HERO_MAX_LEVEL = 99;

// The experience needed to go from level n to the next: 30 at level 0 (and
// below), rising by a fifth plus 5 per level, EXPERIENCE_CAP from level 54 on.
int experience_for_level(int n);
// The experience levels 0 to n - 1 stand for (0 for n <= 0).
long long experience_to_level(int n);
// Adds experience to the hero in the slot and levels it up as far as it
// reaches (at most to HERO_MAX_LEVEL); the levels gained are counted in the
// maximum column of the level. A sum past 32 bits stops at the int range.
// An empty slot or one at HERO_MAX_LEVEL gains nothing.
void give_experience(int slot, int amount);
// Sets the hero's total experience: its level, the experience toward the next
// and its maximum stats follow, down as well as up. forget: spells above the
// new level are forgotten.
void set_hero_experience(int slot, int total, bool forget);
// After levels changed: the maximum stats grow by the curve between the old
// and the new level (capped by the general data), HP and MP refill (in the
// slot and in the battle block) unless the general data says not, and the
// spells due at the level are learnt. Nothing but the learnt-spell marks
// changes when no level was gained.
void recompute_hero_stats(int slot, Combatant& block, bool forget);
// Learns the spells due at the hero's level and marks them in learnt_spells;
// forget: removes those above it.
void learn_level_spells(int slot, bool forget);
// The uses per spell level for a hero of that level, dealt out in widening passes.
void reset_level_mp(int slot, int level);
// After a battle: HP and MP of the active heroes from combatants 0 to 3.
void store_battle_hp_mp(std::span<const Combatant> combatants);
