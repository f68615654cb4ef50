// The running battle's own records besides the combatants: the battle-wide
// state, the rewards won and the victory messages, with their resets at the
// start of a battle. The battle owns them for one call; nothing keeps them.
#pragma once

#include <span>
#include <string>

#include "game/world/combatant.h"

constexpr int FRAME_PATTERNS = 4;
constexpr int FRAME_PATTERN_CELLS = 11;  // each row ends at a -1
constexpr int REWARD_ITEMS = 17;

struct BattleState {
  int acting = 0;
  int menu_hero = 0;   // -1 none
  int ai_enemy = 0;    // -1 none
  int hero_cycle = 0;  // 0-3
  int enemy_cycle = 0; // 4-11
  int menu_mode = 0;   // 0 commands, 1 spell list, 2 item list
  int outcome = 0;     // 0 fighting, 1 enemies beaten, 2 heroes dead
  int targeting = 0;   // 0 none, 1 set up, 2 choosing, 3 automatic
  int target_cursor = 0;
  int targets_dead = 0;
  int targetable[FIGHTER_SLOTS] = {};
  int selected[FIGHTER_SLOTS] = {};
  int spread_mode = 0;  // 0 one, 1 one now may widen, 2 all now may narrow
  int target_movable = 0;
  int target_random = 0;
  int target_first = 0;
  int attack = 0;       // -1 none
  int anim_attack = 0;  // -1 none
  int attack_nonelemental = 0;
  int attack_elements[ELEMENT_COUNT] = {};
  int costs_paid = 0;
  int menu_cursor = 0;
  int spell_list = 0;
  int spell_cursor = 0;  // 0-23 spells, 24 cancel
  int item_cursor = 0;
  int item_top = 0;
  std::string item_info;
  std::string caption;
  int caption_ticks = 0;
  int caption_delay = 0;
  int anim_state = 0;  // 0 to build, -1 built and running
  // Frame sequences of attack graphics; row 3 alone means a random frame every tick.
  int frame_patterns[FRAME_PATTERNS][FRAME_PATTERN_CELLS] = {
      {0, 0, 1, 1, 2, 2, -1}, {2, 2, 1, 1, 0, 0, -1}, {0, 0, 1, 1, 2, 2, 1, 1, 0, 0, -1}, {-1}};
  int backdrop = 0;
  int anim_wait = 0;  // 0 none, n ticks, -1 until all motion stops
  std::string level_mp_caption;
};

struct RewardItem {
  int item = 0;
  int count = 0;  // 0 an empty entry
};

// Filled from the front.
struct BattleRewards {
  int gold = 0;
  int exp = 0;
  RewardItem items[REWARD_ITEMS];
};

struct VictoryState {
  int state = 0;  // 0 not won, 1 gold and exp, 2 level-ups, 3 spells, 4 items, -1 finished, -2 leave
  int box_shown = 0;
  int showing = 0;
  int hero = 0, list = 0, index = 0;  // the learnt-spell search
  std::string message;
  int item = 0;  // entry of the rewards' items being shown
  std::string found_caption;
  std::string gained_caption;
  std::string found_a_caption;
  std::string found_n_caption;
  std::string gold_caption;
  std::string exp_caption;
  std::string level_up_caption;
  std::string levels_caption;
  std::string learned_caption;
};

// A battle's start: no one acting, no menu or AI choice open, no action.
void reset_battle_state(BattleState& state);
// The target choice no longer picks slots that may be dead.
void clear_targets_dead(BattleState& state);
// No attack in progress, and the action's elements forgotten.
void reset_action(BattleState& state);
// Nothing won yet.
void reset_rewards(BattleRewards& rewards);
// The victory messages at their start, with the captions from the global texts.
void load_victory_texts(VictoryState& victory);
// The attack caption at the bottom of the screen: shown after delay ticks, for ticks.
void set_battle_caption(BattleState& state, const std::string& text, int ticks, int delay);
// True while an enemy that forbids running is alive and in play.
bool flight_blocked(std::span<const Combatant> combatants);
