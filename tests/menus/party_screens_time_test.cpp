// While a party screen is open the game's tick does not run: each screen
// counts the play time itself, once per frame as the tick does.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/general_data.h"
#include "data/tilemap.h"
#include "gfx/input.h"
#include "gfx/text_entry.h"
#include "menus/equip_screen.h"
#include "menus/hero_naming.h"
#include "menus/hero_picker.h"
#include "menus/item_target.h"
#include "menus/items_screen.h"
#include "menus/map_overview.h"
#include "menus/spells_screen.h"
#include "menus/status_screen.h"
#include "menus/team_screen.h"
#include "tests/menus/party_screen_fixture.h"

namespace {

using PartyScreensTime = PartyScreenTest;
constexpr int NO_KEY = 0;  // a frame in which no key that the screens read is pressed

TEST_F(PartyScreensTime, EveryScreenCountsThePlayTime) {
  HeroWords hero;
  hero.name("Ann");
  write_hero_records({hero});
  build_key_chars();
  put_hero(0, 1, "Ann");
  put_hero(1, 1, "Bo");
  tile_layers = {TileMap{16, 10, std::vector<uint8_t>(160, 0), 0}};
  struct Case {
    const char* name;
    std::function<void()> open;
    std::vector<int> keys;
    int frames_unshown;  // input passes past the pages shown
  } cases[] = {
      {"equipment", [] { int s = 0; equip_screen(s); }, {SC_DOWN, SC_ESC}, 1},
      {"status", [] { int s = 0; status_screen(s); }, {SC_RIGHT, SC_ESC}, 1},
      {"team", [] { int m = TEAM_MODE_TEAM; team_menu(m); }, {SC_DOWN, SC_ESC}, 1},
      {"map overview", [] { map_overview(0, 0); }, {NO_KEY, SC_ESC}, 1},
      {"hero picker", [] { int a = 0; pick_hero("Whom?", a); }, {SC_RIGHT, SC_ESC}, 0},
      {"naming", [] { name_hero(0); }, {SC_BACKSPACE, SC_ENTER}, 0},
      {"items", [] { items_menu(); }, {SC_DOWN, SC_ESC}, 1},
      {"spells", [] { spells_menu(0); }, {SC_RIGHT, SC_ESC}, 1},
      {"target picker", [] { pick_item_target(-1, -1, "Whom?", 0); }, {SC_DOWN, SC_ESC}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gen[GEN_PLAY_DAYS] = gen[GEN_PLAY_HOURS] = gen[GEN_PLAY_MINUTES] = gen[GEN_PLAY_SECONDS] = 0;
    test_backend.pages.clear();
    test_backend.key_polls.clear();
    keys(c.keys);
    c.open();
    ASSERT_GE(test_backend.pages.size(), 2u);
    EXPECT_EQ(gen[GEN_PLAY_SECONDS], static_cast<int>(test_backend.pages.size()) + c.frames_unshown);
  }
  tile_layers.clear();
}

}  // namespace
