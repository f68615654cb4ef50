// The state of the battle being fought, besides what the records of
// battle/battle_state.h hold: one global for the one battle there can be, so
// that the steps of a tick work on it without passing it around. A battle
// starts from battle_run_reset; nothing in it outlives the battle.
#pragma once

#include <string>

#include "battle/attack_costs.h"
#include "battle/battle_state.h"
#include "battle/enemy_slots.h"
#include "data/attacks.h"
#include "game/world/combatant.h"

constexpr int BATTLE_FORMATION_WORDS = 41;
constexpr int STATUS_DOSES = 2;  // the poison and the regen accumulators

struct BattleRun {
  Combatant c[COMBATANT_SLOTS];
  BattleState state;
  BattleRewards rewards;
  VictoryState victory;
  int formation[BATTLE_FORMATION_WORDS] = {};
  EnemyWordTable enemy_words = {};
  int ready_meter[FIGHTER_SLOTS] = {};            // 0-1000
  int status_ticks[FIGHTER_SLOTS][STATUS_DOSES] = {};
  int alt_frame[ACTIVE_SLOTS] = {};               // 1: the hero's frame alternates 0 and 1
  int action_item_slot[FIGHTER_SLOTS] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  int action_spell_level[FIGHTER_SLOTS] = {};     // 1-8, 0 none
  int usable_items[USABLE_ITEM_WORDS] = {};       // of the open item menu
  int flight = 0;                                 // ticks of a running flight
  std::string cannot_run_text;
  int cannot_run_ticks = 0;
  std::string cannot_run_caption;
  int tick_parity = 0;
  int queue_overlay = 0;        // 0 none, 1 ready meters, 2 the action queue
  double last_status_time = 0;  // seconds of the monotonic clock
  AttackData attack;            // the attack of the action being performed
};

extern BattleRun battle_run;
// The word stack's used bytes when the battle began: the animation script lives above.
extern int battle_stack_base;

// Start-up, each battle's start, tests: the state of a battle not yet set up.
void battle_run_reset();
