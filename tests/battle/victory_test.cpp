// Winning and losing, the rewards handed out and the victory messages.
#include "battle/victory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "data/attacks.h"
#include "data/bitset.h"
#include "game/world/money.h"
#include "gfx/audio/audio.h"
#include "data/bsave.h"
#include "data/uicolors.h"
#include "gfx/boxes.h"
#include "gfx/controls.h"
#include "gfx/fonts.h"
#include "gfx/pages.h"
#include "gfx/screen_fades.h"
#include "tests/battle/enemy_fixture.h"
#include "tests/support/data/scripted_draws.h"
#include "tests/support/gfx/page_rows.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/world/inventory_fixture.h"

namespace {

// Exercises check_outcome, give_rewards and victory_step on hand-set fighters and rewards, with no
// battle running around them. Outcome puts a hero in slot 0 and enemies in slots from 4 up, and
// the verdict is read from state.outcome, 1 for victory and 2 for defeat. Rewards builds on it to
// hand out gold and experience. VictoryItems starts from the inventory fixture instead and steps
// the messages from a chosen victory.state. That state goes from 1 through 4 to -1, and a tick
// either moves it on or waits for the use key.
class Outcome : public EnemyTest {
 protected:
  void SetUp() override {
    EnemyTest::SetUp();
    f.hero(0);
  }
  void check(int draws = 0) {
    ScriptedDraws rolls(std::vector<double>(draws, 0.99));  // the drop rolls of each enemy that died
    check_outcome(-1, state, f.c, rewards, words, formation);
  }
  Combatant& enemy(int s, int hp) {
    // Formation entries count from 0 while enemy fighters start at slot 4, so slot 5 is entry 1.
    // The returned reference lets a case set a flag on the fighter in the same line.
    entry(s - 4, 1);
    return f.enemy(s, 10, 10, hp);
  }
};

TEST_F(Outcome, EnemiesThatDoNotHoldUpVictory) {
  enemy(4, 5).untargetable_by_heroes = -1;
  enemy(5, 5).not_needed_for_victory = -1;
  check();
  EXPECT_EQ(state.outcome, 1);
  // Put back by hand, so that the 0 expected below is the second check's own verdict and not the
  // earlier victory.
  state.outcome = 0;
  enemy(6, 5);
  check();
  EXPECT_EQ(state.outcome, 0);
}

TEST_F(Outcome, ABosslessEnemyDiesAtTheNextCheckAndDefeatBeatsVictory) {
  enemy(4, 5).boss = -1;
  enemy(5, 5).dies_without_boss = -1;
  check();
  EXPECT_EQ(f.c[5].stat_cur[STAT_HP], 5) << "its boss lives";
  f.c[4].stat_cur[STAT_HP] = 0;
  // Two enemies die in this one check, slot 4 by its hit points and slot 5 with its boss, so four
  // rolls are scripted.
  check(4);
  EXPECT_EQ(f.c[5].stat_cur[STAT_HP], 0);
  EXPECT_EQ(f.c[5].present, 0);
  EXPECT_EQ(state.outcome, 1);
  f.c[0].stat_cur[STAT_HP] = -3;  // below 0 is as dead as 0
  check();
  EXPECT_EQ(state.outcome, 2);
}

// Heroes in slots 0-2 alive with far to go to their next level; slot 3 holds
// a dead hero only where a case says so.
class Rewards : public Outcome {
 protected:
  VictoryState victory;
  void SetUp() override {
    Outcome::SetUp();
    for (int s = 0; s < 3; ++s) f.hero(s);
    // Slot 3 gets a goal too, for the case that puts a dead hero there. No case earns more than
    // 58, so 1000 keeps level-ups out of the way.
    for (int s = 0; s < 4; ++s) hero_exp[s][1] = 1000;
  }
};

TEST_F(Rewards, GoldStaysWithinItsBounds) {
  // 1999999990 + 20 passes the limit and stops at it, 100 - 500 stops at 0, and 100 - 40 is an
  // ordinary sum.
  struct Case { int had, reward, want; } cases[] = {
      {1999999990, 20, MONEY_LIMIT},
      {100, -500, 0},  // an enemy's negative gold, not the top
      {100, -40, 60},
  };
  for (const Case& c : cases) {
    gold = c.had;
    rewards.gold = c.reward;
    give_rewards(victory, rewards, f.c);
    EXPECT_EQ(gold, c.want) << c.had << " " << c.reward;
  }
  EXPECT_EQ(victory.state, 1);
}

TEST_F(Rewards, ExperienceSharedAmongTheLivingOrEveryOccupiedSlot) {
  // The setting is one above the song's number: 4 starts song 3.
  gen[GEN_VICTORY_SONG] = 4;
  rewards.exp = 100;
  f.hero(3, 0);
  give_rewards(victory, rewards, f.c);
  EXPECT_EQ(current_song, 3);
  EXPECT_EQ(rewards.exp, 33) << "what the message shows";
  for (int s = 0; s < 4; ++s) EXPECT_EQ(hero_exp[s][0], s < 3 ? 33 : 0) << s;
  gen[GEN_MORE_OPTION_BITS] = 1 << OPT2_EXP_TO_ALL;
  // The first hand-out replaced the total with the share, 100 / 3 = 33, so it is set again. Now
  // 100 / 4 = 25 goes to four slots: 33 + 25 = 58 for the living, 25 for the dead hero.
  rewards.exp = 100;
  give_rewards(victory, rewards, f.c);
  for (int s = 0; s < 4; ++s) EXPECT_EQ(hero_exp[s][0], s < 3 ? 58 : 25) << "the dead one too";
}

TEST_F(Rewards, NothingToShowAdvancesOneStatePerTick) {
  give_rewards(victory, rewards, f.c);
  std::vector<int> states;
  for (int i = 0; i < 4; ++i) {
    victory_step(victory, rewards, f.c);
    states.push_back(victory.state);
  }
  EXPECT_EQ(states, (std::vector<int>{2, 3, 4, -1}));
  EXPECT_EQ(victory.box_shown, 0);
}

class VictoryItems : public Inventory {
 protected:
  Fighters f;
  BattleRewards rewards;
  VictoryState victory;
  void SetUp() override {
    Inventory::SetUp();
    load_victory_texts(victory);
  }
  void tick(bool key) {
    // Cleared again after the step, so that one press cannot dismiss the next message as well.
    control_state[CTL_USE] = key ? 2 : 0;
    victory_step(victory, rewards, f.c);
    control_state[CTL_USE] = 0;
  }
};

TEST_F(VictoryItems, EachItemIsAddedWhenItsMessageFirstShowsOneEntryPerKey) {
  // Rewards hold item numbers one below those count_item takes; the second number is how many.
  rewards.items[0] = {HERB - 1, 2};
  rewards.items[1] = {SWORD - 1, 1};
  victory.state = 4;
  tick(false);
  EXPECT_EQ(victory.message, "Herb");
  EXPECT_EQ(victory.box_shown, -1);
  EXPECT_EQ(count_item(HERB), 2);
  tick(false);
  EXPECT_EQ(count_item(HERB), 2) << "added once";
  tick(true);
  EXPECT_EQ(victory.item, 1);
  EXPECT_EQ(count_item(SWORD), 0) << "not before its message shows";
  tick(false);
  EXPECT_EQ(count_item(SWORD), 1);
  tick(true);
  tick(false);
  EXPECT_EQ(victory.state, -1);
}

TEST_F(VictoryItems, LearntSpellsOneMessageAtATime) {
  std::vector<int> fire(40, 0);
  // The name's length is in word 24 and its letters start at word 26, one to a word.
  fire[24] = 4;
  for (int i = 0; i < 4; ++i) fire[26 + i] = "Fire"[i];
  saveoldattackdata(fire, 2);
  gen[GEN_LAST_ATTACK] = 2;
  f.c[1].name = "Bo";
  // Spell lists hold the attack number plus one, so 3 names attack 2. The bit below is 96 per
  // hero, 24 per list and 1 per entry: 96 + 72 + 5 = 173.
  spell_lists[1][3][5] = 3;
  setbit(learnt_spells, 0, 96 * 1 + 24 * 3 + 5, 1);
  spell_lists[2][0][0] = 0;
  setbit(learnt_spells, 0, 96 * 2, 1);  // a mark on an empty entry names nothing
  victory.state = 2;
  tick(false);
  EXPECT_EQ(victory.state, 3) << "no level-ups";
  tick(false);
  EXPECT_EQ(victory.message, "Bo learned Fire");
  EXPECT_EQ(victory.showing, -1);
  tick(false);
  EXPECT_EQ(victory.showing, -1) << "until a key";
  tick(true);
  EXPECT_EQ(victory.showing, 0);
  tick(false);
  EXPECT_EQ(victory.state, 4);
  EXPECT_EQ(victory.box_shown, 0);
}

// The lines as the box shows them: one level gained, then two.
TEST_F(VictoryItems, LevelUpsNameTheHeroAndHowManyLevels) {
  TestGraphics graphics;
  DefaultUIColors(uicolors);
  int font[1024];
  getdefaultfont(font);
  fonts_from_bitmap(font);
  f.c[0].name = "Ann";
  f.c[1].name = "Bo";
  // The level field of the maximum stats is read as levels gained, not as the level reached.
  hero_stats[0][STAT_MAX][STAT_LEVEL] = 1;
  hero_stats[1][STAT_MAX][STAT_LEVEL] = 2;
  victory.state = 2;
  draw_page = 0;
  tick(false);
  EXPECT_EQ(victory.state, 2) << "until a key";
  EXPECT_EQ(victory.box_shown, -1);
  // The expected picture is drawn by hand on page 1 and compared with page 0. Page 2 stays
  // untouched, which shows that the two do not match merely by being blank.
  draw_page = 1;
  centerbox_translucent(160, 30, 280, 50, 1, 1);
  for (auto [line, y] : {std::pair<std::string, int>{"Level up for Ann", 12}, {"2 levels for Bo", 22}})
    text_draw_edged(line, center_text_x(line, 160), y, uicolors[13], 1);
  std::vector<std::string> shown = page_rows(0, 0, 0, 320, 60);
  EXPECT_EQ(shown, page_rows(1, 0, 0, 320, 60));
  EXPECT_NE(shown, page_rows(2, 0, 0, 320, 60)) << "something was drawn";
  tick(true);
  EXPECT_EQ(victory.state, 3);
  font_unload(normal_font);  // no reset puts the fonts and colours back
  font_unload(edge_font);
  std::fill_n(uicolors, UI_COLOR_COUNT, 0);
}

}  // namespace
