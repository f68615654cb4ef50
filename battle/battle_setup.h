// Turning a formation number into a ready battle, once before its first tick:
// the formation, the music, the heroes in their places with their stats,
// pictures, elements and commands, the enemies, the backdrop in page 2, the
// ready meters' start and the first outcome check.
#pragma once

#include <span>

#include "battle/battle_state.h"
#include "battle/enemy_slots.h"
#include "data/heroes.h"

constexpr int HP_BAR_LENGTH = 88;
constexpr int HERO_HOME_X = 240, HERO_HOME_Y = 82;  // slot s stands 8 px right and 20 px lower per slot

// Gives back the pictures and palettes the combatants hold (a battle's end, a set-up).
void release_combatant_pictures(std::span<Combatant> c);
// Fills the records of a battle against formation n, which were created and
// reset. A formation that cannot be read has no enemies: the outcome check then
// finds the battle won. Combatants: all 25 slots (fewer: logged, nothing happens).
void setup_battle(int n, BattleState& state, std::span<Combatant> c, BattleRewards& rewards, VictoryState& victory,
                  HeroDef* hero_defs, EnemyWordTable& enemy_words, int* formation, int* ready_meter, int* hp_bar);
