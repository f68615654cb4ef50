// The whole-game reset: every module's state back to its start, and what the
// game held given back to the caches it came from.
#include "game/game_state.h"
#include "game/world/shown_value.h"

#include <gtest/gtest.h>

#include "battle/battle.h"
#include "data/game_paths.h"
#include "data/names.h"
#include "data/sprite_kinds.h"
#include "data/tags.h"
#include "game/debug_keys.h"
#include "game/hero_movement.h"
#include "game/package_loop.h"
#include "game/world/party.h"
#include "game/tick.h"
#include "game/title.h"
#include "game/world/walkabouts.h"
#include "gfx/audio/audio.h"
#include "gfx/pal16.h"
#include "gfx/sprite_cache.h"
#include "gfx/timing.h"
#include "script/script_commands.h"
#include "script/script_runner.h"
#include "script/script_services.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"
#include "game/world/current_map.h"
#include "game/world/money.h"
#include "game/world/walls.h"

namespace {

// Each test dirties global state, calls game_state_reset_all and checks what is left. The globals
// outlive a test, so SetUp starts the modules and both caches afresh in a new temporary folder.
class GameStateReset : public TempDirTest {
 protected:
  void SetUp() override {
    // A path with a file stem, not a folder: appending ".pt4" names game.pt4 inside the temporary
    // folder.
    game_prefix = dir.file("game");
    init_common_module();
    sprite_cache_init();
    pal16_cache_init();
  }
  // Runs before the members are destroyed, so graphics still exists while the sprite cache shuts
  // down.
  void TearDown() override { sprite_cache_shutdown(); }
  TestGraphics graphics;
};

TEST_F(GameStateReset, EveryModuleGoesBackToItsStart) {
  // Except for the music volume, each value set here differs from the one expected after the
  // reset, so a module the reset skips fails its own check.
  party_slots[3] = 2;
  hero_names[3] = "Ann";
  set_tag(20, true);
  caterpillar_x[0] = 40;
  hero_ygo[1] = 20;
  step_check_pending = true;
  harm_flash_pending = -1;
  quit_flag = reset_flag = dead_flag = fade_in_pending = 1;
  walk_through_walls = tag_debugger_on = npc_debug_on = 1;
  shown_value_text = "fast";
  chosen_slot = 2;
  menus_file = "menus.bin";
  font_data[7] = 9;
  current_song = 4;
  music_volume = 12;
  tick_ms = 30;
  gold = 500;
  mouse_enabled = 1;
  deferred_textbox = deferred_door = deferred_battle = deferred_teleport = deferred_usenpc = 2;
  deferred_loadgame = 3;
  script_debug_mode = 1;
  last_formation = 6;
  // The hex escape stops at H, which is no hex digit: the string is byte 5 and then the five
  // letters.
  global_strings = "\x05Hello";
  stat_names[0] = "Health";

  game_state_reset_all();

  EXPECT_EQ(party_slots[3], 0);
  EXPECT_EQ(hero_names[3], "");
  EXPECT_EQ(tag_is_set(20), 0);
  EXPECT_EQ(caterpillar_x[0], 0);
  EXPECT_EQ(hero_ygo[1], 0);
  EXPECT_FALSE(step_check_pending);
  EXPECT_EQ(harm_flash_pending, 0);
  // The flags were all set to 1, so a single one left standing makes the sum 1.
  EXPECT_EQ(quit_flag + reset_flag + dead_flag + fade_in_pending, 0);
  EXPECT_EQ(walk_through_walls + tag_debugger_on + npc_debug_on, 0);
  EXPECT_EQ(shown_value_text, "");
  EXPECT_EQ(chosen_slot, 0);
  EXPECT_EQ(menus_file, "");
  EXPECT_EQ(font_data[7], 0);
  // The start value is -1, as for last_formation below, so a reset that only zeroed memory would
  // fail here.
  EXPECT_EQ(current_song, -1);
  EXPECT_EQ(music_volume, 12) << "the volume is the run's, not the game's";
  EXPECT_EQ(tick_ms, 55);
  EXPECT_EQ(gold, 0);
  EXPECT_EQ(mouse_enabled, 0);
  EXPECT_EQ(deferred_textbox + deferred_door + deferred_battle + deferred_teleport + deferred_usenpc, 0);
  EXPECT_EQ(deferred_loadgame, 0) << "a load asked for in one game is not carried into the next";
  EXPECT_EQ(script_debug_mode, 0);
  EXPECT_EQ(last_formation, -1);
  EXPECT_EQ(global_strings, "") << "the next package reads its own strings";
  EXPECT_EQ(stat_names[0], "");
}

// A command not built yet is reported once per run of a package: after the
// reset the next package's first use is reported again.
TEST_F(GameStateReset, UnsupportedCommandsAreReportedAgainAfterIt) {
  LogCapture log;
  const int id = 64;  // a hero command, all still to come
  ASSERT_TRUE(is_hero_command_id(id));
  unsupported_command(id);
  // The same id again adds no line, which is why two calls leave a log of one.
  unsupported_command(id);
  EXPECT_EQ(log.lines().size(), 1u);
  game_state_reset_all();
  // Without this the report from before the reset would satisfy the last check.
  log.clear();
  unsupported_command(id);
  EXPECT_TRUE(log.contains("unsupported command")) << "reported again";
}

TEST_F(GameStateReset, AWalkaboutGoesBackBeforeTheCacheIsEmptied) {
  int bytes = sprite_kind_record_bytes(SPRITE_KIND_WALKABOUT);
  // One record's worth of bytes, enough for the load of record 0 below.
  write_file(game_prefix + ".pt4", std::vector<uint8_t>(static_cast<size_t>(bytes), 0x11));
  load_sprite_with_palette(hero_walkabouts[0], SPRITE_KIND_WALKABOUT, 0, -1);
  // Had the load failed, the null checks after the reset would pass without testing anything.
  ASSERT_NE(hero_walkabouts[0].sprite, nullptr);

  // Capturing starts after the load, so the log holds only what the reset reports.
  LogCapture log;
  game_state_reset_all();
  EXPECT_EQ(hero_walkabouts[0].sprite, nullptr);
  EXPECT_EQ(hero_walkabouts[0].pal, nullptr);
  EXPECT_FALSE(log.contains("references")) << "the cache still had a reference to free";
}

}  // namespace
