// The main menu's party screens in play on the demo: equipping the staff and
// back, swapping the two heroes' order, renaming the leader from the status
// screen, and the map overview with the leader's mark.
#include <algorithm>
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "data/bitset.h"
#include "data/uicolors.h"
#include "game/world/caterpillar.h"
#include "game/world/inventory.h"
#include "game/world/map_properties.h"
#include "game/world/party.h"
#include "game/world/walkabouts.h"
#include "game/world/walls.h"
#include "gfx/input.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/test_support.h"

namespace {

constexpr int NEW_GAME = 10, MENU = 30;  // the title's key, then the menu key
constexpr int ROW_STATUS = 2, ROW_EQUIP = 3, ROW_ORDER = 4, ROW_MAP = 5;
constexpr int STAFF = 2, BO = 2;  // item and hero ids + 1
constexpr int ATK = 2, MAG = 6;
constexpr uint32_t ANN_TUNIC = 0xBE2828, BO_TUNIC = 0x784696;  // at 12, 12 of their walkabouts
constexpr int SC_B = 48, SC_O = 24;

class PartyScreensPlay : public TempDirTest {
 protected:
  PartyScreensPlay() {
    write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
    run.package(dir.file("demo.rpg"));
    DefaultUIColors(ui);  // the demo has no colours of its own
    run.press_at(NEW_GAME, SC_ENTER);
  }
  // Opens the main menu and chooses a row, the last key at frame MENU + 3 + 2 * row.
  int choose_row(int row) {
    run.press_at(MENU, SC_ESC);
    int f = MENU + 3;
    for (int r = 0; r < row; ++r, f += 2) run.press_at(f, SC_DOWN);
    run.press_at(f, SC_ENTER);
    return f;
  }
  // The left edge of a box of a style (edge colour) at x from y to y + h.
  bool box_edge(int frame, int x, int y, int h, int style) const {
    for (int yy = y + 2; yy < y + h - 2; ++yy)
      if (run.page(frame).at(x, yy) != ui[UI_BOX_EDGE0 + 2 * style]) return false;
    return true;
  }
  // A rectangle of two frames differs.
  bool differs(int a, int b, int x, int y, int w, int h) const {
    for (int yy = y; yy < y + h; ++yy)
      for (int xx = x; xx < x + w; ++xx)
        if (run.page(a).at(xx, yy) != run.page(b).at(xx, yy)) return true;
    return false;
  }
  GameRunner run;
  int ui[UI_COLOR_COUNT] = {};
};

// The staff from the inventory into Ann's weapon slot: Mag rises by 4 and Atk
// loses the sword's 5; her own sword at the end of the list puts it back.
TEST_F(PartyScreensPlay, EquipTheStaffAndBack) {
  run.at_frame(20, [] { add_items(STAFF, 1); });
  const int open = choose_row(ROW_EQUIP);  // one hero: no picker
  run.press_at(open + 3, SC_ENTER);        // the weapon slot's list, on the staff
  run.press_at(open + 5, SC_ENTER);        // the staff
  run.press_at(open + 7, SC_ENTER);        // the list again: only the sword's place
  run.press_at(open + 9, SC_ENTER);        // the sword
  run.press_at(open + 11, SC_ESC);
  std::array<int, 80> mag{}, atk{}, staffs{}, weapon{};
  run.each_frame([&](int f) {
    mag[f] = hero_stats[0][STAT_MAX][MAG];
    atk[f] = hero_stats[0][STAT_MAX][ATK];
    staffs[f] = count_item(STAFF);
    weapon[f] = hero_equipment[0][0];
  });
  ASSERT_EQ(run.run_frames(open + 14), open + 14);
  EXPECT_EQ(mag[open + 2], 7);
  EXPECT_EQ(atk[open + 2], 19);
  EXPECT_EQ(staffs[open + 2], 1);
  EXPECT_EQ(mag[open + 6], 11);
  EXPECT_EQ(atk[open + 6], 14);
  EXPECT_EQ(staffs[open + 6], 0);
  EXPECT_EQ(weapon[open + 6], STAFF);
  EXPECT_EQ(weapon[open + 10], 1) << "the sword again";
  EXPECT_EQ(mag[open + 10], 7);
  EXPECT_EQ(atk[open + 10], 19);
  EXPECT_EQ(staffs[open + 10], 1);
  // The screen: its name box (style 4) at the top left, and Mag's value (row
  // 6, ending at x 148) as shown before, with the staff and with the sword again.
  EXPECT_TRUE(box_edge(open + 2, 14, 10, 16, 3));
  EXPECT_TRUE(differs(open + 2, open + 6, 124, 102, 24, 8));
  EXPECT_FALSE(differs(open + 2, open + 10, 124, 102, 24, 8));
  EXPECT_FALSE(box_edge(open + 13, 14, 10, 16, 3)) << "left";
}

// Bo joins behind Ann on her tile; exchanging the two active slots makes him
// the leader, seen in the colour of the tunic on the leader's tile.
TEST_F(PartyScreensPlay, SwappingTheOrderChangesTheCaterpillar) {
  run.at_frame(20, [] {
    add_hero(BO, 1, -1);
    reload_party_sprites();
  });
  const int open = choose_row(ROW_ORDER);
  run.press_at(open + 3, SC_ENTER);  // Ann
  run.press_at(open + 5, SC_RIGHT);
  run.press_at(open + 7, SC_ENTER);  // Bo's slot: exchanged
  run.press_at(open + 9, SC_ESC);    // the screen
  run.press_at(open + 11, SC_ESC);   // the menu
  std::array<int, 80> x{}, y{};  // where the leader's tunic is on the page
  std::string leader;
  run.each_frame([&](int f) {
    x[f] = caterpillar_x[0] - camera.x + 12;
    y[f] = caterpillar_y[0] - camera.y + 12;
    leader = hero_names[0];
  });
  ASSERT_EQ(run.run_frames(open + 14), open + 14);
  EXPECT_EQ(leader, "Bo");
  const int b = MENU - 2, a = open + 13;
  const uint32_t before = run.colour(b, x[b], y[b]), after = run.colour(a, x[a], y[a]);
  EXPECT_TRUE(before == ANN_TUNIC || before == BO_TUNIC) << std::hex << before;
  EXPECT_EQ(after, before == ANN_TUNIC ? BO_TUNIC : ANN_TUNIC) << std::hex << after;
}

// A hero that may be renamed: the status screen's third page opens the
// naming box, in which the player types "bo".
TEST_F(PartyScreensPlay, RenameTheLeaderFromTheStatusScreen) {
  run.at_frame(20, [] { setbit(hero_bits[0], 0, 25, 1); });
  const int open = choose_row(ROW_STATUS);
  run.press_at(open + 3, SC_ENTER);  // the elements
  run.press_at(open + 5, SC_ENTER);  // naming
  int f = open + 7;
  for (int key : std::initializer_list<int>{SC_BACKSPACE, SC_BACKSPACE, SC_BACKSPACE, SC_B, SC_O, SC_ENTER}) {
    run.press_at(f, key);
    f += 2;
  }
  run.press_at(f, SC_ESC);
  std::array<std::string, 120> name;
  run.each_frame([&](int frame) { name[frame] = hero_names[0]; });
  ASSERT_EQ(run.run_frames(f + 2), f + 2);
  EXPECT_EQ(name[open + 2], "Ann");
  EXPECT_TRUE(box_edge(open + 2, 14, 16, 40, 3)) << "the status screen's head box";
  EXPECT_TRUE(box_edge(open + 8, 76, 84, 32, 0)) << "the naming box";
  EXPECT_EQ(name[open + 12], "");
  EXPECT_EQ(name[f - 1], "bo");
  EXPECT_FALSE(box_edge(f - 1, 76, 84, 32, 0)) << "back on the status screen";
  EXPECT_TRUE(box_edge(f - 1, 14, 16, 40, 3));
}

// The overview's mark flashes on the leader's tile of the scaled-down map.
TEST_F(PartyScreensPlay, TheMapOverviewMarksTheLeader) {
  const int open = choose_row(ROW_MAP);
  run.press_at(open + 8, SC_SPACE);
  int width = 0, height = 0, tile_x = -1, tile_y = -1;
  run.at_frame(open, [&] {
    width = map_width, height = map_height;
    tile_x = caterpillar_x[0] / 20, tile_y = caterpillar_y[0] / 20;
  });
  ASSERT_EQ(run.run_frames(open + 10), open + 10);
  // What flashes between two frames: one square.
  int left = 320, top = 200, right = -1, bottom = -1;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (run.page(open + 3).at(x, y) != run.page(open + 4).at(x, y)) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  ASSERT_GE(right, left);
  const int zoom = right - left + 1;
  EXPECT_EQ(bottom - top + 1, zoom);
  const int x0 = 160 - width * zoom / 2, y0 = 100 - height * zoom / 2;
  EXPECT_EQ(left, x0 + tile_x * zoom);
  EXPECT_EQ(top, y0 + tile_y * zoom);
  EXPECT_TRUE(run.page(open + 3).at(left, top) == ui[UI_SELECTED] || run.page(open + 4).at(left, top) == ui[UI_SELECTED]);
  EXPECT_FALSE(differs(open + 9, open + 10, left, top, zoom, zoom)) << "a key ended it";
}

}  // namespace
