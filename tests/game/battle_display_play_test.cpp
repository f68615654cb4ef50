// The battle on screen: the demo's Slime fought through the game runner from a
// battle a script asks for, its pictures read back from the presented pages.
// The backdrop's bands, the Slime at its formation's place and the leader's
// battle sprite are drawn; once the Slime has died its picture is gone. The
// Bat's formation shows the other enemy picture at its own place.
#include <gtest/gtest.h>

#include <cstdint>

#include "battle/battle_run.h"
#include "game/world/combatant.h"
#include "game/world/current_map.h"
#include "gfx/input.h"
#include "script/script_runner.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/test_support.h"

namespace {

constexpr int FIGHT_FRAME = 20;  // the map is up by then
constexpr int NOT_FOUGHT = -7;   // a result no battle gives
// Colours of the demo's palette.txt, as 0xRRGGBB.
constexpr uint32_t SKY = 0x6EAAE1, GROUND = 0x967846;  // the backdrop's top and bottom bands
constexpr uint32_t SLIME_BODY = 0x6ED26E, SLIME_SHADE = 0x328C3C;
constexpr uint32_t ANN_TUNIC = 0xBE2828, ANN_HAIR = 0x3C281E;
constexpr uint32_t BAT_WING = 0x5A5064, BAT_BODY = 0x3C281E;
constexpr int SLIME_X = 40, SLIME_Y = 100;  // formation 0's first entry
constexpr int BAT_X = 60, BAT_Y = 90;       // formation 1's

class BattleDisplayPlay : public TempDirTest {
 protected:
  GameRunner run;
  int first_menu = 0;  // the first frame with the leader's menu open
  int slime_gone = 0;  // the first frame with the Slime dead and its dissolve over
  int end_frame = 0;   // the first frame after the battle
  int leader_x = 0, leader_y = 0;  // where the leader stood at first_menu

  BattleDisplayPlay() {
    write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
    run.package(dir.file("demo.rpg"));
    run.press_at(10, SC_ENTER);  // a new game
    run.at_frame(FIGHT_FRAME, [] {
      current_map.last_battle_result = NOT_FOUGHT;
      deferred_battle = 1;  // formation 0, the Slime
    });
    run.each_frame([this](int frame) {
      if (frame <= FIGHT_FRAME || end_frame) return;
      if (current_map.last_battle_result != NOT_FOUGHT) {
        end_frame = frame;
        return;
      }
      const Combatant& leader = battle_run.c[0];
      const Combatant& slime = battle_run.c[FIRST_ENEMY_SLOT];
      if (!first_menu && battle_run.state.menu_hero == 0) {
        first_menu = frame;
        leader_x = leader.x;
        leader_y = leader.y - leader.z;
      }
      if (first_menu && !slime_gone && !slime.present && slime.death_ticks == 0) slime_gone = frame;
    });
  }
};

TEST_F(BattleDisplayPlay, TheBackdropTheSlimeAndTheLeaderAreDrawnAndTheSlimeGoesWhenItDies) {
  // Space chooses the strike, confirms the Slime and closes the victory messages.
  for (int f = FIGHT_FRAME + 2; f < FIGHT_FRAME + 600; f += 3) run.press_at(f, SC_SPACE);
  run.run_frames(FIGHT_FRAME + 700);
  ASSERT_GT(first_menu, 0);
  ASSERT_GT(slime_gone, 0);
  ASSERT_GT(end_frame, slime_gone);
  // With the leader's menu open: the bands, the Slime's body and shade at
  // (16, 25) and (16, 31) of its picture, the leader's tunic and hair at
  // (15, 20) and (18, 5) of her standing frame.
  EXPECT_EQ(run.colour(first_menu, 1, 1), SKY);
  EXPECT_EQ(run.colour(first_menu, 2, 150), GROUND);
  EXPECT_EQ(run.colour(first_menu, SLIME_X + 16, SLIME_Y + 25), SLIME_BODY);
  EXPECT_EQ(run.colour(first_menu, SLIME_X + 16, SLIME_Y + 31), SLIME_SHADE);
  EXPECT_EQ(run.colour(first_menu, leader_x + 15, leader_y + 20), ANN_TUNIC);
  EXPECT_EQ(run.colour(first_menu, leader_x + 18, leader_y + 5), ANN_HAIR);
  // Dead and dissolved, still in the battle: the ground where it was.
  EXPECT_EQ(run.colour(slime_gone, SLIME_X + 16, SLIME_Y + 25), GROUND);
  EXPECT_EQ(run.colour(slime_gone, SLIME_X + 16, SLIME_Y + 31), GROUND);
}

// The Bat's picture is the second set, in a palette of its own.
TEST_F(BattleDisplayPlay, TheBatIsDrawnAtItsFormationsPlace) {
  run.at_frame(FIGHT_FRAME, [] { deferred_battle = 2; });
  run.run_frames(FIGHT_FRAME + 300);
  ASSERT_GT(first_menu, 0);
  EXPECT_EQ(run.colour(first_menu, BAT_X + 5, BAT_Y + 14), BAT_WING);
  EXPECT_EQ(run.colour(first_menu, BAT_X + 16, BAT_Y + 15), BAT_BODY);
  EXPECT_EQ(run.colour(first_menu, 1, 1), SKY);
}

}  // namespace
