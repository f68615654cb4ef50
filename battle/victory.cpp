/*
 * Decides whether a battle is won or lost, pays out the rewards and shows the victory messages
 * tick by tick. check_outcome only records the result in the battle state. give_rewards must come
 * before victory_step: it sets the first stage and replaces the total experience with each hero's
 * share, which the first message then shows. From there victory_step runs one stage function a
 * tick, and each stage sets the next one when a key is pressed or it has nothing to show.
 * VictoryState carries the stage, the box flag and the search position between ticks.
 */
#include "battle/victory.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/battle_arith.h"
#include "battle/enemy_deaths.h"
#include "battle/targeting.h"
#include "data/attacks.h"
#include "data/bitset.h"
#include "data/debug_log.h"
#include "data/general_data.h"
#include "data/names.h"
#include "data/uicolors.h"
#include "gfx/audio/audio.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/fonts.h"
#include "gfx/pages.h"
#include "gfx/screen_fades.h"
#include "game/world/experience.h"
#include "game/world/inventory.h"
#include "game/world/money.h"
#include "game/world/party.h"

namespace {

// victory_step does nothing for a stage without a case, which covers both NOT_WON and FINISHED.
enum VictoryStage { NOT_WON = 0, GOLD_AND_EXP, LEVEL_UPS, LEARNT_SPELLS, FOUND_ITEMS, FINISHED = -1 };
constexpr int TEXT_COLOUR = 13;  // a UI colour

bool gone(const Combatant& who) { return who.stat_cur[STAT_HP] <= 0; }

bool enough_fighters(const char* routine, size_t n) {
  if (n >= FIGHTER_SLOTS) return true;
  debug(std::string(routine) + ": only " + std::to_string(n) + " combatants");
  return false;
}

bool key_pressed() { return control_state[CTL_USE] > 1 || control_state[CTL_CANCEL] > 1; }

void draw_box() { centerbox_translucent(160, 30, 280, 50, 1, draw_page); }

// The box, drawn once a call: by the call's start when it was already shown.
void show_box(VictoryState& victory) {
  if (victory.box_shown) return;
  victory.box_shown = -1;
  draw_box();
}

void draw_line(const std::string& text, int y) {
  text_draw_edged(text, center_text_x(text, 160), y, uicolors[TEXT_COLOUR], draw_page);
}

void gold_and_exp(VictoryState& victory, const BattleRewards& rewards) {
  if (rewards.gold > 0 || rewards.exp > 0) show_box(victory);
  if (rewards.gold > 0)
    draw_line(victory.found_caption + " " + std::to_string(rewards.gold) + " " + victory.gold_caption + "!", 16);
  if (rewards.exp > 0)
    draw_line(victory.gained_caption + " " + std::to_string(rewards.exp) + " " + victory.exp_caption + "!", 28);
  // With neither gold nor experience to show, the stage passes without waiting for a key.
  if (key_pressed() || (rewards.gold <= 0 && rewards.exp <= 0)) victory.state = LEVEL_UPS;
}

void level_ups(VictoryState& victory, std::span<const Combatant> c) {
  bool any = false;
  for (int s = 0; s < ACTIVE_SLOTS; ++s) {
    // The maximum entry of the level stat is read here as the number of levels gained, not as a
    // limit.
    int n = hero_stats[s][STAT_MAX][STAT_LEVEL];
    if (n <= 0) continue;
    show_box(victory);
    any = true;
    std::string line = n == 1 ? victory.level_up_caption + " " + c[s].name
                              : std::to_string(n) + " " + victory.levels_caption + " " + c[s].name;
    // The height follows the slot, so slot 2 is at 32 even when the heroes before it gained
    // nothing.
    draw_line(line, 12 + 10 * s);
  }
  if (!any || key_pressed()) {
    victory.state = LEARNT_SPELLS;
    victory.showing = victory.hero = victory.list = 0;
    // next_learnt_spell steps before it looks, so -1 makes entry 0 the first one examined.
    victory.index = -1;
  }
}

// Moves the search to the next learnt spell and shows it; false past the last hero.
bool next_learnt_spell(VictoryState& victory, std::span<const Combatant> c) {
  // Counts like an odometer: index carries into list and list into hero. The position is kept in
  // victory, so the next call resumes just after the spell last shown.
  for (;;) {
    if (++victory.index >= HERO_SPELLS_PER_LIST) {
      victory.index = 0;
      if (++victory.list >= HERO_SPELL_LISTS) {
        victory.list = 0;
        if (++victory.hero >= ACTIVE_SLOTS) return false;
      }
    }
    // Each hero has 96 bits, divided among the lists: hero 1, list 0, index 5 is bit 101.
    int bit = 96 * victory.hero + HERO_SPELLS_PER_LIST * victory.list + victory.index;
    int spell = spell_lists[victory.hero][victory.list][victory.index];
    if (!readbit(learnt_spells, 0, bit) || spell <= 0) continue;  // a mark on an empty entry names no spell
    AttackData attack;
    loadattack(attack, spell - 1);
    victory.message = c[victory.hero].name + victory.learned_caption + attack.Name;
    // Only sets the flags; the box and the message are drawn from the next tick on.
    victory.showing = victory.box_shown = -1;
    if (attack.LearnSound > 0) sfx_play(attack.LearnSound - 1, false);
    return true;
  }
}

void learnt_spells_step(VictoryState& victory, std::span<const Combatant> c) {
  if (victory.showing) {
    draw_line(victory.message, 22);
    // The search for another spell waits until the next tick, so one press dismisses one message.
    if (key_pressed()) victory.showing = 0;
    return;
  }
  if (next_learnt_spell(victory, c)) return;
  victory.state = FOUND_ITEMS;
  // found_items takes an empty message as an item not yet handed over, so the last spell's text
  // must go.
  victory.message.clear();
  victory.item = 0;
  // Keeps victory_step from drawing an empty box on the next tick when there are no items.
  victory.box_shown = 0;
}

void found_items(VictoryState& victory, const BattleRewards& rewards) {
  if (victory.item < 0 || victory.item >= REWARD_ITEMS) {
    victory.state = FINISHED;
    return;
  }
  const RewardItem& found = rewards.items[victory.item];
  // The message doubles as a flag: empty means this item is still to be given, and once filled it
  // stops later ticks from adding the item again.
  if (victory.message.empty()) {
    // The first entry with a count of 0 ends the list, even if later entries are filled.
    if (found.count == 0) {
      victory.state = FINISHED;
      return;
    }
    victory.message = read_item_name(found.item);
    // add_items gets the item number plus one, while read_item_name gets it as it is.
    add_items(found.item + 1, found.count);
  }
  show_box(victory);
  draw_line(found.count == 1 ? victory.found_a_caption + " " + victory.message
                             : victory.found_n_caption + " " + std::to_string(found.count) + " " + victory.message,
            22);
  if (key_pressed()) {
    ++victory.item;
    victory.message.clear();
  }
}

}  // namespace

void check_outcome(int killer, BattleState& state, std::span<Combatant> c, BattleRewards& rewards, EnemyWordTable& enemy_words,
                   int* formation) {
  if (!enough_fighters("check_outcome", c.size())) return;
  // Runs before the pass over process_death, so that pass already sees what check_death did to
  // these enemies in the same call.
  for (int s = FIRST_ENEMY_SLOT; s < FIGHTER_SLOTS; ++s)
    if (!gone(c[s]) && kill_without_boss(s, c)) check_death(s, c);
  for (int s = 0; s < FIGHTER_SLOTS; ++s) process_death(s, killer, state, c, enemy_words, formation, rewards);
  bool won = true;
  // An enemy holds up victory only while it has HP, heroes can target it and it is needed for
  // victory.
  for (int s = FIRST_ENEMY_SLOT; s < FIGHTER_SLOTS; ++s)
    if (!gone(c[s]) && !c[s].untargetable_by_heroes && !c[s].not_needed_for_victory) won = false;
  bool lost = true;
  for (int s = 0; s < ACTIVE_SLOTS; ++s)
    if (!gone(c[s])) lost = false;
  // The outcome only moves away from fighting; a defeat still beats a victory.
  if (won && state.outcome == 0) state.outcome = 1;
  if (lost) state.outcome = 2;
}

void give_rewards(VictoryState& victory, BattleRewards& rewards, std::span<Combatant> c) {
  if (!enough_fighters("give_rewards", c.size())) return;
  if (gen[GEN_VICTORY_SONG] > 0) change_song(gen[GEN_VICTORY_SONG] - 1);
  // An enemy's gold may be negative: the sum stays within the money's bounds.
  add_gold(rewards.gold);
  bool to_all = (gen[GEN_MORE_OPTION_BITS] >> OPT2_EXP_TO_ALL) & 1;
  // The divisor matches those who are paid below: the whole party when experience goes to all,
  // otherwise only heroes with HP left.
  int divisor = to_all ? party_size(ACTIVE_SLOTS - 1) : count_living_battle_heroes(c);
  // With nobody to share among, the experience stays undivided. Three living heroes turn 300 into
  // 100 each.
  if (divisor > 0) rewards.exp = quotient_even(rewards.exp, divisor);
  for (int s = 0; s < ACTIVE_SLOTS; ++s) {
    if (to_all || !gone(c[s])) give_experience(s, rewards.exp);
    recompute_hero_stats(s, c[s], false);
  }
  victory.state = GOLD_AND_EXP;
}

void victory_step(VictoryState& victory, BattleRewards& rewards, std::span<const Combatant> c) {
  if (!enough_fighters("victory_step", c.size())) return;
  // Drawn before the stage runs, so that the stage's text lies on top of the box.
  if (victory.box_shown) draw_box();
  switch (victory.state) {
    case GOLD_AND_EXP: gold_and_exp(victory, rewards); break;
    case LEVEL_UPS: level_ups(victory, c); break;
    case LEARNT_SPELLS: learnt_spells_step(victory, c); break;
    case FOUND_ITEMS: found_items(victory, rewards); break;
    default: break;
  }
}
