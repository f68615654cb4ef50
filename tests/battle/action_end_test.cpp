// The menu hero's target choice, enemies called in by a hit, and the end of an action.
#include "battle/action_end.h"

#include <gtest/gtest.h>

#include "battle/action_queue.h"
#include "battle/battle_run.h"
#include "gfx/controls.h"
#include "tests/battle/enemy_fixture.h"
#include "tests/support/data/scripted_draws.h"

namespace {

// Starts each test with hero 1 choosing targets for queued attack 4, the ready meter at 1000 and
// slots 0, 5 and 9 open to the pointer. A test presses a control by writing control_state, then
// calls choose_targets() once per tick.
class ChooseTargets : public ::testing::Test {
 protected:
  GameStateGuard guard;
  // A reference, not a copy: choose_targets() takes no arguments and works on the globals, so what
  // a test sets here has to reach battle_run itself.
  BattleState& st = battle_run.state;

  void SetUp() override {
    battle_run.c[1].queued_attack = 4;
    battle_run.c[1].ready = -1;
    battle_run.ready_meter[1] = 1000;
    st.menu_hero = 1;
    st.targeting = 2;
    for (int s : {0, 5, 9}) st.targetable[s] = 1;
  }
};

TEST_F(ChooseTargets, CancelForgetsTheAttackAndItsLevelUse) {
  battle_run.action_spell_level[1] = 3;
  control_state[CTL_CANCEL] = 2;
  // Both controls are down in the same tick. Cancel has to win, and the use press must be cleared
  // with it, or the menu the hero returns to could act on it.
  control_state[CTL_USE] = 2;
  choose_targets();
  EXPECT_EQ(battle_run.c[1].queued_attack, 0);
  EXPECT_EQ(battle_run.action_spell_level[1], 0);
  EXPECT_EQ(st.targeting, 0);
  EXPECT_EQ(st.menu_hero, 1);  // back to its menu
  EXPECT_EQ(control_state[CTL_USE], 0);
}

TEST_F(ChooseTargets, ARandomPointerJumpsOneOrTwoValidSlotsEachTick) {
  st.target_random = -1;
  st.target_cursor = 0;
  // The valid slots form a ring of 0, 5, 9. The draw 0.2 steps once, 0 to 5; 0.7 steps twice, 5
  // past 9 to 0, and then 0 past 5 to 9.
  ScriptedDraws draws({0.2, 0.7, 0.7});
  std::string seen;
  for (int t = 0; t < 3; ++t) {
    choose_targets();
    seen += std::to_string(st.target_cursor) + " ";
  }
  EXPECT_EQ(seen, "5 0 9 ");
}

TEST_F(ChooseTargets, ConfirmingFillsTheTargetsInSlotOrderAndQueuesTheAction) {
  // Slots 9 and 0 are marked out of order and slot 5 is only pointed at. Confirming adds the
  // pointed slot to the marked ones and lists them by slot number, with -1 after the last.
  st.selected[9] = 1;
  st.selected[0] = 1;
  st.target_cursor = 5;
  st.targets_dead = -1;
  control_state[CTL_USE] = 2;
  choose_targets();
  const Combatant& hero = battle_run.c[1];
  EXPECT_EQ(hero.targets[0], 0);
  EXPECT_EQ(hero.targets[1], 5);
  EXPECT_EQ(hero.targets[2], 9);
  EXPECT_EQ(hero.targets[3], -1);
  // Indexed by slot, not by place in targets: slot 5 is a target and gets the value of
  // targets_dead, slot 1 is not and stays 0.
  EXPECT_EQ(hero.keep_if_dead[5], -1);
  EXPECT_EQ(hero.keep_if_dead[1], 0);
  EXPECT_EQ(action_queue[0].used, -1);
  EXPECT_EQ(action_queue[0].attacker, 1);
  EXPECT_EQ(action_queue[0].targets[2], 9);
  EXPECT_EQ(battle_run.ready_meter[1], 0);
  EXPECT_EQ(hero.ready, 0);
  EXPECT_EQ(st.menu_hero, -1);
  EXPECT_EQ(st.targeting, 0);
  EXPECT_EQ(st.targets_dead, 0);
}

TEST_F(ChooseTargets, LeftOrRightNarrowsAllTargetsToOneWithoutMovingThePointer) {
  st.spread_mode = 2;
  st.target_movable = -1;
  st.target_cursor = 5;
  for (int s : {0, 5, 9}) st.selected[s] = 1;
  battle_run.c[0].x = 10;
  battle_run.c[5].x = 50;
  battle_run.c[9].x = 100;
  control_state[CTL_RIGHT] = 2;
  choose_targets();
  // The first press only changes the mode from 2 to 1 and drops the marks; the pointer stays where
  // it was.
  EXPECT_EQ(st.spread_mode, 1);
  EXPECT_EQ(st.selected[0] + st.selected[5] + st.selected[9], 0);
  EXPECT_EQ(st.target_cursor, 5);
  control_state[CTL_RIGHT] = 2;
  choose_targets();
  // With one target to choose, the same press moves the pointer by screen position, from slot 5 at
  // x 50 to slot 9 at x 100.
  EXPECT_EQ(st.target_cursor, 9);
}

// Enemy 0 calls in enemy 1 when hit: word 85 (element 2) or word 82 (no element).
class SpawnOnHit : public EnemyTest {
 protected:
  BattleRun& r = battle_run;
  void enemies(int word) {
    // The word and the formation hold an enemy's number plus one, so 2 means Bat (enemy 1) and the
    // 1 below means Slime (enemy 0). Word 91 is the count, here 3.
    write_enemies({EnemyRecord().name("Slime").hp(10).word(word, 2).word(91, 3), EnemyRecord().name("Bat").hp(5)});
    r.formation[0] = 1;
    load_enemy_slot(0, r.formation, r.enemy_words, r.rewards, r.c, r.state, true);
  }
  int entries_of(int enemy) {
    int n = 0;
    // A formation entry is four ints long and begins with the enemy's number plus one, so
    // entries_of(2) counts the Bats.
    for (int k = 0; k < ENEMY_SLOT_COUNT; ++k) n += r.formation[4 * k] == enemy;
    return n;
  }
};

TEST_F(SpawnOnHit, AHitOfTheElementCallsInUpToTheCount) {
  enemies(85);
  r.state.attack_elements[2] = -1;
  spawn_on_hit(4);
  EXPECT_EQ(entries_of(2), 3);
  // Enemies start at combatant slot 4, so the three Bats in formation entries 1 to 3 stand in
  // slots 5 to 7.
  EXPECT_EQ(r.c[5].name, "Bat");
  EXPECT_EQ(r.c[7].present, 1);
  for (int k = 4; k < ENEMY_SLOT_COUNT; ++k) r.formation[4 * k] = 1;  // all eight in use
  spawn_on_hit(4);
  EXPECT_EQ(entries_of(2), 3);
}

TEST_F(SpawnOnHit, OnlyTheNonElementalWordAnswersAnAttackWithoutElement) {
  enemies(82);
  // The elemental hit goes first and must add nothing, so that the 3 Bats counted at the end come
  // from the second call alone.
  r.state.attack_elements[2] = -1;
  spawn_on_hit(4);
  EXPECT_EQ(entries_of(2), 0);
  r.state.attack_elements[2] = 0;
  r.state.attack_nonelemental = -1;
  spawn_on_hit(4);
  EXPECT_EQ(entries_of(2), 3);
}

}  // namespace
