// The enemy AI: which list an enemy draws from, what it does when it cannot
// pay, and the enemies it calls in when left alone.
#include "battle/enemy_ai.h"

#include <vector>

#include <gtest/gtest.h>

#include "battle/action_queue.h"
#include "tests/battle/enemy_fixture.h"
#include "tests/support/data/scripted_draws.h"

namespace {

class EnemyAI : public EnemyTest {
 protected:
  int ready_meter[FIGHTER_SLOTS] = {};
  void SetUp() override {
    // The numbers in each pair are a word of the attack record and its value: word 16 is the
    // delay, word 19 the target setting, and word 8 the MP cost.
    EnemyTest::SetUp();
    // 0: 3 ticks late, at the first hero; 1: 50 MP; 2: at once.
    write_attacks({{{16, 3}, {19, 1}}, {{8, 50}}, {{19, 1}}});
    // The hero in slot 0 gives the enemy someone to aim at.
    f.hero(0);
  }
  // Writes the three lists into enemy 0's record, one after another with five entries each. Only
  // the entries given are written, so old ones stay unless the caller clears them.
  void lists(const std::vector<int>& normal, const std::vector<int>& desperation, const std::vector<int>& alone) {
    const std::vector<int>* all[] = {&normal, &desperation, &alone};
    for (int l = 0; l < 3; ++l)
      for (size_t i = 0; i < all[l]->size(); ++i) words[0][ENEMY_ATTACKS + 5 * l + i] = (*all[l])[i];
  }
};

TEST_F(EnemyAI, TheListByHPAndCompanyAndWhatCannotBePaid) {
  // List entries and the queued attack are attack numbers plus one, with 0 for none; entry 2 is
  // thus attack 1, which costs 50 MP. A draw picks one of five entries: 0.5 gives the empty third
  // and 0.1 the first. A fifth of 11 is 2.2, so 2 HP is desperate, while 2 of 10 is exactly a
  // fifth and is not.
  struct Case {
    const char* what;
    int hp, max_hp, mp, skips;
    int other;  // enemy 5: 0 none, 1 in play, 2 in play but ignored when alone
    std::vector<int> normal, desperation, alone;
    std::vector<double> draws;
    // Ready 0 with meter 0 means the turn is spent, while -1 with 900 means the enemy keeps it and
    // will be asked again.
    int queued, ready, meter, ai;
  } cases[] = {
      {"normal, an empty entry drawn first", 10, 10, 0, 0, 1, {1}, {3}, {3}, {0.5, 0.1}, 1, 0, 0, -1},
      {"desperate below a fifth", 2, 11, 0, 0, 1, {1}, {3}, {}, {0.0}, 3, 0, 0, -1},
      {"a fifth is not below", 2, 10, 0, 0, 1, {1}, {3}, {}, {0.0}, 1, 0, 0, -1},
      {"alone", 10, 10, 0, 0, 0, {1}, {}, {3}, {0.0}, 3, 0, 0, -1},
      {"alone beside one that is ignored", 10, 10, 0, 0, 2, {1}, {}, {3}, {0.0}, 3, 0, 0, -1},
      {"alone without alone attacks", 10, 10, 0, 0, 0, {1}, {}, {}, {0.0}, 1, 0, 0, -1},
      {"desperate with no desperation list", 1, 10, 0, 0, 1, {1}, {}, {}, {0.0}, 1, 0, 0, -1},
      {"only desperation attacks, full HP", 10, 10, 0, 0, 1, {}, {3}, {}, {0.0}, 3, 0, 0, -1},
      {"no attack at all: asked again", 10, 10, 0, 0, 1, {}, {}, {}, {}, 0, -1, 900, -1},
      {"too dear, loses the turn", 10, 10, 10, -1, 1, {2}, {}, {}, {0.0}, 0, 0, 0, -1},
      // The empty entry reads no attack: only the next draw costs the turn.
      {"no MP rule for an empty entry", 10, 10, -5, -1, 1, {0, 1}, {}, {}, {0.1, 0.3}, 0, 0, 0, -1},
  };
  for (const Case& k : cases) {
    // Needed because lists would otherwise leave entries of the previous row in place.
    for (int& word : words[0]) word = 0;
    lists(k.normal, k.desperation, k.alone);
    Combatant& who = f.enemy(4, 20, 60);
    who.stat_cur[0] = k.hp;
    who.stat_max[0] = k.max_hp;
    who.stat_cur[1] = k.mp;
    who.skips_turn_without_mp = k.skips;
    who.ready = -1;
    who.queued_attack = 0;
    // Empties slot 5 first, since an earlier row may have put a companion there who would keep
    // this enemy from being alone.
    f.c[5] = Combatant();
    if (k.other) f.enemy(5, 60, 100).ignored_when_alone = k.other == 2 ? -1 : 0;
    ready_meter[4] = 900;
    state.ai_enemy = 4;
    // Rows that choose an attack queue it, so each row starts with an empty queue.
    action_queue_reset();
    // Lives for one pass of the loop, so the exact number of draws is checked for each row.
    ScriptedDraws draws(k.draws);
    enemy_choose_action(state, f.c, words, formation, rewards, ready_meter);
    EXPECT_EQ(who.queued_attack, k.queued) << k.what;
    EXPECT_EQ(who.ready, k.ready) << k.what;
    EXPECT_EQ(ready_meter[4], k.meter) << k.what;
    // The enemy being asked is cleared whether or not it found an attack.
    EXPECT_EQ(state.ai_enemy, k.ai) << k.what;
  }
}

TEST_F(EnemyAI, AChosenAttackIsAimedAndQueued) {
  lists({1}, {}, {});
  Combatant& who = f.enemy(4, 20, 60);
  f.enemy(5, 60, 100);
  who.ready = -1;
  state.ai_enemy = 4;
  // Only the choice from the list may draw; aiming at the first hero takes no random number.
  ScriptedDraws draws({0.0});
  enemy_choose_action(state, f.c, words, formation, rewards, ready_meter);
  EXPECT_EQ(who.queued_delay, 3);
  EXPECT_EQ(who.targets[0], 0);
  EXPECT_EQ(action_queue[0].attacker, 4);
  // The queue holds the plain attack number, one less than the list entry.
  EXPECT_EQ(action_queue[0].attack, 0);
}

TEST_F(EnemyAI, AnEnemyThatCannotPayKeepsItsMeter) {
  lists({2}, {}, {});
  Combatant& who = f.enemy(4, 20, 60);
  who.ready = -1;
  ready_meter[4] = 1000;
  state.ai_enemy = 4;
  // Each draw picks the same attack that cannot be paid for, and the number of draws shows that
  // the enemy gives up after exactly ENEMY_AI_TRIES attempts.
  ScriptedDraws draws(std::vector<double>(ENEMY_AI_TRIES, 0.0));
  enemy_choose_action(state, f.c, words, formation, rewards, ready_meter);
  // Unlike an enemy that skips its turn for lack of MP, this one stays ready with a full meter.
  EXPECT_EQ(who.ready, -1);
  EXPECT_EQ(ready_meter[4], 1000);
  EXPECT_EQ(state.ai_enemy, -1);
}

TEST_F(EnemyAI, LeftAloneItCallsInHelp) {
  EnemyRecord boss, guard;
  // The enemy called in is given as its number plus one, so 2 is the guard. The alone list holds a
  // single attack, stored as 3.
  boss.name("Boss").hp(10).word(ENEMY_ALONE_SPAWN, 2).word(ENEMY_SPAWN_COUNT, 2).word(ENEMY_ALONE_ATTACKS, 3);
  guard.name("Guard").hp(4);
  write_enemies({boss, guard});
  entry(0, 1);
  entry(1, 9);  // entry 1 held
  load(0, true);
  f.c[4].ready = -1;
  state.ai_enemy = 4;
  ScriptedDraws draws({0.0});
  enemy_choose_action(state, f.c, words, formation, rewards, ready_meter);
  // Entries are four ints long, so 8 and 12 are the first words of entries 2 and 3. Entry 1 is
  // taken and is passed over, and the guards stand in the matching slots 6 and 7.
  EXPECT_EQ(formation[8], 2);
  EXPECT_EQ(formation[12], 2);
  EXPECT_EQ(f.c[6].name, "Guard");
  EXPECT_EQ(f.c[7].present, 1);
  EXPECT_EQ(formation[16], 0) << "two of them";
  EXPECT_EQ(f.c[4].queued_attack, 3) << "the alone list, chosen before the help came";
}

}  // namespace
