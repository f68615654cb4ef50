// Preparing a hero's target choice from the attack it queued, read from the
// package's attack records.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/battle_state.h"
#include "battle/targeting.h"
#include "data/general_data.h"
#include "tests/battle/fighters.h"
#include "tests/support/data/package_folder_test.h"
#include "tests/support/data/scripted_draws.h"

namespace {

class TargetChoice : public PackageFolderTest {
 protected:
  Fighters f;
  BattleState state;
  void SetUp() override {
    PackageFolderTest::SetUp();
    f.hero(0);
    f.hero(1);
    f.enemy(5, 60, 100);
    f.enemy(7, 100, 80);
    reset_battle_state(state);
    state.menu_hero = 0;
  }
  // ".dt6" records of 40 words: {target class, target setting, preference, word 23}.
  void write_attacks(const std::vector<std::vector<int>>& attacks) {
    std::vector<int> words;
    for (const std::vector<int>& a : attacks) {
      std::vector<int> record(40, 0);
      record[3] = a[0];
      record[4] = a[1];
      record[19] = a[2];
      record[23] = a[3];
      words.insert(words.end(), record.begin(), record.end());
    }
    write_words_file(game_prefix + ".dt6", words);
    gen[GEN_LAST_ATTACK] = static_cast<int>(attacks.size()) - 1;
  }
};

TEST_F(TargetChoice, TheSettingDecidesHowThePlayerChooses) {
  constexpr int AUTO = 1 << 6;  // bit 54
  write_attacks({{0, 0, 0, 0}, {0, 1, 0, 0}, {0, 2, 0, 0}, {0, 3, 0, 0}, {0, 4, 0, 0}, {0, 0, 0, AUTO},
                 {10, 0, 0, 0}, {4, 0, 0, 0}});
  struct Case {
    int queued;
    std::vector<double> draws;
    int targeting, cursor, movable, spread, random, first, dead;
    const char* selected;
  } cases[] = {
      {1, {}, 2, 5, -1, 0, 0, 0, 0, "000000000000"},      // focused: the pointer moves
      {2, {}, 2, 5, 0, 0, 0, 0, 0, "000001010000"},       // spread: all chosen
      {3, {}, 2, 5, -1, 1, 0, 0, 0, "000000000000"},      // one that may widen
      {4, {0.6}, 2, 7, 0, 0, -1, 0, 0, "000000000000"},   // roulette picks at random
      {5, {}, 2, 5, 0, 0, 0, -1, 0, "000000000000"},      // first target
      {6, {}, 3, 0, 0, 0, 0, 0, 0, "000000000000"},       // chosen by itself
      {7, {}, 0, 0, 0, 0, 0, 0, -1, "000000000000"},      // no dead hero to revive
      {8, {}, 2, 0, -1, 0, 0, 0, -1, "000000000000"},     // any hero, dead ones kept
      {0, {}, 0, 0, 0, 0, 0, 0, 0, "000000000000"},       // nothing queued
  };
  for (const Case& k : cases) {
    f.c[0].queued_attack = k.queued;
    f.c[0].targets[3] = 9;
    f.c[0].keep_if_dead[5] = -1;
    ScriptedDraws draws(k.draws);
    begin_targeting(state, f.c);
    EXPECT_EQ(state.targeting, k.targeting) << k.queued;
    EXPECT_EQ(state.target_cursor, k.cursor) << k.queued;
    EXPECT_EQ(state.target_movable, k.movable) << k.queued;
    EXPECT_EQ(state.spread_mode, k.spread) << k.queued;
    EXPECT_EQ(state.target_random, k.random) << k.queued;
    EXPECT_EQ(state.target_first, k.first) << k.queued;
    EXPECT_EQ(state.targets_dead, k.dead) << k.queued;
    EXPECT_EQ(set_text(state.selected), k.selected) << k.queued;
    EXPECT_EQ(f.c[0].targets[3], -1);
    EXPECT_EQ(f.c[0].keep_if_dead[5], 0);
  }
}

}  // namespace
