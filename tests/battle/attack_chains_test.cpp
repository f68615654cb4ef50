// Attack chains: the chance, knowing the attack, the conditions, and how a
// chained attack follows at once or waits for its delay.
#include "battle/attack_chains.h"

#include <gtest/gtest.h>

#include "battle/action_queue.h"
#include "data/tags.h"
#include "tests/battle/enemy_fixture.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/data/scripted_draws.h"

namespace {

using AttackChains = EnemyTest;

// Builds a chain from plain numbers. Attack is the attack's number plus one, with 0 for none. Mode
// 1 reads v1 and v2 as two tags; modes 2 to 5 read them as a stat and the limit to compare it
// with.
AttackChain link(int attack, int rate, int mode = 0, int v1 = 0, int v2 = 0, int known_only = 0) {
  AttackChain c;
  c.Attack = attack;
  c.Rate = rate;
  c.Mode = mode;
  c.Val1 = v1;
  c.Val2 = v2;
  c.KnownOnly = known_only;
  return c;
}

TEST_F(AttackChains, ChanceKnowledgeAndConditions) {
  f.hero(0);
  // The menu holds an attack's plain number, while spell lists, enemy words and a chain's Attack
  // hold it plus one. So link(4) matches this 3, link(8) the 8 in the spell list and link(10) the
  // enemy's 10; link(9) matches nothing.
  f.c[0].menu[0].attack = 3;
  f.c[0].menu[1].list = 2;
  spell_lists[0][2][5] = 8;  // knows attack 7 from a spell list
  f.enemy(5, 0, 0);
  // Row 1 of words belongs to combatant 5, because enemies start at slot 4.
  words[1][ENEMY_ATTACKS + 15] = 10;  // the word after the lists counts too
  // 10 of 20 is 50 percent: above 40 but not below 50. The comparisons are strict, so 10 is not
  // above 10 either.
  f.c[0].stat_cur[2] = 10;
  f.c[0].stat_max[2] = 20;
  // A positive tag number asks for the tag to be set, a negative one for it to be clear, and 0
  // asks nothing. That is why 5 with -6 passes and 5 with 6 fails.
  set_tag(5, true);
  struct Case {
    const char* what;
    int attacker;
    AttackChain chain;
    double draw;
    bool expect;
    const char* log;
  } cases[] = {
      {"rate 100 always", 0, link(1, 100), 0.99, true, nullptr},
      {"rate 0 never", 0, link(1, 0), 0.0, false, nullptr},
      {"a battle command", 0, link(4, 100, 0, 0, 0, -1), 0.5, true, nullptr},
      {"a spell", 0, link(8, 100, 0, 0, 0, -1), 0.5, true, nullptr},
      {"not known", 0, link(9, 100, 0, 0, 0, -1), 0.5, false, nullptr},
      {"an enemy's word", 5, link(10, 100, 0, 0, 0, -1), 0.5, true, nullptr},
      {"tags 0 and 0", 0, link(1, 100, 1, 0, 0), 0.5, true, nullptr},
      {"tag 5 set, 6 clear", 0, link(1, 100, 1, 5, -6), 0.5, true, nullptr},
      {"tag 6 not set", 0, link(1, 100, 1, 5, 6), 0.5, false, nullptr},
      {"tag past the set", 0, link(1, 100, 1, 2048, 0), 0.5, false, "chain: invalid tag check 2048 0"},
      {"stat above", 0, link(1, 100, 2, 2, 9), 0.5, true, nullptr},
      {"stat not above", 0, link(1, 100, 2, 2, 10), 0.5, false, nullptr},
      {"stat below", 0, link(1, 100, 3, 2, 11), 0.5, true, nullptr},
      {"above 40 percent", 0, link(1, 100, 4, 2, 40), 0.5, true, nullptr},
      {"not below 50 percent", 0, link(1, 100, 5, 2, 50), 0.5, false, nullptr},
      {"bad stat", 0, link(1, 100, 2, 16, 0), 0.5, false, "check_attack_chain() [>n]: invalid stat number 16"},
      {"bad mode", 0, link(1, 100, 7), 0.5, false, "attack chain mode 7 unsupported"},
  };
  for (const Case& k : cases) {
    LogCapture log;
    // The draws test the rate at its extremes: 100 must succeed even on 0.99, and 0 must fail even
    // on 0.0.
    ScriptedDraws draws({k.draw});
    EXPECT_EQ(check_attack_chain(k.chain, k.attacker, f.c, words), k.expect) << k.what;
    // A tag, stat or mode out of range counts as a condition not met: the chain is refused and the
    // reason logged.
    if (k.log) {
      EXPECT_TRUE(log.contains(k.log)) << k.what;
    }
  }
}

TEST_F(AttackChains, AChainedAttackFollowsAtOnceOrAfterItsDelay) {
  // 0 the current one; 1 at once; 2 a delay of 5; 3 spread; 4 roulette.
  write_attacks({{}, {}, {{16, 5}}, {{4, 1}}, {{4, 3}}});
  f.hero(0);
  f.enemy(4, 0, 0);
  f.enemy(6, 0, 0);
  AttackData current;
  // Puts back what a chain may change, with the hero aimed at slot 6 alone, so each case starts
  // alike. Returns whether the chain went ahead.
  auto fire = [&](const AttackChain& chain) {
    action_queue_reset();
    state.attack = 0;
    state.anim_state = -1;
    state.anim_wait = -1;
    f.c[0].queued_attack = 0;
    f.c[0].queued_delay = 0;
    f.c[0].targets[0] = 6;
    f.c[0].targets[1] = -1;
    return run_attack_chain(chain, current, state, f.c, words);
  };
  state.acting = 0;
  {
    ScriptedDraws draws({0.0});
    EXPECT_TRUE(fire(link(2, 100)));
  }
  EXPECT_EQ(state.attack, 1);
  // Both were -1 before the call; back at 0, they let the animation of the new attack start
  // afresh.
  EXPECT_EQ(state.anim_state + state.anim_wait, 0);
  EXPECT_EQ(f.c[0].targets[0], 6) << "the same targets";
  EXPECT_EQ(action_queue[0].used, 0);
  {
    ScriptedDraws draws({0.0});
    EXPECT_TRUE(fire(link(3, 100)));
  }
  EXPECT_EQ(state.attack, -1) << "the battle goes on meanwhile";
  // queued_attack holds the number plus one, while the queue entry below holds it plain: attack 2
  // reads 3 here and 2 there.
  EXPECT_EQ(f.c[0].queued_attack, 3);
  EXPECT_EQ(f.c[0].queued_delay, 5);
  EXPECT_EQ(action_queue[0].attack, 2);
  EXPECT_EQ(action_queue[0].targets[0], 6);
  AttackChain no_delay = link(3, 100);
  // Attack 2 still has its delay of 5, but this link overrides it: the attack takes over at once
  // and nothing is left queued.
  no_delay.IgnoreDelay = -1;
  {
    ScriptedDraws draws({0.0});
    EXPECT_TRUE(fire(no_delay));
  }
  EXPECT_EQ(state.attack, 2);
  EXPECT_EQ(f.c[0].queued_attack, 0);
  {
    ScriptedDraws draws({0.0});
    EXPECT_TRUE(fire(link(4, 100)));
  }
  EXPECT_EQ(f.c[0].targets[0], 4);
  EXPECT_EQ(f.c[0].targets[1], 6) << "aimed anew: all enemies";
  {
    // 0.5 falls in the upper half, so of the two enemies in slots 4 and 6 the second is picked.
    ScriptedDraws draws({0.0, 0.5});  // the chance, then the roulette's draw
    EXPECT_TRUE(fire(link(5, 100)));
  }
  EXPECT_EQ(f.c[0].targets[0], 6);

  // The remaining cases get no draws, since each is refused for a reason other than chance.
  ScriptedDraws none({});
  EXPECT_FALSE(fire(link(0, 100))) << "no attack";
  // This condition sits on the current attack, not on the chain, so it is judged by whether the
  // current attack hit.
  current.Flags[64 + 7] = -1;
  f.c[0].last_hit = 0;
  EXPECT_FALSE(fire(link(2, 100))) << "only after a hit";
  // Cleared so that the next refusal can come only from the attacker's HP of 0.
  current.Flags[64 + 7] = 0;
  f.c[0].stat_cur[0] = 0;
  EXPECT_FALSE(fire(link(2, 100))) << "a dead attacker";
  // A refused chain leaves the current attack as fire() set it, and does not end it.
  EXPECT_EQ(state.attack, 0);
}

}  // namespace
