// Whole battles in play: the demo's Slime fought through the game runner from
// a battle a script asks for, won by striking (a level earned on the way) or
// fled from with Esc, and the map back where the party stood; a spell and the
// potion from the hero's menus; poison on the leader's line; the Bat's blows
// on a weak party end the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_run.h"
#include "data/general_data.h"
#include "data/uicolors.h"
#include "game/world/caterpillar.h"
#include "game/world/current_map.h"
#include "game/world/inventory.h"
#include "game/world/money.h"
#include "game/world/party.h"
#include "gfx/input.h"
#include "gfx/screen_fades.h"
#include "script/script_runner.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/gfx/page_text.h"
#include "tests/support/test_support.h"

namespace {

constexpr int FIGHT_FRAME = 20;  // the map is up by then
constexpr int NOT_FOUGHT = -7;   // a result no battle gives
constexpr int POTION = 3;        // item id + 1
constexpr int POISON = 12;       // the battle's poison register

class BattlePlay : public TempDirTest {
 protected:
  struct Seen {
    int end_frame = 0;  // the first frame after the battle
    int result = NOT_FOUGHT, gold = 0, exp = 0, x = 0, y = 0;
    int gold_before = 0, exp_before = 0, x_before = 0, y_before = 0;
    bool victory_shown = false, menu_opened = false;
    int menu_frame = 0;        // the first frame with the leader's menu open
    int mp_before = 0, mp_least = 0;  // the leader's MP in the battle
    int hp_least = -1, hp_most = -1;  // the leader's HP in the battle, once set up
    bool title_after = false;         // the title, not the map, after the battle
  } seen;
  GameRunner run;

  BattlePlay() {
    write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
    run.package(dir.file("demo.rpg"));
    run.press_at(10, SC_ENTER);  // a new game
    run.at_frame(FIGHT_FRAME, [this] {
      seen.gold_before = gold;
      seen.exp_before = hero_exp[0][0];
      seen.x_before = caterpillar_x[0];
      seen.y_before = caterpillar_y[0];
      current_map.last_battle_result = NOT_FOUGHT;
      deferred_battle = 1;  // formation 0, at the end of the tick's scripts
    });
    run.each_frame([this](int frame) { watch(frame); });
  }

  // What the tests follow, frame by frame.
  void watch(int frame) {
    if (frame <= FIGHT_FRAME) return;
    if (battle_run.victory.state > 0) seen.victory_shown = true;
    if (battle_run.state.menu_hero == 0 && !seen.menu_opened) {
      seen.menu_opened = true;
      seen.menu_frame = frame;
      seen.mp_before = seen.mp_least = battle_run.c[0].stat_cur[STAT_MP];
    }
    if (seen.menu_opened) seen.mp_least = std::min(seen.mp_least, battle_run.c[0].stat_cur[STAT_MP]);
    // Before the set-up the battle's records are empty, the leader's HP 0 among them.
    const int hp = battle_run.c[0].stat_cur[STAT_HP];
    if (!seen.end_frame && battle_run.c[0].stat_max[STAT_HP] > 0) {
      if (seen.hp_least < 0 || hp < seen.hp_least) seen.hp_least = hp;
      seen.hp_most = std::max(seen.hp_most, hp);
    }
    if (seen.end_frame || current_map.last_battle_result == NOT_FOUGHT) return;
    seen.end_frame = frame;
    seen.result = current_map.last_battle_result;
    seen.gold = gold;
    seen.exp = hero_exp[0][0];
    seen.x = caterpillar_x[0];
    seen.y = caterpillar_y[0];
    seen.title_after = current_map.previous_map == -1;
  }
};

TEST_F(BattlePlay, TheSlimeIsBeatenByStrikesAndTheMapComesBack) {
  // Space chooses the strike, confirms the Slime and closes the victory messages.
  for (int f = FIGHT_FRAME + 2; f < FIGHT_FRAME + 600; f += 3) run.press_at(f, SC_SPACE);
  run.run_frames(FIGHT_FRAME + 700);
  ASSERT_GT(seen.end_frame, 0) << "the battle ended";
  EXPECT_EQ(seen.result, 1);
  EXPECT_TRUE(seen.menu_opened);
  EXPECT_TRUE(seen.victory_shown);
  EXPECT_EQ(seen.gold, seen.gold_before + 5);
  EXPECT_GT(seen.exp, seen.exp_before) << "the Slime's experience";
  EXPECT_EQ(seen.x, seen.x_before);
  EXPECT_EQ(seen.y, seen.y_before);
}

TEST_F(BattlePlay, HoldingEscRunsAway) {
  run.hold(FIGHT_FRAME + 2, SC_ESC, 400);
  run.run_frames(FIGHT_FRAME + 450);
  ASSERT_GT(seen.end_frame, 0) << "the party got away";
  EXPECT_EQ(seen.result, 0);
  EXPECT_FALSE(seen.victory_shown);
  EXPECT_EQ(seen.gold, seen.gold_before);
  EXPECT_EQ(seen.x, seen.x_before);
}

// The skills list: Down to it, Space opens it, Right to Cure (3 MP), Space
// casts it, Space confirms the hurt leader. The seeded run opens the menu on the
// same frame each time: a first run finds it.
TEST_F(BattlePlay, ASpellFromTheSkillsListCostsItsMpAndHealsTheHero) {
  run.at_frame(FIGHT_FRAME, [] { hero_stats[0][STAT_CUR][STAT_HP] = 5; });
  run.run_frames(FIGHT_FRAME + 300);
  ASSERT_GT(seen.menu_frame, 0);
  const int f = seen.menu_frame;
  const int keys[] = {SC_DOWN, SC_SPACE, SC_RIGHT, SC_SPACE, SC_SPACE};
  for (int k = 0; k < 5; ++k) run.press_at(f + 2 * k, keys[k]);
  seen = Seen{};
  run.run_frames(f + 200);
  EXPECT_EQ(seen.menu_frame, f);
  EXPECT_EQ(seen.mp_least, seen.mp_before - 3);
  EXPECT_GT(seen.hp_most, 5) << "Cure aims at the own side in battle";
}

// Formation 1, the Bat, strikes back; the leader has 1 HP. A defeat shows
// nothing and gives nothing: the game ends, and with no death script the title
// is back.
TEST_F(BattlePlay, ThePartysDeathLosesTheBattleAndEndsTheGame) {
  run.at_frame(FIGHT_FRAME, [] {
    hero_stats[0][STAT_CUR][STAT_HP] = 1;
    deferred_battle = 2;
  });
  run.run_frames(FIGHT_FRAME + 1000);
  EXPECT_EQ(seen.hp_least, 0) << "the Bat struck the leader down";
  ASSERT_GT(seen.end_frame, 0) << "the battle ended";
  EXPECT_EQ(seen.result, 0);
  EXPECT_FALSE(seen.victory_shown);
  EXPECT_TRUE(seen.title_after) << "the game ended";
}

// The items command is the last of the leader's commands: Up from the first
// reaches it. Space opens the list, uses the potion in its first slot and
// confirms the leader as its target.
TEST_F(BattlePlay, APotionFromTheItemListHealsTheHurtLeader) {
  constexpr int HURT_HP = 5;
  run.at_frame(FIGHT_FRAME, [] {
    hero_stats[0][STAT_CUR][STAT_HP] = HURT_HP;
    add_items(POTION, 1);
  });
  int potions_after = -1;
  run.run_frames(FIGHT_FRAME + 300);
  ASSERT_GT(seen.menu_frame, 0);
  const int f = seen.menu_frame;
  const int keys[] = {SC_UP, SC_SPACE, SC_SPACE, SC_SPACE};
  for (int k = 0; k < 4; ++k) run.press_at(f + 2 * k, keys[k]);
  run.at_frame(f + 200, [&] { potions_after = count_item(POTION); });
  seen = Seen{};
  run.run_frames(f + 201);
  EXPECT_EQ(seen.menu_frame, f);
  EXPECT_EQ(seen.hp_least, HURT_HP) << "nothing hurt her";
  EXPECT_GT(seen.hp_most, HURT_HP) << "the potion healed her";
  EXPECT_EQ(potions_after, 0) << "used up";
}

// Experience one short of the next level: the Slime's brings the level up, and
// the victory names the leader on its level-up line.
TEST_F(BattlePlay, AVictoryThatBringsALevelShowsItsCaption) {
  int level_before = 0, level_after = 0, text_colour = -1;
  run.at_frame(FIGHT_FRAME, [&] {
    hero_exp[0][0] = hero_exp[0][1] - 1;
    level_before = hero_stats[0][STAT_CUR][STAT_LEVEL];
  });
  for (int f = FIGHT_FRAME + 2; f < FIGHT_FRAME + 600; f += 3) run.press_at(f, SC_SPACE);
  run.at_frame(FIGHT_FRAME + 650, [&] { level_after = hero_stats[0][STAT_CUR][STAT_LEVEL]; });
  run.at_frame(FIGHT_FRAME + 1, [&] { text_colour = uicolors[UI_TEXT]; });
  run.run_frames(FIGHT_FRAME + 651);
  ASSERT_GT(seen.end_frame, 0) << "the battle ended";
  EXPECT_EQ(seen.result, 1);
  EXPECT_EQ(level_after, level_before + 1);
  const std::string line = "Level up for Ann";
  const TextLine shown{line, center_text_x(line, 160), 12, text_colour, true};
  bool seen_line = false;
  for (int f = FIGHT_FRAME + 2; f < seen.end_frame && !seen_line; ++f) seen_line = shows_text(run.page(f), shown);
  EXPECT_TRUE(seen_line);
}

// Poison put on the leader as the battle starts: the Slime never strikes, yet
// her HP falls dose by dose, and her line of the display shows it beside the
// poison marker.
TEST_F(BattlePlay, APoisonedLeaderLosesHpShownOnHerLine) {
  bool poisoned = false;
  struct Shown {
    int frame, hp, max_hp, marker, colours[3];
  };
  std::vector<Shown> lines;
  run.each_frame([&](int frame) {
    watch(frame);
    Combatant& leader = battle_run.c[0];
    if (leader.stat_max[STAT_HP] <= 0 || seen.end_frame) return;
    if (!poisoned) {
      leader.stat_cur[POISON] = leader.stat_max[POISON] - 10;
      poisoned = true;
      return;
    }
    lines.push_back({frame, leader.stat_cur[STAT_HP], leader.stat_max[STAT_HP], gen[GEN_STATUS_MARK_1],
                     {uicolors[UI_CAPTION], uicolors[UI_SELECTED], uicolors[UI_SELECTED + 1]}});
  });
  run.run_frames(FIGHT_FRAME + 500);
  ASSERT_TRUE(poisoned);
  ASSERT_FALSE(lines.empty());
  EXPECT_LT(lines.back().hp, lines.front().hp) << "the doses took HP";
  EXPECT_GT(lines.back().hp, 0);
  // The first frame after the first dose: the new HP and the marker on her line.
  size_t k = 1;
  while (k < lines.size() && lines[k].hp == lines.front().hp) ++k;
  ASSERT_LT(k, lines.size());
  const Shown& l = lines[k];
  const std::string hp = std::to_string(l.hp) + "/" + std::to_string(l.max_hp);
  const std::string marker(1, static_cast<char>(l.marker));
  bool hp_shown = false, marker_shown = false;
  for (int colour : l.colours) {  // her line flashes while her menu is open
    hp_shown = hp_shown || shows_text(run.page(l.frame), {hp, 136, 5, colour, true});
    marker_shown = marker_shown || shows_text(run.page(l.frame), {marker, 217, 5, colour, true});
  }
  EXPECT_TRUE(hp_shown) << hp;
  EXPECT_TRUE(marker_shown);
}

}  // namespace
