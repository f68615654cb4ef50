#include "game/hero_movement.h"
#include "game/tick.h"

#include <map>

#include "data/bitset.h"
#include "data/general_data.h"
#include "data/tilemap.h"
#include "game/world/current_map.h"
#include "game/world/map_properties.h"
#include "game/menu_world.h"
#include "game/textbox_show.h"
#include "game/world/textbox_state.h"
#include "game/vehicles.h"
#include "gfx/input.h"
#include "menus/menu_hooks.h"
#include "menus/menu_stack.h"
#include "script/script_services.h"
#include "slices/slice.h"
#include "tests/game/play_fixture.h"

namespace {

using Steps = std::vector<std::string>;

const Steps kEveryTickStart = {"setwait", "poll_keys", "update_playtime", "readcontrols", "update_menu_items",
                               "player_menu_keys"};

Steps with_start(const Steps& rest) {
  Steps s = kEveryTickStart;
  s.insert(s.end(), rest.begin(), rest.end());
  return s;
}

class TickTest : public PlayTest {};

// Each case puts the state in one shape and names the steps one tick takes.
struct TickCase {
  const char* name;
  void (*setup)();
  Steps steps;
  TickResult result;
};

TEST_F(TickTest, StepsOfOneTickInOrder) {
  const Steps game = {"interpret_scripts", "tick_script_timers", "move_heroes", "move_npcs", "debug_keys"};
  const Steps tail = {"draw_game_frame", "page_present", "dowait"};
  auto join = [](std::initializer_list<Steps> parts) {
    Steps s;
    for (const Steps& p : parts) s.insert(s.end(), p.begin(), p.end());
    return s;
  };
  const TickCase cases[] = {
      {"plain", [] {}, with_start(join({game, tail})), TICK_GO_ON},
      {"on-key script", [] { gmap[GMAP_ONKEY_SCRIPT] = 5; },
       with_start(join({{"check_onkey_trigger"}, game, tail})), TICK_GO_ON},
      {"debug keys off", [] { setbit(gen, GEN_OPTION_BITS, OPT_NO_DEBUG_KEYS, 1); },
       with_start(join({{"interpret_scripts", "tick_script_timers", "move_heroes", "move_npcs"}, tail})),
       TICK_GO_ON},
      {"riding", [] { vehicle_state.active = -1; },
       with_start(join({{"interpret_scripts", "tick_script_timers", "update_vehicle", "move_heroes", "move_npcs",
                         "debug_keys"},
                        tail})),
       TICK_GO_ON},
      {"fade in due", [] { fade_in_pending = 1; },
       with_start(join({game, {"draw_game_frame", "page_present", "fade_in", "dowait"}})), TICK_GO_ON},
      {"pending load", [] { deferred_loadgame = 2; },
       with_start(join({game, {"pending load", "load_sav_slot", "draw_game_frame", "page_present", "fade_in",
                               "dowait"}})),
       TICK_GO_ON},
      {"quit", [] { quit_flag = 1; }, with_start(join({game, {"draw_game_frame", "game ends"}})), TICK_TITLE},
  };
  for (const TickCase& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    test_backend.pages.clear();
    c.setup();
    EXPECT_EQ(play_tick(), c.result);
    EXPECT_EQ(trace, c.steps);
    EXPECT_EQ(test_backend.pages.empty(), c.result != TICK_GO_ON) << "a tick that ends the game shows nothing";
    // back to the plain state for the next case
    gmap[GMAP_ONKEY_SCRIPT] = 0;
    gen[GEN_OPTION_BITS] = 0;
    vehicle_state = VehicleState{};
    fade_in_pending = 0;
    quit_flag = 0;
    deferred_loadgame = 0;
  }
}

// Keys held in one poll -> the leader's pending step and facing.
struct WalkCase {
  std::map<int, int> keys;
  int xgo, ygo, dir;
  bool uses;
};

// The step starts and the same tick's move_heroes walks 4 pixels of it, on a
// 3 by 3 map without walls with the leader in the middle.
TEST_F(TickTest, DirectionsWinInOrderAndTheUseKeyNeverWalks) {
  const WalkCase cases[] = {
      {{{SC_UP, 1}, {SC_DOWN, 1}}, 0, 16, 0, false},
      {{{SC_DOWN, 1}, {SC_LEFT, 1}}, 0, -16, 2, false},
      {{{SC_LEFT, 1}, {SC_RIGHT, 1}}, 16, 0, 3, false},
      {{{SC_RIGHT, 1}}, -16, 0, 1, false},
      {{{SC_UP, 1}, {SC_SPACE, 3}}, 0, 16, 0, false},
      {{{SC_SPACE, 3}}, 0, 0, 2, true},
  };
  map_width = map_height = 3;
  InitTilemap(pass_map, 3, 3, 0);
  hero_speed[0] = 4;
  for (const WalkCase& c : cases) {
    SCOPED_TRACE(c.keys.begin()->first);
    caterpillar_x[0] = caterpillar_y[0] = 20;
    hero_xgo[0] = hero_ygo[0] = 0;
    caterpillar_dir[0] = 2;
    trace.clear();
    input_reset_state();
    test_backend.key_polls.push_back(c.keys);
    play_tick();
    EXPECT_EQ(hero_xgo[0], c.xgo);
    EXPECT_EQ(hero_ygo[0], c.ygo);
    EXPECT_EQ(caterpillar_dir[0], c.dir);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "use_npc"), c.uses ? 1 : 0);
  }
  // Between tiles nothing reads the keys; riding, the use key does not reach use_npc.
  hero_xgo[0] = 4;
  test_backend.key_polls.push_back({{SC_UP, 1}});
  play_tick();
  EXPECT_EQ(hero_ygo[0], 0);
  hero_xgo[0] = 0;
  vehicle_state.active = -1;
  trace.clear();
  test_backend.key_polls.push_back({{SC_SPACE, 3}});
  play_tick();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "use_npc"), 0);
  map_width = map_height = 0;
  pass_map = TileMap{};
}

TEST_F(TickTest, RandomBattleWaitsForAZoneThenRefillsTheCounter) {
  current_map.battle_counter = 0;
  play_tick();  // no battle-zone file: zone 0
  EXPECT_EQ(current_map.battle_counter, 0) << "the counter waits for a zone";
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "random battle"), 0);

  vehicle_state.active = -1;
  vehicle_state.dat.RandomBattles = -1;
  play_tick();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "random battle"), 0) << "this vehicle has no battles";

  vehicle_state.dat.RandomBattles = 3;  // the party counts as standing in zone 3
  play_tick();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "random battle"), 1);
  EXPECT_GE(current_map.battle_counter, 40);
  EXPECT_LE(current_map.battle_counter, 159);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "battle"), 0) << "an empty formation set fights nothing";
}

TEST_F(TickTest, FadeInCountsDownOneTickPerStep) {
  fade_in_pending = 2;
  play_tick();
  EXPECT_EQ(fade_in_pending, 1);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "fade_in"), 0);
  play_tick();
  EXPECT_EQ(fade_in_pending, 0);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "fade_in"), 1);
}

TEST_F(TickTest, DeathFadesToRedOnlyWithoutADeathScript) {
  textbox_state.shown = -1;
  dead_flag = 1;
  EXPECT_EQ(play_tick(), TICK_TITLE);
  EXPECT_EQ(textbox_state.shown, 0);
  ASSERT_FALSE(test_backend.palettes.empty());
  EXPECT_EQ(test_backend.palettes.back()[2], 255) << "colour 0 ends red";

  test_backend.palettes.clear();
  gen[GEN_DEATH_SCRIPT] = 7;  // it cannot start here: the game ends without the red fade
  dead_flag = 1;
  EXPECT_EQ(play_tick(), TICK_TITLE);
  EXPECT_TRUE(test_backend.palettes.empty());
}

// A box shown when the party dies does not stay drawn: a death script would
// go on with the map.
TEST_F(TickTest, ADeadPartysBoxIsTakenOffTheScreen) {
  SetupSliceModule();
  SetupGameSlices();
  textbox_state.shown = -1;
  build_textbox_slices(textbox_state);
  ASSERT_NE(GameSlices.TextboxLayer->FirstChild, nullptr);
  dead_flag = 1;
  play_tick();
  EXPECT_EQ(textbox_state.shown, 0);
  EXPECT_EQ(textbox_state.box_slice, nullptr);
  EXPECT_EQ(GameSlices.TextboxLayer->FirstChild, nullptr);
  DestroyGameSlices(0);
}

// A game that ends, or is loaded over, takes its menus with it; the box goes
// first, so a menu that advances the box on closing does not set it off.
TEST_F(TickTest, EndingOrLoadingAGameClosesTheMenusAndNotThroughTheBox) {
  static int advanced;
  menu_world_install();
  MenuHooks hooks = menu_hooks;
  hooks.advance_textbox = [] { ++advanced; };
  set_menu_hooks(hooks);
  struct Case {
    const char* how;
    void (*end)();
  } cases[] = {{"quit", [] { quit_flag = 1; }}, {"load", [] { deferred_loadgame = 1; }}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    advanced = 0;
    for (int i = 0; i < 2; ++i) {
      add_menu(-1, true);
      menu_stack[static_cast<size_t>(topmenu)].AllowGameplay = -1;
      menu_stack[static_cast<size_t>(topmenu)].AdvanceTextBoxWhenClosed = -1;
    }
    textbox_state.shown = textbox_state.fully_shown = -1;
    c.end();
    play_tick();
    EXPECT_EQ(topmenu, -1);
    EXPECT_EQ(advanced, 0);
    EXPECT_EQ(textbox_state.shown, 0);
    quit_flag = 0;
  }
  set_menu_hooks(default_menu_hooks());
}

TEST(GameEndChoice, TitleOrLeave) {
  const int skip_title = 1 << OPT_SKIP_TITLE, skip_load = 1 << OPT_SKIP_LOAD_MENU;
  struct Case {
    int bits, reset, quit, slots;
    TickResult want;
  } cases[] = {
      {0, 0, 1, 0, TICK_TITLE},
      {skip_title | skip_load, 1, 1, 0, TICK_TITLE},  // a reset always shows the title again
      {skip_title | skip_load, 0, 1, 3, TICK_LEAVE},
      {skip_title, 0, 1, 2, TICK_TITLE},              // the load menu has games to offer
      {skip_title, 0, 1, 0, TICK_LEAVE},
      {skip_title, 0, 2, 2, TICK_LEAVE},              // "Exit" in a script's load menu
      {0, 0, 2, 2, TICK_TITLE},
      {skip_load, 0, 1, 0, TICK_TITLE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game_end_choice(c.bits, c.reset, c.quit, c.slots), c.want)
        << c.bits << " " << c.reset << " " << c.quit << " " << c.slots;
}

}  // namespace
