// The demo's greeting text box shown over its start map, checked on the page
// the backend is given: the box covers the top of the map, the map stays
// visible below it.
#include <algorithm>
#include <string>
#include <vector>

#include "data/bsave.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "gfx/layer_tilesets.h"
#include "data/tilemap.h"
#include "data/lumps.h"
#include "data/npcs.h"
#include "data/temp_folder.h"
#include "data/uicolors.h"
#include "game/world/current_map.h"
#include "game/exit.h"
#include "game/frame_drawing.h"
#include "game/general_data_load.h"
#include "game/map_entry.h"
#include "game/world/map_properties.h"
#include "game/textbox_show.h"
#include "game/world/textbox_state.h"
#include "gfx/fonts.h"
#include "gfx/pages.h"
#include "gfx/pal16.h"
#include "gfx/palette.h"
#include "gfx/sprite_cache.h"
#include "platform/platform.h"
#include "script/script_services.h"
#include "slices/slice.h"
#include "tests/support/test_backend.h"
#include "tests/support/test_support.h"

namespace {

class DemoTextbox : public TempDirTest {
 protected:
  void SetUp() override {
    std::fill(std::begin(gmap), std::end(gmap), 0);  // the demo's short map records leave the rest of gmap
    ASSERT_EQ(unlump_all(DEMO_PACKAGE, dir.path()), UNLUMP_OK);
    working_folder = dir.path();
    game_prefix = dir.file("demo");
    load_general_data();
    loadpalette(master_palette, gen[GEN_MASTER_PALETTE]);
    LoadUIColors(uicolors, gen[GEN_MASTER_PALETTE]);
    int font[1025] = {};
    loadbsave(game_prefix + ".fnt", std::span<int>(font, 1024), "font missing");
    fonts_from_bitmap(font);
    sprite_cache_init();
    pal16_cache_init();
    SetupSliceModule();
    SetupGameSlices();
    textbox_state = TextboxState{};
    init_current_map();
    enter_map(0, 0);
  }
  void TearDown() override {
    release_game_resources();
    textbox_state = TextboxState{};
    sprite_cache_shutdown();
    working_folder.clear();
    game_prefix.clear();
  }
  ShownPage frame() {
    draw_game_frame();
    page_present(draw_page);
    return test_backend.pages.back();
  }
  TestGraphics gfx;
};

TEST_F(DemoTextbox, GreetingIsDrawnOverTheStartMap) {
  current_map.name_countdown = 0;  // no map name over the picture
  ShownPage map_only = frame();
  int box = 1;
  show_textbox(box);
  ASSERT_EQ(textbox_state.shown, -1);
  for (int i = 0; i < 10; ++i) animate_textbox();
  current_map.name_countdown = 0;
  ShownPage with_box = frame();

  // The box lies in the top part of the screen: most of that part changed, and
  // the box's (translucent) background colour shows on a good part of it; the
  // bottom rows are the map as before.
  int changed_top = 0, background = 0;
  int bg = uicolors[UI_BOX_BACKGROUND0];
  for (int y = 8; y < 40; ++y)
    for (int x = 8; x < 240; ++x) {
      changed_top += with_box.at(x, y) != map_only.at(x, y);
      background += with_box.at(x, y) == bg;
    }
  EXPECT_GT(changed_top, 232 * 32 / 2);
  EXPECT_GT(background, 232 * 32 / 4);
  for (int y = 150; y < 200; ++y)
    for (int x = 0; x < 320; ++x) ASSERT_EQ(with_box.at(x, y), map_only.at(x, y)) << x << "," << y;
  // The map itself is not blank.
  int map_colours = 0;
  for (int x = 0; x < 320; ++x) map_colours += map_only.at(x, 170) != map_only.at(0, 0);
  EXPECT_GT(map_colours + (map_only.at(0, 170) != 0), 0);
}

// The demo's new-game script (trigger 16384, through "lookup1.bin") sets the
// global that the greeting shows; the wanderers' definition runs the script
// that counts the talks.
TEST_F(DemoTextbox, NewGameScriptSetsWhatTheGreetingShows) {
  std::string saved_temp = temp_folder;
  temp_folder = dir.file("scripts/");
  plat_makedir(temp_folder);
  ASSERT_EQ(unlump_all(game_prefix + ".hsp", temp_folder), UNLUMP_OK);
  ASSERT_EQ(start_script(gen[GEN_NEWGAME_SCRIPT], current_script_index + 1, true, "newgame", 1), 1);
  interpret_scripts();
  EXPECT_EQ(current_script_index, -1);
  int box = 1;
  show_textbox(box);
  EXPECT_EQ(textbox_state.box.Lines[2], "Global number one holds 42.");

  static NPCType defs[NPC_DEF_COUNT];
  LoadNPCDefinitions(game_prefix + ".n00", defs);
  ASSERT_EQ(start_script(defs[0].script, current_script_index + 1, true, "NPC", 1), 1);
  set_script_arg(0, defs[0].script_arg);
  set_script_arg(1, -2);
  interpret_scripts();
  EXPECT_EQ(script_globals[1], 43);
  EXPECT_EQ(script_globals[2], 2);
  temp_folder = saved_temp;
}

}  // namespace
