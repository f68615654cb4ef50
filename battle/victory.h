// When a battle is won or lost, and what a victory gives: the gold and
// experience handed out at once, then one message box after another for the
// gold and experience, level-ups, spells learnt and items found.
#pragma once

#include <span>

#include "battle/battle_state.h"
#include "battle/enemy_slots.h"

// After an action, a status dose and at set-up (killer: the attack whose action
// ended, -1 none): enemies without a living boss die, every slot's death is
// processed, and `outcome` becomes 1 when no enemy holds up victory, 2 when
// every hero slot (empty ones too) has no HP; defeat wins when both hold.
// Combatants: the 12 fighters at least (fewer: logged, nothing happens).
void check_outcome(int killer, BattleState& state, std::span<Combatant> c, BattleRewards& rewards, EnemyWordTable& enemy_words,
                   int* formation);
// Once, when the battle is won: the victory song, the gold (held to
// 0..MONEY_LIMIT), the experience shared among the heroes, their level-ups.
void give_rewards(VictoryState& victory, BattleRewards& rewards, std::span<Combatant> c);
// One tick of the victory messages on the draw page; items are added to the
// inventory as their message first shows. Ends in state -1.
void victory_step(VictoryState& victory, BattleRewards& rewards, std::span<const Combatant> c);
