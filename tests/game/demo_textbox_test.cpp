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
#include "data/uicolors.h"
#include "game/current_map.h"
#include "game/exit.h"
#include "game/frame_drawing.h"
#include "game/general_data_load.h"
#include "game/map_entry.h"
#include "game/map_properties.h"
#include "game/textbox_show.h"
#include "game/textbox_state.h"
#include "gfx/fonts.h"
#include "gfx/pages.h"
#include "gfx/pal16.h"
#include "gfx/palette.h"
#include "gfx/sprite_cache.h"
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

}  // namespace
