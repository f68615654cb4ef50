/*
 * Puts the battle's own records into their starting state and answers whether flight is forbidden.
 * The resets set -1 where 0 would name a real slot or attack. They are run before setup_battle, on
 * records that battle_run_reset has already renewed.
 */
#include "battle/battle_state.h"

#include <algorithm>

#include "data/names.h"

// Leaves the outcome, the targeting and the caption alone; those rely on the freshly constructed
// record.
void reset_battle_state(BattleState& state) {
  state.acting = 0;
  state.menu_hero = -1;
  state.ai_enemy = -1;
  state.hero_cycle = state.enemy_cycle = state.menu_mode = 0;
  clear_targets_dead(state);
  reset_action(state);
}

void clear_targets_dead(BattleState& state) { state.targets_dead = 0; }

void reset_action(BattleState& state) {
  // With -1 here the loop lets the meters fill again and may start the next queued attack.
  state.attack = -1;
  state.anim_attack = -1;
  state.attack_nonelemental = 0;
  std::fill_n(state.attack_elements, ELEMENT_COUNT, 0);
}

void reset_rewards(BattleRewards& rewards) { rewards = BattleRewards{}; }

void load_victory_texts(VictoryState& victory) {
  victory.state = victory.box_shown = victory.showing = victory.hero = victory.list = 0;
  victory.index = -1;
  victory.message.clear();
  victory.item = 0;
  victory.found_caption = read_global_string(125, "Found", 10);
  victory.gained_caption = read_global_string(126, "Gained", 10);
  victory.found_a_caption = read_global_string(139, "Found a", 20);
  victory.found_n_caption = read_global_string(141, "Found", 20);
  victory.gold_caption = read_global_string(32, "Gold", 10);
  victory.exp_caption = read_global_string(33, "Exp", 10);
  victory.level_up_caption = read_global_string(149, "Level up for", 20);
  victory.levels_caption = read_global_string(151, "levels for", 20);
  victory.learned_caption = " " + read_global_string(124, "learned", 10) + " ";
}

// Replaces a caption that is still showing, along with its remaining time.
void set_battle_caption(BattleState& state, const std::string& text, int ticks, int delay) {
  state.caption = text;
  state.caption_ticks = ticks;
  state.caption_delay = delay;
}

bool flight_blocked(std::span<const Combatant> combatants) {
  for (int s = FIRST_ENEMY_SLOT; s < FIGHTER_SLOTS && s < static_cast<int>(combatants.size()); ++s) {
    const Combatant& c = combatants[s];
    // An enemy at 0 HP stops blocking at once, even while it is still dissolving on screen.
    if (c.stat_cur[STAT_HP] > 0 && c.present == 1 && c.no_flee) return true;
  }
  return false;
}
