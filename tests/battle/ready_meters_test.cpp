// Ready meters, attack delays, poison and regeneration doses, stun and mute
// wearing off, and the motion and frames of the battle's slots.
#include "battle/ready_meters.h"

#include <gtest/gtest.h>

#include "battle/battle_run.h"
#include "data/general_data.h"
#include "platform/platform.h"
#include "tests/support/data/scripted_draws.h"
#include "tests/support/test_support.h"

namespace {

constexpr int SPEED = 8, POISON = 12, REGEN = 13, STUN = 14, MUTE = 15;

// tick_ready_meters() reads this clock through the platform hook, so a test moves time by adding
// to fake_now. TearDown passes nullptr so that the hook does not outlive the fixture.
double fake_now = 0;
double fake_clock() { return fake_now; }

class ReadyMeters : public ::testing::Test {
 protected:
  GameStateGuard guard;
  Combatant* c = battle_run.c;

  void SetUp() override {
    fake_now = 100;
    plat_set_monotonic_clock(fake_clock);
    // The status clock starts level with fake_now, so no recovery step is due until a test moves
    // the time on. An attack of -1 means no action is running; a running one would hold the
    // meters.
    battle_run.last_status_time = fake_now;
    battle_run.state.attack = -1;
    battle_run.state.menu_hero = battle_run.state.ai_enemy = -1;
    // 1000 is the resting value of these four stats. A dose is the gap to it, so 1000 gives none,
    // and a stun below it holds the slot. Every slot starts here so that a test upsets just the
    // stats it sets.
    for (int s = 0; s < FIGHTER_SLOTS; ++s)
      for (int k = POISON; k <= MUTE; ++k) c[s].stat_cur[k] = c[s].stat_max[k] = 1000;
    // One living hero and one living enemy, so neither side counts as beaten before a test lowers
    // somebody's HP.
    for (int s : {0, 4}) {
      c[s].present = 1;
      c[s].stat_cur[STAT_HP] = c[s].stat_max[STAT_HP] = 500;
      c[s].w = c[s].h = 32;
    }
  }
  void TearDown() override { plat_set_monotonic_clock(nullptr); }
};

TEST_F(ReadyMeters, AMeterFillsByItsSpeedToExactlyAThousand) {
  // The meter gains the speed on a tick and is cut at 1000: 995 + 20 gives 1000 and ready -1,
  // while 500 + 20 gives 520 and no turn yet.
  struct Case { int meter, speed, anim_wait, queued, want_meter, want_ready; } cases[] = {
      {995, 20, 0, 0, 1000, -1},
      {500, 20, 0, 0, 520, 0},
      {995, 20, -1, 0, 1000, 0},  // full, but not ready while an animation waits
      {995, 20, 0, 3, 995, 0},    // an attack already queued
  };
  for (const Case& k : cases) {
    battle_run.ready_meter[0] = k.meter;
    c[0].stat_cur[SPEED] = k.speed;
    c[0].ready = 0;
    c[0].queued_attack = k.queued;
    battle_run.state.anim_wait = k.anim_wait;
    tick_ready_meters();
    EXPECT_EQ(battle_run.ready_meter[0], k.want_meter) << k.meter << " " << k.anim_wait << " " << k.queued;
    EXPECT_EQ(c[0].ready, k.want_ready) << k.meter << " " << k.anim_wait << " " << k.queued;
  }
}

// Ticks until the slot's HP changes, with every dose drawn at the middle (the gap itself).
int ticks_to_dose(int slot) {
  const int hp = battle_run.c[slot].stat_cur[STAT_HP];
  ScriptedDraws draws({0.5});
  for (int t = 1; t <= 400; ++t) {
    tick_ready_meters();
    if (battle_run.c[slot].stat_cur[STAT_HP] != hp) return t;
  }
  return 0;
}

TEST_F(ReadyMeters, PoisonAndRegenDosesComeBySpeedAndAreTheGap) {
  c[0].stat_cur[POISON] = 960;
  // The wait for a dose shrinks with speed: from a count of 0 it takes 215 ticks at speed 3 and 10
  // at speed 150. Both doses are 1000 - 960 = 40, so HP goes from 500 to 460.
  struct Case { int speed, ticks; } cases[] = {{3, 215}, {150, 10}};
  for (const Case& k : cases) {
    c[0].stat_cur[STAT_HP] = 500;
    c[0].stat_cur[SPEED] = k.speed;
    // The second index is 0 for the poison count and 1 for the regeneration count. Clearing it
    // makes both cases wait the full length.
    battle_run.status_ticks[0][0] = 0;
    c[0].queued_attack = 1;  // the meter stays out of it
    EXPECT_EQ(ticks_to_dose(0), k.ticks) << k.speed;
    EXPECT_EQ(c[0].stat_cur[STAT_HP], 460);
    EXPECT_EQ(c[0].damage_text.text, "40");
  }
  // HP is far below its maximum of 500, so the whole gap of 1000 - 970 = 30 is healed. The count
  // of 1400 is near enough to the dose for one tick at speed 150 to reach it.
  c[4].stat_cur[STAT_HP] = 100;
  c[4].stat_cur[REGEN] = 970;
  c[4].stat_cur[SPEED] = 150;
  battle_run.status_ticks[4][1] = 1400;
  // Ends hero 0's poison, which would otherwise compete for the single draw.
  c[0].stat_cur[POISON] = 1000;
  EXPECT_EQ(ticks_to_dose(4), 1);
  EXPECT_EQ(c[4].stat_cur[STAT_HP], 130);
}

TEST_F(ReadyMeters, APoisonedHeroDiesOfItAndTheBattleIsLost) {
  c[0].stat_cur[STAT_HP] = 30;
  c[0].stat_cur[POISON] = 900;
  // One tick short of the dose. The gap of 100 is more than the 30 HP left, so HP stops at 0, the
  // death count starts, and with no other hero alive the outcome becomes 2.
  battle_run.status_ticks[0][0] = 1499;
  c[4].stat_max[STAT_HP] = 500;
  EXPECT_EQ(ticks_to_dose(0), 1);
  EXPECT_EQ(c[0].stat_cur[STAT_HP], 0);
  EXPECT_EQ(c[0].death_ticks, 1);
  EXPECT_EQ(battle_run.state.outcome, 2);
}

TEST_F(ReadyMeters, NothingMovesDuringAnActionAndTimeGivesOneRecoveryAfter) {
  c[0].stat_cur[STUN] = 990;
  c[0].stat_cur[MUTE] = 990;
  c[4].stat_cur[SPEED] = 10;
  c[4].queued_delay = 5;
  c[4].stat_cur[POISON] = 900;
  battle_run.status_ticks[4][0] = 1499;
  // With an action running, the tick leaves the meter, the delay, the poison count and the stun
  // alone, although ten seconds have passed and the count of 1499 is one tick from a dose.
  battle_run.state.attack = 3;
  fake_now += 10;
  tick_ready_meters();
  EXPECT_EQ(battle_run.ready_meter[4], 0);
  EXPECT_EQ(c[4].queued_delay, 5);
  EXPECT_EQ(battle_run.status_ticks[4][0], 1499);
  EXPECT_EQ(c[0].stat_cur[STUN], 990);
  battle_run.state.attack = -1;
  // Takes the poison away before time runs again: the dose would be due at once, and this test
  // scripts no draw for it.
  c[4].stat_cur[POISON] = 1000;
  // The first tick finds ten seconds gone but gives one point of recovery, not ten, and the second
  // finds no time gone, so 990 becomes 991. The delay counts ticks instead: 5, 4, 3.
  tick_ready_meters();
  tick_ready_meters();
  EXPECT_EQ(c[0].stat_cur[STUN], 991);
  EXPECT_EQ(c[0].stat_cur[MUTE], 991);
  EXPECT_EQ(c[4].queued_delay, 3);
}

TEST_F(ReadyMeters, AStunnedSlotHoldsItsMeterAndDelayAndLosesItsTurn) {
  c[0].stat_cur[STUN] = 995;
  c[0].stat_cur[SPEED] = 50;
  c[0].queued_delay = 4;
  c[0].ready = -1;
  battle_run.ready_meter[0] = 300;
  battle_run.state.menu_hero = 0;
  c[4].stat_cur[STUN] = 998;
  battle_run.state.ai_enemy = 4;
  tick_ready_meters();
  EXPECT_EQ(battle_run.ready_meter[0], 300);
  EXPECT_EQ(c[0].queued_delay, 4);
  EXPECT_EQ(battle_run.state.menu_hero, 0);  // until the once-a-second step
  // More than a second has passed, so the recovery step runs: stun rises from 995 to 996, and both
  // slots, still below 1000, lose their turn, the hero's menu and the enemy's choice included.
  fake_now += 1.5;
  tick_ready_meters();
  EXPECT_EQ(c[0].ready, 0);
  EXPECT_EQ(c[0].stat_cur[STUN], 996);
  EXPECT_EQ(battle_run.state.menu_hero, -1);
  EXPECT_EQ(battle_run.state.ai_enemy, -1);
  // The step needs strictly more than a second. Exactly 1.0 has passed since the last one, so the
  // stun stays at 996.
  fake_now += 1.0;  // not more than a second since
  tick_ready_meters();
  EXPECT_EQ(c[0].stat_cur[STUN], 996);
}

TEST_F(ReadyMeters, OpenMenusHoldTimeWhileAnEnemyLives) {
  c[0].stat_cur[SPEED] = 10;
  c[1].stat_cur[SPEED] = 10;
  c[1].queued_delay = 3;
  // Bit 13 of gen[101] holds time while a hero's menu is open in any mode tried here; bit 0 also
  // needs a menu_mode other than 0. Slot 1 is watched because it is not the menu hero, whose own
  // delay waits anyway.
  struct Case { int bits, menu_hero, menu_mode, enemy_hp; bool held; } cases[] = {
      {1 << 13, 0, 0, 500, true},
      {1 << 13, 0, 0, 0, false},  // every enemy dead: the meters run again
      {1 << 13, -1, 0, 500, false},
      {1 << 0, 0, 0, 500, false},  // only the spell and item lists hold time
      {1 << 0, 0, 2, 500, true},
      {0, 0, 2, 500, false},
  };
  for (const Case& k : cases) {
    gen[101] = k.bits;
    battle_run.state.menu_hero = k.menu_hero;
    battle_run.state.menu_mode = k.menu_mode;
    c[4].stat_cur[STAT_HP] = k.enemy_hp;
    battle_run.ready_meter[1] = 0;
    c[1].queued_delay = 3;
    tick_ready_meters();
    EXPECT_EQ(battle_run.ready_meter[1], k.held ? 0 : 10) << k.bits << " " << k.menu_hero << " " << k.enemy_hp;
    EXPECT_EQ(c[1].queued_delay, k.held ? 3 : 2);
  }
}

TEST_F(ReadyMeters, TheMenuHerosOwnDelayWaits) {
  battle_run.state.menu_hero = 0;
  c[0].queued_delay = 3;
  c[4].queued_delay = 3;
  tick_ready_meters();
  EXPECT_EQ(c[0].queued_delay, 3);
  EXPECT_EQ(c[4].queued_delay, 2);
}

TEST_F(ReadyMeters, MotionMovesEachAxisAndCountsItsTicksDown) {
  // The sign of the tick count gives the direction and its size the number of steps. After two
  // calls x is 100 - 2 x 6 = 88, y took its single step to 54, and z is at -20 with one tick left.
  // The weapon slot keeps its x: this function does not move it.
  c[5].x = 100, c[5].y = 50, c[5].z = 0;
  c[5].move_ticks_x = -2, c[5].move_speed_x = 6;
  c[5].move_ticks_y = 1, c[5].move_speed_y = 4;
  c[5].move_ticks_z = 3, c[5].move_speed_z = -10;
  c[WEAPON_SLOT].move_ticks_x = 2, c[WEAPON_SLOT].move_speed_x = 5;
  move_combatants();
  move_combatants();
  EXPECT_EQ(c[5].x, 88);
  EXPECT_EQ(c[5].y, 54);
  EXPECT_EQ(c[5].z, -20);
  EXPECT_EQ(c[5].move_ticks_x, 0);
  EXPECT_EQ(c[5].move_ticks_z, 1);
  EXPECT_EQ(c[WEAPON_SLOT].x, 0);
}

TEST_F(ReadyMeters, AttackGraphicsFollowTheirRowHeldToTheRowsThatExist) {
  Combatant& g = c[FIRST_GRAPHIC_SLOT];
  g.present = 1;
  std::string seen;
  for (int t = 0; t < 8; ++t) {
    move_combatants();
    seen += std::to_string(g.frame);
  }
  EXPECT_EQ(seen, "01122001");  // row 0 after its step 0, round again at its -1
  for (int row : {3, 7}) {
    g.anim_pattern = row;
    g.anim_step = 0;
    // These rows draw a frame at random on every tick, floor(draw x 3): 0.1 gives 0, 0.5 gives 1,
    // 0.9 gives 2. The step stays at 0 because no sequence is being followed.
    ScriptedDraws draws({0.1, 0.5, 0.9, 0.2, 0.7, 0.4});
    std::string frames;
    for (int t = 0; t < 6; ++t) {
      move_combatants();
      frames += std::to_string(g.frame);
      EXPECT_EQ(g.anim_step, 0) << row;
    }
    EXPECT_EQ(frames, "012021") << row;  // a row past the last is held to it
  }
}

TEST_F(ReadyMeters, DyingEnemiesRunOffOrFadeAndDeadHeroesLieDown) {
  // An enemy that runs off turns round and moves 10 pixels a tick until its death count ends, here
  // on the second call. Hero 1's count stays at 1, so the hero keeps the lying frame 7.
  c[5].present = 1, c[5].x = 40, c[5].death_ticks = 2, c[5].runs_off = 1;
  c[6].present = 1, c[6].death_ticks = 1;
  c[1].death_ticks = 1;
  move_combatants();
  EXPECT_EQ(c[5].x, 30);
  EXPECT_EQ(c[5].flipped, 1);
  EXPECT_EQ(c[5].present, 1);
  EXPECT_EQ(c[6].present, 0);
  EXPECT_EQ(c[1].frame, 7);
  EXPECT_EQ(c[1].death_ticks, 1);
  move_combatants();
  EXPECT_EQ(c[5].present, 0);
}

TEST_F(ReadyMeters, HeroPosesAlternateAndCheerAtVictory) {
  battle_run.alt_frame[0] = 1;
  battle_run.tick_parity = 1;
  c[0].frame = 0;
  move_combatants();
  EXPECT_EQ(c[0].frame, 1);
  battle_run.alt_frame[0] = 0;
  battle_run.victory.state = 1;
  battle_run.tick_parity = 0;
  c[0].frame = 0;
  move_combatants();
  EXPECT_EQ(c[0].frame, 2);
  move_combatants();
  EXPECT_EQ(c[0].frame, 0);
}

TEST_F(ReadyMeters, OverlayLine) {
  c[5].present = 1;
  c[5].queued_delay = 2;
  c[5].stat_cur[STAT_HP] = 17;
  battle_run.state.targetable[5] = 1;
  // formation[4] is the word shown for slot 5. The hero's line below ends without an fm part.
  battle_run.formation[4] = 9;
  EXPECT_EQ(meter_overlay_line(5), "v=1 dly=2 tm=1 hp=17 dis=0 fm=9");
  EXPECT_EQ(meter_overlay_line(0), "v=1 dly=0 tm=0 hp=500 dis=0");
}

}  // namespace
