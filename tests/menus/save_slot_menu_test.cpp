// The slot picker: its previews read from hand-written saved-game bytes, and
// its keys in the save and the load modes.
#include "menus/save_slot_menu.h"

#include <string>
#include <vector>

#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/uicolors.h"
#include "gfx/controls.h"
#include "gfx/input.h"
#include "platform/platform.h"
#include "tests/menus/menu_fixture.h"
#include "tests/support/save_builder.h"
#include "tests/support/gfx/test_backend.h"
#include "game/world/party.h"
#include "game/world/play_time.h"

namespace {

double fake_now = 0;
double fast_clock() { return fake_now += 1.0; }  // no frame waits

class SavePicker : public MenuTest {
 protected:
  SavePicker() {
    save_file = dir.file("game.sav");
    gen[GEN_LAST_HERO] = 3;
    test_backend.pages.clear();
    plat_set_monotonic_clock(fast_clock);
  }
  ~SavePicker() override { plat_set_monotonic_clock(nullptr); }
  void write(const SaveBuilder& b) { b.write(save_file); }
  // A game in the slot: hero 2 (id + 1 = 3) in party position 1, its name and level.
  static void game_in(SaveBuilder& b, int slot, const std::string& name = "Ann", int level = 7) {
    b.word(slot, SaveBuilder::A, 0, 3).word(slot, SaveBuilder::A, 2764, 3).text(slot, SaveBuilder::A, 11259 + 17, name);
    b.word(slot, SaveBuilder::A, 3305 + 28 + 12, level);
  }
  // Queues the keys of frames one after the other, each newly pressed in its own poll.
  static void keys(const std::vector<int>& each) {
    for (int k : each) {
      test_backend_press(k);
      test_backend.key_polls.push_back({});
    }
  }
};

TEST_F(SavePicker, PreviewsReadWhatTheSlotHolds) {
  SaveBuilder b;
  game_in(b, 1, "Bartholomew-the-Bold", 42);
  b.word(1, SaveBuilder::A, 34 + 52, 2).word(1, SaveBuilder::A, 34 + 53, 5);  // play time: 2 hours, 5 minutes
  b.word(2, SaveBuilder::A, 0, 2).word(2, SaveBuilder::A, 2763, 1);  // version 2: the picker shows only version 3
  b.word(3, SaveBuilder::A, 0, 3);                                   // nobody in the active party
  write(b);
  SlotPreview p[4];
  for (int s = 0; s < 4; ++s) read_slot_preview(s, p[s]);
  EXPECT_FALSE(p[0].present);
  ASSERT_TRUE(p[1].present);
  EXPECT_EQ(p[1].heroes[0], 0);
  EXPECT_EQ(p[1].heroes[1], 3);
  EXPECT_EQ(p[1].leader_name, "Bartholomew-the-") << "the first 16 characters";
  EXPECT_EQ(p[1].level_text, "Level 42");
  EXPECT_EQ(p[1].play_time, playtime_text(0, 2, 5));
  EXPECT_FALSE(p[2].present);
  EXPECT_TRUE(p[3].present);
  EXPECT_EQ(p[3].leader_name, "");
  EXPECT_EQ(p[3].level_text, "");
  for (SlotPreview& s : p) release_slot_preview(s);
}

TEST_F(SavePicker, LoadModesWithoutASavedGameShowNothing) {
  write(SaveBuilder{});
  for (int mode : {LOAD_MODE, LOAD_MODE_BLANK}) {
    EXPECT_EQ(save_slot_menu(mode), -1);
    EXPECT_TRUE(test_backend.pages.empty());
  }
}

TEST_F(SavePicker, KeysChooseInEachMode) {
  struct Case {
    const char* name;
    int mode, last_save_slot;
    std::vector<int> keys;
    int result;
  } cases[] = {
      {"load: cancel is Exit", LOAD_MODE, 0, {SC_ESC}, -2},
      {"load: an empty slot is not taken", LOAD_MODE, 0, {SC_ENTER, SC_DOWN, SC_ENTER}, 1},
      {"load: up from slot 0 is New Game", LOAD_MODE, 0, {SC_UP, SC_ENTER}, -1},
      {"load: right on a button is Exit", LOAD_MODE, 0, {SC_UP, SC_RIGHT, SC_ENTER}, -2},
      {"load: up from Exit is slot 3", LOAD_MODE, 0, {SC_UP, SC_RIGHT, SC_UP, SC_ENTER}, 3},
      {"save: a new game starts on CANCEL", SAVE_MODE, 0, {SC_ENTER}, -1},
      {"save: left and right do nothing", SAVE_MODE, 0, {SC_RIGHT, SC_LEFT, SC_ENTER}, -1},
      {"save: on the last slot", SAVE_MODE, 3, {SC_ENTER}, 2},
      {"save: an empty slot is taken at once", SAVE_MODE, 0, {SC_DOWN, SC_ENTER}, 0},
      {"save: No keeps the picker open", SAVE_MODE, 0, {SC_DOWN, SC_DOWN, SC_ENTER, SC_ENTER, SC_ESC}, -1},
      {"save: Yes replaces", SAVE_MODE, 0, {SC_DOWN, SC_DOWN, SC_ENTER, SC_UP, SC_ENTER}, 1},
      {"save: cancel in the question answers No", SAVE_MODE, 0, {SC_DOWN, SC_DOWN, SC_ENTER, SC_ESC, SC_ESC}, -1},
  };
  SaveBuilder b;
  game_in(b, 1);
  game_in(b, 3);
  write(b);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test_backend.key_polls.clear();
    last_save_slot = c.last_save_slot;
    keys(c.keys);
    EXPECT_EQ(save_slot_menu(c.mode), c.result);
    EXPECT_EQ(last_save_slot, c.result >= 0 ? c.result + 1 : c.last_save_slot);
    EXPECT_EQ(control_state[CTL_USE], 0);
  }
}

// The first frame in load mode: the highlight on slot 0, slot 1's leader name
// in the caption colour at its place (the test font's glyphs are solid blocks).
TEST_F(SavePicker, TheFirstFrameShowsTheSlotsAndTheCursor) {
  SaveBuilder b;
  game_in(b, 1, "Ann");
  write(b);
  test_backend.key_polls.push_back({});  // one frame drawn, then cancel
  test_backend_press(SC_ESC);
  EXPECT_EQ(save_slot_menu(LOAD_MODE), -2);
  ASSERT_EQ(test_backend.pages.size(), 1u);
  const ShownPage& shown = test_backend.pages[0];
  auto pixels = [&](int x, int y, int w, int h, int colour) {
    int n = 0;
    for (int yy = y; yy < y + h; ++yy)
      for (int xx = x; xx < x + w; ++xx) n += shown.at(xx, yy) == colour;
    return n;
  };
  // Edged text lies one pixel inside its outline.
  EXPECT_EQ(pixels(15, 44 + 26, 24, 8, uicolors[UI_CAPTION]), 24 * 8) << "the name, three blocks";
  EXPECT_EQ(pixels(15 + 24, 44 + 26, 8, 8, uicolors[UI_CAPTION]), 0);
  const int edge = uicolors[UI_BOX_EDGE0 + 2 * 1];  // the load modes' highlight, style 2
  EXPECT_GT(pixels(4, 22, 312, 1, edge), 200) << "the highlight's top edge round slot 0";
  EXPECT_EQ(pixels(4, 66, 312, 1, edge), 0) << "none round slot 1";
}

}  // namespace
