// The battle's records at their creation and after the resets of a battle's start.
#include "battle/battle_state.h"

#include <gtest/gtest.h>

#include "data/names.h"
#include "tests/support/test_support.h"

namespace {

TEST(BattleState, CreatedWithTheFramePatternsAndResetForABattle) {
  BattleState state;
  // A pattern runs until its -1. The initialisers are shorter than the rows, so the language fills
  // the rest with 0, and the comparison covers those cells too.
  const int rows[FRAME_PATTERNS][FRAME_PATTERN_CELLS] = {
      {0, 0, 1, 1, 2, 2, -1}, {2, 2, 1, 1, 0, 0, -1}, {0, 0, 1, 1, 2, 2, 1, 1, 0, 0, -1}, {-1}};
  for (int r = 0; r < FRAME_PATTERNS; ++r)
    for (int c = 0; c < FRAME_PATTERN_CELLS; ++c) EXPECT_EQ(state.frame_patterns[r][c], rows[r][c]) << r << "," << c;
  // A new state has 0 here, which would be a real hero slot and attack. Only the reset makes them
  // -1 for none, so a battle must not start without it.
  EXPECT_EQ(state.menu_hero, 0);
  EXPECT_EQ(state.attack, 0);
  // Every value set here differs from what the reset should leave, so a field it misses is caught.
  state.acting = 7;
  state.hero_cycle = 2;
  state.enemy_cycle = 9;
  state.menu_mode = 2;
  state.targets_dead = 1;
  state.attack_nonelemental = -1;
  state.attack_elements[7] = -1;
  state.outcome = 1;
  reset_battle_state(state);
  EXPECT_EQ(state.acting, 0);
  EXPECT_EQ(state.menu_hero, -1);
  EXPECT_EQ(state.ai_enemy, -1);
  EXPECT_EQ(state.hero_cycle + state.enemy_cycle + state.menu_mode + state.targets_dead, 0);
  EXPECT_EQ(state.attack, -1);
  EXPECT_EQ(state.anim_attack, -1);
  EXPECT_EQ(state.attack_nonelemental, 0);
  EXPECT_EQ(state.attack_elements[7], 0);
  EXPECT_EQ(state.outcome, 1) << "the outcome is not the reset's";
}

TEST(BattleState, ANewCombatantHasNoTargetsYetAndSlotsHaveRoles) {
  Combatant c;
  for (int t : c.targets) EXPECT_EQ(t, -1);
  EXPECT_EQ(c.last_hurt_by, 0);
  EXPECT_FALSE(is_hero_slot(-1));
  EXPECT_TRUE(is_hero_slot(3));
  EXPECT_FALSE(is_hero_slot(4));
  EXPECT_TRUE(is_enemy_slot(4));
  EXPECT_TRUE(is_enemy_slot(11));
  EXPECT_FALSE(is_enemy_slot(12));
}

TEST(BattleState, ResetRewardsEmptiesEveryEntry) {
  BattleRewards rewards;
  rewards.gold = 5;
  rewards.exp = 9;
  rewards.items[16] = {3, 2};
  reset_rewards(rewards);
  EXPECT_EQ(rewards.gold + rewards.exp + rewards.items[16].item + rewards.items[16].count, 0);
}

// A global text entry: length byte, then its characters, in 11-byte records.
void put_global_string(int n, const std::string& text) {
  // An entry takes 11 bytes, a length and 10 characters, so entry 124 starts at 1364.
  size_t start = 11 * static_cast<size_t>(n);
  // Room for one character more than an entry holds, because a test below writes 11. The last of
  // them lands on the length byte of the next entry.
  if (global_strings.size() < start + 12) global_strings.resize(start + 12, '\0');
  global_strings[start] = static_cast<char>(text.size());
  global_strings.replace(start + 1, text.size(), text);
}

TEST(BattleState, VictoryTextsFromTheGlobalTextsOrTheirDefaults) {
  GameStateGuard guard;
  VictoryState victory;
  // Values as a finished battle might leave them; loading the texts must also reset these.
  victory.state = 4;
  victory.index = 5;
  victory.message = "old";
  victory.item = 3;
  load_victory_texts(victory);
  EXPECT_EQ(victory.state, 0);
  EXPECT_EQ(victory.index, -1);
  EXPECT_EQ(victory.message, "");
  EXPECT_EQ(victory.item, 0);
  // No global texts have been written yet, so these are the defaults.
  EXPECT_EQ(victory.found_caption, "Found");
  EXPECT_EQ(victory.found_a_caption, "Found a");
  EXPECT_EQ(victory.gold_caption, "Gold");
  EXPECT_EQ(victory.level_up_caption, "Level up for");
  EXPECT_EQ(victory.learned_caption, " learned ");
  // The stored text has no spaces of its own. The loader adds one on each side, as the default
  // caption has them.
  put_global_string(124, "knows");
  put_global_string(126, "Collected!!");  // longer than its 10: cut
  load_victory_texts(victory);
  EXPECT_EQ(victory.learned_caption, " knows ");
  EXPECT_EQ(victory.gained_caption, "Collected!");
  global_strings.clear();  // no reset empties them
}

TEST(BattleState, FlightBlockedByALivingEnemyInPlayThatForbidsIt) {
  Combatant c[FIGHTER_SLOTS];
  c[0].no_flee = -1, c[0].present = 1, c[0].stat_cur[0] = 5;  // a hero's flag counts for nothing
  EXPECT_FALSE(flight_blocked(c));
  // From here the conditions are met one at a time. The flag and HP alone do not block flight,
  // being in play as well does, and losing the HP lifts it again.
  c[9].no_flee = -1;
  c[9].stat_cur[0] = 1;
  EXPECT_FALSE(flight_blocked(c)) << "not in play";
  c[9].present = 1;
  EXPECT_TRUE(flight_blocked(c));
  c[9].stat_cur[0] = 0;
  EXPECT_FALSE(flight_blocked(c)) << "dead";
}

}  // namespace
