// The reset between games, inside a running game on the demo: what a game
// changed goes back to a game that has not begun, the general data is read
// again from the package, and what the start-of-game positioning owns stays.
#include "game/new_game_reset.h"
#include "game/world/shown_value.h"

#include <string>

#include "data/general_data.h"
#include "data/tags.h"
#include "game/debug_keys.h"
#include "game/map_states.h"
#include "gfx/audio/audio.h"
#include "gfx/input.h"
#include "menus/menu_stack.h"
#include "menus/shop_stock.h"
#include "platform/platform.h"
#include "script/script_instances.h"
#include "script/script_services.h"
#include "script/script_variables.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/test_support.h"
#include "game/world/caterpillar.h"
#include "game/world/current_map.h"
#include "game/world/inventory.h"
#include "game/world/map_properties.h"
#include "game/world/money.h"
#include "game/world/party.h"
#include "game/world/textbox_state.h"
#include "game/world/timers.h"
#include "game/world/vehicle_state.h"

namespace {

// A copy of the demo package runs as a real game, and the callback at frame 15 does the whole
// test: it marks many kinds of state with values a fresh game would not have, calls
// reset_game_state once and compares. The frames after it show that the game loop can carry on
// from what the reset left.
constexpr int SCRIPTS_CHANGE_THIS = 100;  // a general-data word the package sets to 0

TEST_F(TempDirTest, ResetInPlayLeavesAGameThatHasNotBegun) {
  write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
  GameRunner run;
  run.package(dir.file("demo.rpg"));
  run.press_at(10, SC_ENTER);
  // The expectations sit inside the callback, so without this flag a run that never reached frame
  // 15 would pass unnoticed.
  bool ran = false;
  run.at_frame(15, [&] {
    ran = true;
    // The word is remembered before it is raised by one, so the later comparison fails unless the
    // reset really reads it back.
    const int package_word = gen[SCRIPTS_CHANGE_THIS];
    gen[SCRIPTS_CHANGE_THIS] = package_word + 1;
    gold = 99;
    add_items(1, 2);
    set_tag(40, true);
    // High indexes here and below catch a reset that clears just the first elements.
    script_globals[4095] = 7;
    shop_stock[99][49] = 3;
    hero_locks[0] = 1;
    vehicle_state.active = -1;
    plotstrings[3].text = "hello";
    script_timers[15].count = 5;
    shown_value_text = "30";
    add_menu(0, false);
    start_script(1, current_script_index + 1, true, "test", 0);
    // The -1 expected after the reset proves nothing unless a script is running now. A failed
    // ASSERT leaves this lambda, not the test.
    ASSERT_GE(current_script_index, 0);
    save_map_state(0, MAPPART_NPC_LOCATIONS, "map");
    const std::string remembered = map_state_filename(0, "map") + "_l.tmp";
    ASSERT_TRUE(plat_is_file(remembered));
    // Element 5 must survive, while element 0 of the same array must go back to 0.
    caterpillar_x[5] = 123;
    hero_speed[1] = 10;
    last_save_slot = 2;
    const int volume = music_volume;

    reset_game_state(shown_value_text);

    EXPECT_EQ(gen[SCRIPTS_CHANGE_THIS], package_word) << "read again from the package";
    EXPECT_EQ(current_map.map, 0);
    EXPECT_EQ(caterpillar_x[0], 0);
    EXPECT_EQ(gold, 0);
    EXPECT_EQ(party_slots[0], 0);
    EXPECT_EQ(hero_names[0], "");
    EXPECT_EQ(hero_stats[0][STAT_MAX][STAT_HP], 0);
    EXPECT_EQ(count_item(1), 0);
    EXPECT_EQ(tag_is_set(40), 0);
    EXPECT_EQ(script_globals[4095], 0);
    EXPECT_EQ(shop_stock[99][49], 0) << "the shop's stock is taken again from its record";
    EXPECT_EQ(hero_locks[0], 0);
    EXPECT_FALSE(vehicle_state.active);
    EXPECT_EQ(plotstrings[3].text, "");
    // A cleared string's colour is 15, so zeroing the whole record would not do.
    EXPECT_EQ(plotstrings[3].colour, 15);
    EXPECT_EQ(script_timers[15].count, 0);
    EXPECT_EQ(shown_value_text, "");
    EXPECT_EQ(topmenu, -1);
    EXPECT_FALSE(plat_is_file(remembered));
    EXPECT_EQ(current_script_index, -1) << "no script runs";
    EXPECT_EQ(textbox_state.shown, 0);
    // Left to the start of the next game.
    EXPECT_EQ(caterpillar_x[5], 123);
    EXPECT_EQ(hero_speed[1], 10);
    EXPECT_EQ(last_save_slot, 2);
    EXPECT_EQ(music_volume, volume);
  });
  EXPECT_EQ(run.run_frames(18), 18) << "the game goes on over the reset state";
  EXPECT_TRUE(ran);
}

}  // namespace
