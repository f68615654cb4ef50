// Saving and loading as the player does it, through the whole program on the
// demo: the main menu's Save and Load items with the slot picker, the title's
// load picker in a second run, and the quick-save keys F2 and F3. The hero
// comes back where it was saved, with its money, items and tags.
#include <string>
#include <vector>

#include "data/game_paths.h"
#include "data/tags.h"
#include "gfx/input.h"
#include "menus/menu_defs.h"
#include "platform/platform.h"
#include "tests/support/game/demo_menu_rows.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/test_support.h"
#include "game/world/caterpillar.h"
#include "game/world/inventory.h"
#include "game/world/money.h"

namespace {

constexpr int SC_F2 = 60, SC_F3 = 61;
constexpr int ITEM = 1, TAG = 50;  // item id + 1, and a tag no demo script touches

struct Snapshot {
  int x = -1, y = -1, dir = -1, gold = -1, items = -1, tag = -1;
  bool operator==(const Snapshot&) const = default;
};
Snapshot snapshot() { return {caterpillar_x[0], caterpillar_y[0], caterpillar_dir[0], gold, count_item(ITEM), tag_is_set(TAG)}; }
std::ostream& operator<<(std::ostream& o, const Snapshot& s) {
  return o << "at " << s.x << "," << s.y << " facing " << s.dir << ", gold " << s.gold << ", " << s.items
           << " items, tag " << s.tag;
}

void give_things() {
  gold = 4321;
  add_items(ITEM, 3);
  set_tag(TAG, true);
}
void take_things() {
  gold = 7;
  int n = 99;
  delete_items(ITEM, n);
  set_tag(TAG, false);
}

class SaveLoadPlay : public TempDirTest {
 protected:
  // The demo, its main menu's last row (Volume) turned into Load: rows 6 Save, 7 Quit, 8 Load.
  SaveLoadPlay() {
    write_demo_changing_volume_row(DEMO_PACKAGE, dir.file("demo.rpg"), [](uint8_t* item) { item[46] = SPECIAL_LOAD; });
  }
  // A new game (the title's key at frame 10; no saved game yet, so no picker),
  // things given, a walk to the right, then Save from the main menu into slot 1.
  // Returns the frame after which the menu is closed again.
  int play_and_save_to_slot_1(GameRunner& run, Snapshot& saved) {
    run.package(dir.file("demo.rpg"));
    run.press_at(10, SC_ENTER);
    run.at_frame(20, give_things);
    run.hold(22, SC_RIGHT, 6);
    run.press_at(40, SC_ESC);  // the main menu, on Items
    for (int f : {43, 45, 47}) run.press_at(f, SC_UP);  // Load, Quit, Save
    run.press_at(49, SC_ENTER);                         // the picker, on CANCEL after a new game
    run.press_at(52, SC_DOWN);
    run.press_at(54, SC_DOWN);   // slot 1
    run.at_frame(55, [&saved] { saved = snapshot(); });
    run.press_at(56, SC_ENTER);  // an empty slot is taken at once
    run.press_at(60, SC_ESC);    // the menu closes
    return 62;
  }
};

TEST_F(SaveLoadPlay, SavedFromTheMainMenuAndLoadedFromIt) {
  GameRunner run;
  Snapshot saved, before_load, loaded;
  const int after = play_and_save_to_slot_1(run, saved);
  run.hold(after + 3, SC_LEFT, 12);
  run.at_frame(after + 20, take_things);
  run.press_at(after + 25, SC_ESC);
  run.press_at(after + 28, SC_UP);     // Load
  run.press_at(after + 30, SC_ENTER);  // the picker, on slot 0
  run.press_at(after + 33, SC_DOWN);
  run.at_frame(after + 34, [&] { before_load = snapshot(); });
  run.press_at(after + 35, SC_ENTER);  // slot 1: loaded at the end of the tick
  run.at_frame(after + 40, [&] { loaded = snapshot(); });
  ASSERT_EQ(run.run_frames(after + 42), after + 42);
  EXPECT_GT(saved.x, 0);
  EXPECT_EQ(saved.gold, 4321);
  EXPECT_EQ(saved.items, 3);
  EXPECT_NE(before_load, saved) << "walked and changed before the load";
  EXPECT_EQ(loaded, saved);
}

TEST_F(SaveLoadPlay, SavedInOneRunLoadedFromTheTitlesPickerInTheNext) {
  Snapshot saved, loaded;
  {
    GameRunner first;
    const int after = play_and_save_to_slot_1(first, saved);
    ASSERT_EQ(first.run_frames(after), after);
  }
  ASSERT_TRUE(plat_is_file(dir.file("demo.sav")));
  GameRunner second;
  second.package(dir.file("demo.rpg"));
  second.press_at(10, SC_ENTER);  // the title
  second.press_at(14, SC_DOWN);   // the picker opens on slot 0
  second.press_at(16, SC_ENTER);  // slot 1
  second.at_frame(25, [&] { loaded = snapshot(); });
  ASSERT_EQ(second.run_frames(27), 27);
  EXPECT_EQ(saved.gold, 4321);
  EXPECT_EQ(loaded, saved);
}

// F3 with slot 32 empty leaves the game as it is; F2 saves into it and F3 loads it back.
TEST_F(SaveLoadPlay, QuickSaveAndQuickLoadUseSlot32) {
  GameRunner run;
  run.package(dir.file("demo.rpg"));
  Snapshot given, after_empty_load, saved, changed, loaded;
  run.press_at(10, SC_ENTER);
  run.at_frame(20, give_things);
  run.hold(22, SC_RIGHT, 6);
  run.at_frame(34, [&] { given = snapshot(); });
  run.press_at(35, SC_F3);
  run.at_frame(40, [&] { after_empty_load = snapshot(); });
  run.at_frame(44, [&] { saved = snapshot(); });
  run.press_at(45, SC_F2);
  run.hold(50, SC_LEFT, 12);
  run.at_frame(66, take_things);
  run.at_frame(69, [&] { changed = snapshot(); });
  run.press_at(70, SC_F3);
  run.at_frame(75, [&] { loaded = snapshot(); });
  ASSERT_EQ(run.run_frames(77), 77);
  EXPECT_EQ(given.gold, 4321);
  EXPECT_EQ(after_empty_load, given) << "no saved game in slot 32: nothing was reset";
  EXPECT_NE(changed, saved);
  EXPECT_EQ(loaded, saved);
}

}  // namespace
