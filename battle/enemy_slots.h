// The enemies of a battle: loading a formation entry's enemy into its slot
// (4-11), turning an enemy into another, and the formation's free entries.
#pragma once

#include <span>

#include "game/world/combatant.h"

struct BattleRewards;
struct BattleState;

constexpr int ENEMY_WORDS_KEPT = 161;   // an enemy record's 160 words and one spare
constexpr int FORMATION_ENTRY_WORDS = 4;  // enemy + 1 (0 empty), x, y, unused

// The battle's copy of each formation entry's enemy record (entry k is slot
// k + 4), changed in battle.
using EnemyWordTable = int[ENEMY_SLOT_COUNT][ENEMY_WORDS_KEPT];

// Loads formation entry k into slot k + 4; outside the set-up an enemy that
// arrives dead is killed at once (its rewards and spawns). A k outside 0..7 is
// logged and ignored.
void load_enemy_slot(int k, int* formation, EnemyWordTable& words, BattleRewards& rewards, std::span<Combatant> c,
                     BattleState& state, bool at_setup);
// The element, type and flag bits of the enemy's record.
void set_enemy_bits(Combatant& who, std::span<const int> words);
// In play again: the dissolve of its death, the target pointer, the death sound.
void set_enemy_dissolve(Combatant& who, std::span<const int> words);
// The enemy's picture, palette and name (the slot's old ones released).
void load_enemy_sprite(Combatant& who, std::span<const int> words);
// Turns the enemy of entry k into enemy - 1, keeping its place; the HP and
// stat rules say how the current stats follow the new maxima. An empty entry
// or an enemy of 0 or less is logged and changes nothing.
void changefoe(int k, int enemy, int* formation, EnemyWordTable& words, std::span<Combatant> c, int hp_rule, int stat_rule);
// Sets the maximum of stat i to v; the rule says what the current value becomes.
void apply_stat_rule(Combatant& who, int i, int v, int rule);
// The lowest free formation entry, or -1.
int free_formation_entry(const int* formation);
