// The animation script: its order on the word stack, the waits, what its
// instructions do, and the hit instruction's ending and costs.
#include "battle/anim_script.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "battle/battle_run.h"
#include "data/attacks.h"
#include "data/general_data.h"
#include "data/records.h"
#include "data/wordstack.h"
#include "game/world/inventory.h"
#include "game/world/money.h"
#include "game/world/party.h"
#include "tests/support/test_support.h"

namespace {

// The slot whose presence tells how far a script got: tests put anim_show(GRAPHIC) after the step
// in question and check whether it ran.
constexpr int GRAPHIC = 12;

// Writes a script above whatever is on the stack and starts it, as the builder does.
void start_script(const std::function<void()>& emit) {
  // Must be taken before emit() pushes anything: words above this mark are the script, and words
  // below it belong to someone else and have to survive.
  battle_stack_base = wordstack_used();
  emit();
  // The stack gives back the last word first, so the script is turned over to bring its first
  // instruction to the top.
  anim_reverse();
  // Attack 0 counts as one under way, since -1 means none.
  battle_run.state.attack = 0;
  battle_run.state.anim_state = -1;
}

std::vector<int> pop_script() {
  std::vector<int> words;
  while (wordstack_used() > battle_stack_base) words.push_back(wordstack_pop16());
  return words;
}

TEST(AnimScript, ReversedScriptPopsInTheOrderWrittenWhateverItsLength) {
  GameStateGuard guard;
  wordstack_push16(777);  // below the script: not part of it
  // A marker in the shared buffer: it must still be there at the end, which shows that reversing a
  // script does not use the buffer as scratch space.
  for (int& v : record_buffer) v = -5;
  const int hits = RECORD_BUFFER_INTS;  // three words each: far past the shared buffer
  start_script([&] {
    anim_place(GRAPHIC, -50, 100, 1);
    for (int i = 0; i < hits; ++i) anim_hit(i % FIGHTER_SLOTS, 11);
    anim_end();
  });
  std::vector<int> words = pop_script();
  // Five words for the place instruction, three for each hit (opcode, target and the 11) and one
  // for the end.
  ASSERT_EQ(words.size(), 5u + 3u * hits + 1u);
  EXPECT_EQ(std::vector<int>(words.begin(), words.begin() + 5), (std::vector<int>{ANIM_PLACE, GRAPHIC, -50, 100, 1}));
  for (int i = 0; i < hits; ++i) {
    ASSERT_EQ(words[5 + 3 * i], ANIM_HIT) << i;
    ASSERT_EQ(words[6 + 3 * i], i % FIGHTER_SLOTS) << i;
  }
  EXPECT_EQ(words.back(), ANIM_END);
  EXPECT_EQ(wordstack_pop16(), 777);
  for (int v : record_buffer) ASSERT_EQ(v, -5);
}

// The tick in which the instruction after the wait runs.
int tick_shown(const std::function<void()>& wait) {
  start_script([&] {
    wait();
    anim_show(GRAPHIC);
    // Holds the script beyond the ten ticks tried, so it cannot run out of words while the loop
    // below still calls run_battle_anim().
    anim_pause(100);
  });
  for (int tick = 1; tick <= 10; ++tick) {
    run_battle_anim();
    if (battle_run.c[GRAPHIC].present) return tick;
  }
  // No tick is numbered 0, so this value says that the wait outlasted all ten ticks.
  return 0;
}

TEST(AnimScript, WaitKinds) {
  // A pause of n lets the next instruction run in tick n + 1, so 3 gives 4 and 0 gives 1. A
  // negative pause or a wait for motion gives up the current tick even when nothing moves, hence
  // 2.
  struct Case { const char* name; std::function<void()> wait; int tick; } cases[] = {
      {"pause 0 goes on at once", [] { anim_pause(0); }, 1},
      {"pause 1 resumes next tick", [] { anim_pause(1); }, 2},
      {"pause 3", [] { anim_pause(3); }, 4},
      {"pause -1 waits for motion", [] { anim_pause(-1); }, 2},
      {"any other negative pause is one tick", [] { anim_pause(-7); }, 2},
      {"wait for motion with nothing moving", [] { anim_wait_motion(); }, 2},
  };
  for (const Case& k : cases) {
    // One guard per case, because a graphic still present from the case before would be reported
    // as shown in tick 1.
    GameStateGuard guard;
    EXPECT_EQ(tick_shown(k.wait), k.tick) << k.name;
  }
}

TEST(AnimScript, WaitForMotionHoldsWhileASlotMovesButNotForTheWeapon) {
  GameStateGuard guard;
  battle_run.c[WEAPON_SLOT].move_ticks_x = 5;
  // Negative on purpose: a tick count of either sign is motion, and so is movement along z alone.
  battle_run.c[20].move_ticks_z = -2;
  EXPECT_EQ(tick_shown([] { anim_wait_motion(); }), 0);
  // run_battle_anim() does not count move ticks down, so slot 20 held the wait for all ten ticks.
  // The weapon slot still has its 5 when the script goes on.
  battle_run.c[20].move_ticks_z = 0;
  run_battle_anim();
  EXPECT_EQ(battle_run.c[GRAPHIC].present, 1);
}

TEST(AnimScript, InstructionEffects) {
  GameStateGuard guard;
  Combatant* c = battle_run.c;
  c[5].x = 100, c[5].y = 40, c[5].w = 34, c[5].h = 35;
  c[GRAPHIC].w = c[GRAPHIC].h = 50;
  for (int s : {13, 14, 15}) c[s].w = c[s].h = 50;
  // Slot 1 starts with its alternate frame on, to show that anim_frame() turns it off.
  battle_run.alt_frame[1] = 1;
  start_script([] {
    // 5 in x and 7 in y over 2 ticks: 5 / 2 = 2.5 becomes a speed of 2, and 7 / 2 = 3.5 becomes 4.
    anim_move_to(GRAPHIC, 5, 7, 2, 2);  // 2.5 and 3.5: halves to even
    // x is 100 - 8 = 92; y is 40 - 6.5 = 33.5, which rounds to the even 34.
    anim_centre_on(13, 5, 0, 1);        // (34 - 50) / 2 = -8, (35 - 50) / 2 + 1 = -6.5
    // Slot 5 ends at 40 + 35 = 75, so a height of 50 puts the top at 25, and the offset of 3 makes
    // it 28.
    anim_align_axis(14, 5, 2, 3);       // bottoms aligned
    // x is 100 + 34 - 50 = 84, less the offset of 2, so 82. In y the tops are aligned, at 40.
    anim_align(15, 5, 1, 0, -2, 0);     // right edges
    anim_frame(1, 4);
    anim_blink(2);
    anim_move_z(3, -6, 30);
    // The flip and the z change below still take effect, so these stray words neither end the
    // script nor put the reading of later instructions out of step.
    wordstack_push16(30);  // no such opcode: nothing read after it
    wordstack_push16(1);
    anim_flip(6, 1);
    anim_set_z(7, 180);
    anim_pause(100);
  });
  run_battle_anim();
  EXPECT_EQ(c[GRAPHIC].move_speed_x, 2);
  EXPECT_EQ(c[GRAPHIC].move_speed_y, 4);
  EXPECT_EQ(c[GRAPHIC].move_ticks_x, 2);
  EXPECT_EQ(c[13].x, 92);
  EXPECT_EQ(c[13].y, 34);
  EXPECT_EQ(c[14].y, 28);
  EXPECT_EQ(c[15].x, 82);
  EXPECT_EQ(c[15].y, 40);
  EXPECT_EQ(c[1].frame, 4);
  EXPECT_EQ(battle_run.alt_frame[1], 0);
  EXPECT_EQ(battle_run.alt_frame[2], 1);
  EXPECT_EQ(c[3].move_ticks_z, -6);
  EXPECT_EQ(c[3].move_speed_z, 30);
  EXPECT_EQ(c[6].flipped, 1);
  EXPECT_EQ(c[7].z, 180);
}

TEST(AnimScript, EndSendsFightersHomeAndLeavesNothingOnTheStack) {
  GameStateGuard guard;
  Combatant* c = battle_run.c;
  c[0].x = 10, c[0].home_x = 240;
  c[4].x = 60, c[4].home_x = 30;
  // A fighter that is running off keeps its place at 70; moving it home would undo its escape.
  c[5].x = 70, c[5].home_x = 30, c[5].runs_off = 1;
  start_script([] {
    anim_end();
    anim_show(GRAPHIC);  // never reached
  });
  run_battle_anim();
  EXPECT_EQ(battle_run.state.attack, -1);
  EXPECT_EQ(c[0].x, 240);
  EXPECT_EQ(c[4].x, 30);
  EXPECT_EQ(c[5].x, 70);
  EXPECT_EQ(c[GRAPHIC].present, 0);
  // The words of the unread anim_show() are dropped as well, so nothing of this script is left for
  // the next one to read.
  EXPECT_EQ(wordstack_used(), battle_stack_base);
}

// A hero in slot 0 with a hit that always connects for 15, on enemy 4.
void armed_hero() {
  Combatant* c = battle_run.c;
  for (int s : {0, 1, 2, 3, 4, 5}) {
    for (int k = 12; k < 16; ++k) c[s].stat_cur[k] = c[s].stat_max[k] = 1000;
  }
  c[0].stat_cur[STAT_HP] = c[0].stat_max[STAT_HP] = 40;
  // Stat 2 of the attacker at 20 against stat 4 of the target at 10 gives the 15 per hit. A test
  // that swaps the two roles has to swap these stats as well.
  c[0].stat_cur[2] = 20;
  c[0].stat_cur[STAT_MP] = 10;
  c[0].present = 1;
  c[4].stat_cur[STAT_HP] = c[4].stat_max[STAT_HP] = 100;
  c[4].stat_cur[4] = 10;
  c[4].present = 1;
  battle_run.state.acting = 0;
  battle_run.state.menu_hero = -1;
  battle_run.attack.AimMath = 3;
  // Keeps the damage the same in each run, so the tests can compare exact HP.
  battle_run.attack.Flags[ATTACK_FLAG_NO_RANDOM] = -1;
}

TEST(AnimScript, CostsArePaidOnceAndUsesSpentOnTheFirstHit) {
  GameStateGuard guard;
  armed_hero();
  gold = 100;
  add_items(5, 2);  // into slot 0
  level_mp[0][2] = 3;
  battle_run.attack.MPCost = 4;
  // A negative cost pays the party: 100 + 50 = 150 gold, shown on the attacker as a gain.
  battle_run.attack.MoneyCost = -50;
  battle_run.action_item_slot[0] = 0;
  // Stored as the level plus one, 0 being none: 3 spends a use from level_mp[0][2]. The item slot
  // above counts from 0, so its "none" is -1.
  battle_run.action_spell_level[0] = 3;
  start_script([] {
    anim_hit(4, 0);
    anim_hit(4, 0);
    anim_pause(100);
  });
  run_battle_anim();
  // Both hits do damage, 100 - 2 * 15 = 70, but the costs are taken once: MP is 10 - 4 = 6, not 2.
  EXPECT_EQ(battle_run.c[4].stat_cur[STAT_HP], 70);
  EXPECT_EQ(battle_run.c[0].stat_cur[STAT_MP], 6);
  EXPECT_EQ(gold, 150);
  EXPECT_EQ(battle_run.c[0].damage_text.text, "50$+");
  EXPECT_EQ(level_mp[0][2], 2);
  EXPECT_EQ(inventory[0].num, 1);
  // Cleared once the item is spent, so a later hit of the same attack finds nothing more to use
  // up.
  EXPECT_EQ(battle_run.action_item_slot[0], -1);
  EXPECT_EQ(battle_run.action_spell_level[0], 0);
}

TEST(AnimScript, AHitThatMakesThePartyFleeIsRefusedWhileAnEnemyForbidsIt) {
  for (int forbids : {0, -1}) {
    GameStateGuard guard;
    armed_hero();
    battle_run.cannot_run_caption = "CANNOT RUN!";
    battle_run.attack.Flags[63] = -1;
    // One enemy with this set is enough to refuse: flight stays 0 and the caption gets 10 ticks.
    battle_run.c[4].no_flee = forbids;
    start_script([] {
      anim_hit(4, 0);
      anim_pause(100);
    });
    run_battle_anim();
    EXPECT_EQ(battle_run.flight, forbids ? 0 : 1);
    EXPECT_EQ(battle_run.cannot_run_text, forbids ? "CANNOT RUN!" : "");
    EXPECT_EQ(battle_run.cannot_run_ticks, forbids ? 10 : 0);
  }
}

TEST(AnimScript, AHitKillingTheLastHeroEndsTheScriptAtOnce) {
  GameStateGuard guard;
  armed_hero();
  Combatant* c = battle_run.c;
  // The roles are swapped, with enemy 4 acting on hero 0, so the stats are too. The hit of 15
  // exceeds the hero's 5 HP, and HP stops at 0 instead of going to -10.
  c[4].stat_cur[2] = 20;
  c[0].stat_cur[4] = 10;
  c[0].stat_cur[STAT_HP] = 5;
  battle_run.state.acting = 4;
  start_script([] {
    anim_hit(0, 0);
    // Still unread when the kill ends the script, so these words must be dropped for the stack to
    // return to its base.
    anim_show(GRAPHIC);
    anim_end();
  });
  run_battle_anim();
  EXPECT_EQ(c[0].stat_cur[STAT_HP], 0);
  EXPECT_EQ(battle_run.state.attack, -1);
  EXPECT_EQ(c[GRAPHIC].present, 0);
  EXPECT_EQ(wordstack_used(), battle_stack_base);
}

}  // namespace
