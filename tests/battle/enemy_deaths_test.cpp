// Deaths: the death state, bossless enemies, what a dying enemy leaves (gold,
// experience, drops) and the enemies its death brings in.
#include "battle/enemy_deaths.h"

#include <gtest/gtest.h>

#include "battle/action_queue.h"
#include "data/util.h"
#include "tests/battle/enemy_fixture.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/data/scripted_draws.h"

namespace {

using EnemyDeaths = EnemyTest;

// Each row fills one slot and lets check_death set its death state. A dead hero gets 1 tick and a
// standing enemy its dissolve_ticks of 12. An enemy that runs off gets a count that follows its
// distance to the left edge: x 15 and width 50 give 65 / 10 = 6.5, which rounds to 6.
TEST(DeathCheck, HPGoneStartsTheDeathAndBossesKeepOthersAlive) {
  Fighters f;
  struct Case {
    int slot, hp, x, runs_off, expect_ticks;
  } cases[] = {
      {0, 0, 0, 0, 1},   {1, -3, 0, 0, 1},  {2, 1, 0, 0, 0},    // heroes: HP below 0 is dead too
      {4, 0, 0, 0, 12},  {5, -1, 15, -1, 6}, {6, 0, 25, -1, 8}, // 6.5 and 7.5 to even
      {7, 1, 0, 0, 0},
  };
  for (const Case& k : cases) {
    Combatant& who = f.c[k.slot];
    who.stat_cur[0] = k.hp;
    who.dissolve_ticks = 12;
    who.x = k.x;
    who.w = 50;
    who.runs_instead_of_dying = k.runs_off;
    check_death(k.slot, f.c);
    EXPECT_EQ(who.death_ticks, k.expect_ticks) << k.slot;
    EXPECT_EQ(who.runs_off, k.runs_off ? 1 : 0) << k.slot;
  }
  // Slots 4, 5 and 6 count. The heroes in slots 0 and 1 are dying too but are left out, and slot 7
  // still has 1 HP.
  EXPECT_EQ(count_dying_enemies(f.c), 3);

  f.enemy(8, 0, 0).boss = -1;
  f.enemy(9, 0, 0).dies_without_boss = -1;
  f.enemy(10, 0, 0);
  // The boss in slot 8 still has its 10 HP, so the enemy that depends on it lives on.
  EXPECT_FALSE(kill_without_boss(9, f.c));
  // Only the HP changes here. The boss stays present, so it is the HP that decides whether a boss
  // still keeps the others alive.
  f.c[8].stat_cur[0] = 0;
  EXPECT_FALSE(kill_without_boss(10, f.c)) << "not a bossless one";
  EXPECT_TRUE(kill_without_boss(9, f.c));
  EXPECT_EQ(f.c[9].stat_cur[0], 0);
}

// Entries 0 and 1 become slots 4 and 5, and slot 5 dies while two heroes and its neighbour aim at
// it. One call of process_death has to pay the rewards, free the entry and clean up the target
// lists, the target choice and the AI turn.
TEST_F(EnemyDeaths, ADeadEnemyLeavesPlayAndEveryTargetListOnce) {
  write_enemies({EnemyRecord().name("Slime").hp(10).word(ENEMY_GOLD, 7).word(ENEMY_EXP, 9).word(ENEMY_ITEM, 3)
                     .word(ENEMY_ITEM_CHANCE, 100)});
  write_attacks({{{3, 0}, {4, 0}, {19, 1}}});  // the other side, one target, the first
  // The last item number has to reach the dropped item 3, since a drop beyond it is refused.
  gen[GEN_LAST_ITEM] = 5;
  entry(0, 1);
  entry(1, 1);
  load(0, true);
  load(1, true);
  f.hero(0);
  f.hero(1);
  // Hero 0 has a second target behind the dying one and hero 1 has no other, so the two show the
  // difference between closing a gap and aiming again.
  f.c[0].targets[0] = 5, f.c[0].targets[1] = 4;
  f.c[0].queued_attack = 1;
  f.c[1].targets[0] = 5;
  f.c[1].queued_attack = 1;
  f.c[4].targets[0] = 5;
  f.c[4].keep_if_dead[5] = -1;
  f.c[5].stat_cur[12] = 400;  // poisoned
  state.acting = 0;
  state.ai_enemy = 5;
  // Slot 7 is not loaded. Its targetable flag alone gives the cursor somewhere to go when slot 5
  // drops out.
  state.targetable[5] = state.targetable[7] = 1;
  state.selected[5] = 1;
  state.target_cursor = 5;
  state.targeting = 2;
  f.c[5].stat_cur[0] = 0;
  {
    // A draw of 0.99 stands for 99, which is below the drop chance of 100, so the item is certain.
    ScriptedDraws draws({0.99});  // the drop
    process_death(5, -1, state, f.c, words, formation, rewards);
  }
  EXPECT_EQ(f.c[5].present, 0);
  EXPECT_EQ(f.c[5].stat_cur[12], f.c[5].stat_max[12]);
  EXPECT_EQ(state.ai_enemy, -1);
  // An entry takes four words, so formation[4] is the enemy number of entry 1, and 0 frees it.
  EXPECT_EQ(formation[4], 0);
  EXPECT_EQ(rewards.gold, 7);
  EXPECT_EQ(rewards.exp, 9);
  EXPECT_EQ(rewards.items[0].item, 3);
  EXPECT_EQ(rewards.items[0].count, 1);
  EXPECT_EQ(f.c[0].targets[0], 4) << "the list stays packed";
  EXPECT_EQ(f.c[0].targets[1], -1);
  EXPECT_EQ(f.c[1].targets[0], 4) << "left with none, it aims anew";
  // Hero 1 goes back into the action queue with its new target. Hero 0 kept a target and has no
  // need to.
  EXPECT_EQ(action_queue[0].attacker, 1);
  EXPECT_EQ(f.c[4].targets[0], 5) << "kept though dead";
  EXPECT_EQ(state.targetable[5] + state.selected[5], 0);
  EXPECT_EQ(state.target_cursor, 7);
  // Slot 7 can still be chosen, so the target choice goes on with the cursor moved.
  EXPECT_EQ(state.targeting, 2);

  process_death(5, -1, state, f.c, words, formation, rewards);  // no draw, no second reward
  EXPECT_EQ(rewards.exp, 9);

  // Now the hero whose menu is open dies while no target is left, and the menu and the target
  // choice must both close.
  state.menu_hero = 1;
  state.menu_mode = 2;
  state.target_cursor = 7;
  state.targetable[7] = 0;
  f.c[1].stat_cur[0] = -4;
  process_death(1, -1, state, f.c, words, formation, rewards);
  EXPECT_EQ(f.c[1].present, 0);
  EXPECT_EQ(state.menu_hero, -1);
  EXPECT_EQ(state.menu_mode, 0);
  EXPECT_EQ(state.targeting, 0);
}

// The rewards are worked out from words[3] directly, with no record read. Entry 3 belongs to slot
// 7, and its enemy number is formation[12].
TEST_F(EnemyDeaths, RewardsAreHeldAndDropsFillSeventeenEntries) {
  struct Case {
    const char* what;
    int gold, exp, word_gold, word_exp;
    std::vector<double> draws;
    int expect_gold, expect_exp, expect_item;
  } cases[] = {
      {"experience capped", 0, 999990, 0, 20, {0.9, 0.9}, 0, 1000000, -1},
      {"negative gold lowers the sum", 5, 0, -10, 0, {0.9, 0.9}, -5, 0, -1},
      {"gold held in 64 bits", 1999999990, 0, 100, 0, {0.9, 0.9}, 2000000000, 0, -1},
      {"negative experience stops at 0", 0, 5, 0, -10, {0.9, 0.9}, 0, 0, -1},
      {"the item", 0, 0, 0, 0, {0.49}, 0, 0, 2},
      {"the rare item", 0, 0, 0, 0, {0.5, 0.19}, 0, 0, 4},
      {"neither", 0, 0, 0, 0, {0.5, 0.2}, 0, 0, -1},
  };
  gen[GEN_LAST_ITEM] = 9;
  // The item is rolled first and the rare item only if that fails. With chances of 50 and 20, a
  // draw of 0.49 gives the item with no second draw, 0.5 then 0.19 gives the rare one, and 0.5
  // then 0.2 gives neither.
  for (const Case& k : cases) {
    reset_rewards(rewards);
    rewards.gold = k.gold;
    rewards.exp = k.exp;
    words[3][ENEMY_GOLD] = k.word_gold;
    words[3][ENEMY_EXP] = k.word_exp;
    words[3][ENEMY_ITEM] = 2, words[3][ENEMY_ITEM_CHANCE] = 50;
    words[3][ENEMY_RARE_ITEM] = 4, words[3][ENEMY_RARE_ITEM_CHANCE] = 20;
    // Filled again for each case because enemy_rewards empties the entry.
    entry(3, 1);
    ScriptedDraws draws(k.draws);
    enemy_rewards(7, -1, state, f.c, words, formation, rewards);
    EXPECT_EQ(rewards.gold, k.expect_gold) << k.what;
    EXPECT_EQ(rewards.exp, k.expect_exp) << k.what;
    // The count tells whether an entry is in use, so the item number is read only when the count
    // is not 0.
    EXPECT_EQ(rewards.items[0].count ? rewards.items[0].item : -1, k.expect_item) << k.what;
    EXPECT_EQ(formation[12], 0) << k.what;
  }

  reset_rewards(rewards);
  add_reward_item(rewards, 6);
  add_reward_item(rewards, 6);
  EXPECT_EQ(rewards.items[0].count, 2) << "one entry for two of a kind";
  // Entry 0 keeps item 6 and the others get numbers from 101 up, so item 7 matches none of them
  // and finds no free entry.
  for (int i = 1; i < REWARD_ITEMS; ++i) rewards.items[i] = {i + 100, 1};
  add_reward_item(rewards, 7);
  for (const RewardItem& e : rewards.items) EXPECT_NE(e.item, 7) << "no room";
  LogCapture log;
  reset_rewards(rewards);
  // Item 10 is one past the last item, 9. The roll succeeds, but the item is logged and not added.
  words[3][ENEMY_ITEM] = 10, words[3][ENEMY_ITEM_CHANCE] = 100;
  entry(3, 1);
  ScriptedDraws draws({0.0});
  enemy_rewards(7, -1, state, f.c, words, formation, rewards);
  EXPECT_EQ(rewards.items[0].count, 0);
  EXPECT_TRUE(log.contains("enemy_rewards: bad item 10"));
}

// Enemy numbers in the formation are one above the record index: 1 is the mother, 2 the child and
// 3 the plain one.
TEST_F(EnemyDeaths, ADeathSpawnsIntoOtherFreeEntries) {
  EnemyRecord mother, child;
  mother.name("Mother").hp(5).word(ENEMY_DEATH_SPAWN, 2).word(ENEMY_SPAWN_COUNT, 2);
  child.name("Child").hp(5);
  EnemyRecord plain = mother;  // spawns only when killed without element
  plain.word(ENEMY_DEATH_SPAWN, 0).word(ENEMY_NONELEMENTAL_DEATH_SPAWN, 2).word(ENEMY_SPAWN_COUNT, 1);
  write_enemies({mother, child, plain});
  write_attacks({{}, {{65, 1 << 15}}});  // attack 1 leaves no spawns
  random_seed(3);
  // Every call puts the enemy back into entry 0 and loads it, because the death before has emptied
  // that entry.
  auto dies = [&](int enemy, int attack) {
    entry(0, enemy, 5, 6);
    load(0, true);
    f.c[4].stat_cur[0] = 0;
    process_death(4, attack, state, f.c, words, formation, rewards);
  };
  // With entry 0 in use by the dying enemy, only entry 1 is left, so a spawn count of 2 can place
  // just one child.
  for (int k = 2; k < 8; ++k) entry(k, 9);  // entries 2-7 held

  dies(1, -1);
  EXPECT_EQ(formation[4], 2) << "the one free entry";
  EXPECT_EQ(f.c[5].name, "Child");
  EXPECT_EQ(f.c[5].present, 1);
  EXPECT_EQ(formation[0], 0) << "its own entry is freed after the spawn";

  dies(1, -1);
  EXPECT_EQ(free_formation_entry(formation), 0) << "nowhere to spawn but its own entry";

  // Entry 1 is emptied so that there is room, and only the attack's word-65 bit can prevent the
  // spawn.
  entry(1, 0);
  dies(1, 1);
  EXPECT_EQ(formation[4], 0) << "the killing attack allows no spawn";

  state.attack_nonelemental = 0;
  dies(3, -1);
  EXPECT_EQ(formation[4], 0) << "an attack with an element";
  state.attack_nonelemental = -1;
  dies(3, -1);
  EXPECT_EQ(formation[4], 2) << "an attack without element";
}

// The ghost has no HP and spawns more ghosts, so each arrival dies at once and would go on without
// end. The load limit stops the chain, and the experience of 1 per ghost counts how many were
// loaded.
TEST_F(EnemyDeaths, EnemiesThatArriveDeadEndTheirChain) {
  EnemyRecord mother, ghost;
  mother.hp(5).word(ENEMY_DEATH_SPAWN, 2).word(ENEMY_SPAWN_COUNT, 1);
  ghost.hp(0).word(ENEMY_EXP, 1).word(ENEMY_DEATH_SPAWN, 2).word(ENEMY_SPAWN_COUNT, 32767);
  write_enemies({mother, ghost});
  random_seed(3);
  entry(0, 1);
  load(0, true);
  LogCapture log;
  f.c[4].stat_cur[0] = 0;
  process_death(4, -1, state, f.c, words, formation, rewards);
  EXPECT_EQ(rewards.exp, SPAWN_LOAD_LIMIT) << "one experience point per ghost";
  EXPECT_TRUE(log.contains("spawn_enemies: more than 64 enemies spawned at once"));
  EXPECT_EQ(free_formation_entry(formation), 0);
  // No ghost may be left holding an entry when the chain is cut off.
  for (int k = 0; k < ENEMY_SLOT_COUNT; ++k) EXPECT_EQ(formation[4 * k], 0) << k;
}

}  // namespace
