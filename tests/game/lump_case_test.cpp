// A package folder made on a system that keeps upper-case names ("DEMO.GEN",
// "ARCHINYM.LMP", "DEMO.T00", ...) plays exactly like its lower-case twin, and
// the savers write into the files it has rather than beside them.
#include <algorithm>
#include <string>
#include <vector>

#include "data/game_paths.h"
#include "data/general_data.h"
#include "game/package_loop.h"
#include "gfx/layer_tilesets.h"
#include "data/map_lumps.h"
#include "data/names.h"
#include "data/npcs.h"
#include "data/textbox.h"
#include "data/tilemap.h"
#include "data/uicolors.h"
#include "data/util.h"
#include "game/world/current_map.h"
#include "game/exit.h"
#include "game/frame_drawing.h"
#include "game/game_state.h"
#include "game/world/map_properties.h"
#include "game/textbox_show.h"
#include "game/world/textbox_state.h"
#include "game/title.h"
#include "gfx/controls.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "gfx/pal16.h"
#include "gfx/palette.h"
#include "gfx/sprite_cache.h"
#include "platform/platform.h"
#include "slices/slice.h"
#include "slices/slice_types.h"
#include "tests/game/play_fixture.h"
#include "tests/support/package_builder.h"

namespace {

// What a player sees and the game loaded, from the package opened to the greeting on the start map.
struct Played {
  std::string prefix, title, map_name, greeting;
  std::vector<int> gen, font, uicolors, gmap, npcs, doors, taps;
  std::vector<uint8_t> palette, layers, tilesets;
  std::vector<uint8_t> map_page, box_page;
  bool fatal = false;
};

class LumpCase : public PackageOpenTest {
 protected:
  LumpCase() {
    joyset_set_folder(dir.path());
    sprite_cache_init();
    pal16_cache_init();
    SetupSliceModule();
    demo = PackageBuilder::from_archive(read_file(DEMO_PACKAGE));
  }
  ~LumpCase() override {
    release_game_resources();
    sprite_cache_shutdown();
    joyset_set_folder("");
  }

  // Opens the folder as the command line would, starts a new game past the
  // title and shows text box 1 over the start map.
  Played play(const std::string& folder) {
    LogCapture log;
    open(folder);
    gen[GEN_OPTION_BITS] |= 1 << OPT_SKIP_TITLE | 1 << OPT_SKIP_LOAD_MENU;
    title_pass();
    Played p;
    p.prefix = pathlastpart(game_prefix);
    p.title = window_title();
    p.map_name = get_map_name(0);
    p.gen.assign(std::begin(gen), std::end(gen));
    p.font.assign(std::begin(font_data), std::end(font_data));
    p.uicolors.assign(std::begin(uicolors), std::end(uicolors));
    p.gmap.assign(std::begin(gmap), std::end(gmap));
    for (const RGBcolor& c : master_palette) p.palette.insert(p.palette.end(), {c.r, c.g, c.b});
    for (const TileMap& t : tile_layers) p.layers.insert(p.layers.end(), t.cells.begin(), t.cells.end());
    p.layers.insert(p.layers.end(), pass_map.cells.begin(), pass_map.cells.end());
    for (const auto& l : layer_tilesets) {
      if (!l) continue;
      p.taps.insert(p.taps.end(), std::begin(l->tap), std::end(l->tap));
      if (l->tiles) p.tilesets.insert(p.tilesets.end(), l->tiles->image, l->tiles->image + l->tiles->pitch * l->tiles->h);
    }
    for (const NPCType& d : npc_defs) p.npcs.insert(p.npcs.end(), {d.picture, d.palette, d.text_box, d.sprite != nullptr});
    for (const NPCInstance& n : npc_instances) p.npcs.insert(p.npcs.end(), {n.x, n.y, n.id});
    for (const Door& d : current_map.map_doors) p.doors.insert(p.doors.end(), {d.x, d.y, d.flags});
    current_map.name_countdown = 0;  // no map name over the pictures
    p.map_page = frame();
    int box = 1;
    show_textbox(box);
    // The chosen choice flashes in a phase that carries over from game to game: stop in the same one.
    for (int i = 0; i < 12 && (i < 10 || choice_colour() != uicolors[3]); ++i) animate_textbox();
    p.greeting = textbox_state.box.Lines[0];
    p.box_page = frame();
    p.fatal = log.contains("fatal error");
    release_game_resources();
    return p;
  }
  static int choice_colour() {
    Slice* c = LookupSlice(SL_TEXTBOX_CHOICE0);
    TextSliceData* d = c ? GetTextSliceData(c) : nullptr;
    return d ? d->Col : -1;
  }
  std::vector<uint8_t> frame() {
    draw_game_frame();
    page_present(draw_page);
    return test_backend.pages.back().pixels;
  }
  static std::vector<std::string> names_in(const std::string& folder) {
    std::vector<PlatDirEntry> entries;
    plat_list_dir(folder, entries);
    std::vector<std::string> names;
    for (const PlatDirEntry& e : entries) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
  }

  PackageBuilder demo;
};

TEST_F(LumpCase, UpperCaseFolderPlaysLikeItsLowerCaseTwin) {
  demo.write_rpgdir(dir.file("lower.rpgdir"), LumpNameCase::lower);
  demo.write_rpgdir(dir.file("UPPER.rpgdir"), LumpNameCase::upper);
  ASSERT_TRUE(file_present(dir.file("UPPER.rpgdir/DEMO.T00")));
  const std::vector<std::string> upper_names = names_in(dir.file("UPPER.rpgdir"));

  Played lower = play(dir.file("lower.rpgdir"));
  // The twin to match is a game that really was played.
  ASSERT_FALSE(lower.fatal);
  EXPECT_EQ(lower.prefix, "demo");
  EXPECT_FALSE(lower.map_name.empty());
  EXPECT_FALSE(lower.greeting.empty());
  EXPECT_FALSE(lower.tilesets.empty());
  EXPECT_NE(lower.map_page, lower.box_page);

  Played upper = play(dir.file("UPPER.rpgdir"));
  EXPECT_FALSE(upper.fatal);
  EXPECT_EQ(upper.prefix, lower.prefix);
  EXPECT_EQ(upper.title, lower.title);
  EXPECT_EQ(upper.map_name, lower.map_name);
  EXPECT_EQ(upper.greeting, lower.greeting);
  EXPECT_EQ(upper.gen, lower.gen);
  EXPECT_EQ(upper.font, lower.font);
  EXPECT_EQ(upper.palette, lower.palette);
  EXPECT_EQ(upper.uicolors, lower.uicolors);
  EXPECT_EQ(upper.gmap, lower.gmap);
  EXPECT_EQ(upper.layers, lower.layers);
  EXPECT_EQ(upper.tilesets, lower.tilesets);
  EXPECT_EQ(upper.taps, lower.taps);
  EXPECT_EQ(upper.npcs, lower.npcs);
  EXPECT_EQ(upper.doors, lower.doors);
  EXPECT_TRUE(upper.map_page == lower.map_page) << "the start map is drawn otherwise";
  EXPECT_TRUE(upper.box_page == lower.box_page) << "the text box is drawn otherwise";
  // Playing wrote no lower-case file beside the package's own.
  EXPECT_EQ(names_in(dir.file("UPPER.rpgdir")), upper_names);
}

TEST_F(LumpCase, SaversWriteIntoTheFilesTheFolderHas) {
  demo.write_rpgdir(dir.file("UPPER.rpgdir"), LumpNameCase::upper);
  const std::vector<std::string> names = names_in(dir.file("UPPER.rpgdir"));
  working_folder = dir.file("UPPER.rpgdir");
  game_prefix = dir.file("UPPER.rpgdir/demo");
  gen_read_file(game_lump(".gen"));

  TextBox box;
  LoadTextBox(box, 1);
  box.Lines[0] = "Changed";
  SaveTextBox(box, 1);
  std::vector<int> tap(41, 0);
  tap[0] = 7;
  savetileanimations(0, tap);

  EXPECT_EQ(names_in(dir.file("UPPER.rpgdir")), names) << "no second file of another case";
  TextBox again;
  LoadTextBox(again, 1);
  EXPECT_EQ(again.Lines[0], "Changed");
  std::vector<uint8_t> taps = read_file(dir.file("UPPER.rpgdir/DEMO.TAP"));
  ASSERT_GE(taps.size(), 2u);
  EXPECT_EQ(taps[0], 7);
  // A lump the package lacks is made under the lower-case name.
  set_tag_name("Opened", 5);
  EXPECT_TRUE(file_present(dir.file("UPPER.rpgdir/demo.tmn")));
}

}  // namespace
