// The demo's first formation set up in a game in play, and its leader's strike
// on the enemy there.
#include <vector>

#include "battle/battle_setup.h"
#include "battle/formation.h"
#include "battle/hit_resolution.h"
#include "data/attacks.h"
#include "gfx/input.h"
#include "tests/support/data/scripted_draws.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/test_support.h"

namespace {

TEST_F(TempDirTest, DemoFormationSetUpAndTheLeadersStrikeOnItsSlime) {
  write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
  GameRunner run;
  run.package(dir.file("demo.rpg"));
  run.press_at(10, SC_ENTER);  // a new game
  bool looked = false;
  run.at_frame(20, [&] {
    looked = true;
    Combatant c[COMBATANT_SLOTS];
    BattleState state;
    BattleRewards rewards;
    VictoryState victory;
    HeroDef defs[4];
    EnemyWordTable words = {};
    int formation[FORMATION_INTS], ready[FIGHTER_SLOTS], hp_bar[4];
    reset_battle_state(state);
    reset_rewards(rewards);
    load_victory_texts(victory);
    {
      ScriptedDraws meters(std::vector<double>(FIGHTER_SLOTS, 0.5));
      setup_battle(0, state, c, rewards, victory, defs, words, formation, ready, hp_bar);
    }
    EXPECT_EQ(state.outcome, 0);
    EXPECT_EQ(c[0].name, "Ann");
    EXPECT_EQ(c[0].menu[0].caption, "Strike    ");
    ASSERT_EQ(c[4].present, 1);
    EXPECT_EQ(c[4].name, "Slime");
    EXPECT_EQ(c[4].x, 40);
    EXPECT_EQ(c[4].stat_cur[STAT_HP], 30);
    AttackData strike;
    loadattack(strike, c[0].menu[0].attack);
    // Aim 12 (3 + floor(0 x 18)) against Dog 2 (round(2 x 0.25) = 0): a hit. Atk 19
    // against Def 4: 19 - 4 x 0.5 = 17, spread within 20%: 14 + floor(0.5 x 6) = 17.
    bool hit;
    {
      ScriptedDraws draws{0.0, 0.0, 0.5};
      hit = resolve_hit(0, 4, c[0], c[4], strike, 0);
    }
    EXPECT_TRUE(hit);
    EXPECT_EQ(c[4].stat_cur[STAT_HP], 13);
    EXPECT_EQ(c[4].damage_text.text, "17");
    EXPECT_EQ(c[4].last_hurt_by, 0);
    release_combatant_pictures(c);
  });
  EXPECT_EQ(run.run_frames(20), 20);
  EXPECT_TRUE(looked);
}

}  // namespace
