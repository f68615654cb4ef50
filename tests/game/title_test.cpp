/*
 * Checks how play begins: which screens title_plan allows, which steps title_pass takes, how
 * title_screen answers keys, the starting battle counter and the count of saved games. The pass
 * cases compare a trace of named steps with an expected list, so a changed order fails as well as
 * a missing step. Keys are scripted as a queue of polls, and the number of pages shown tells how
 * many frames passed before the title was answered.
 */
#include "game/hero_movement.h"
#include "game/tick.h"
#include "game/title.h"

#include "data/bitset.h"
#include "data/general_data.h"
#include "data/util.h"
#include "game/world/current_map.h"
#include "gfx/controls.h"
#include "gfx/input.h"
#include "platform/platform.h"
#include "script/script_services.h"
#include "tests/game/play_fixture.h"

namespace {

constexpr int SKIP_TITLE = 1 << OPT_SKIP_TITLE;
constexpr int SKIP_LOAD = 1 << OPT_SKIP_LOAD_MENU;

// The base fixture owns dir, so the folder exists before this constructor runs and is still there
// when the destructor drops the setting that points to it.
class TitleTest : public PlayTest {
 protected:
  TitleTest() { joyset_set_folder(dir.path()); }
  ~TitleTest() override { joyset_set_folder(""); }
};

using Steps = std::vector<std::string>;
const Steps kReset = {"loadpalette", "reset_party_positions", "copy_enemy_formation_tmp"};
// These steps close a pass unless the title was cancelled. The newgame script case spells them
// out, since its script starts between add_hero and enter_map.
const Steps kNewGame = {"add_hero", "enter_map", "load_tag_caches", "move_heroes"};

Steps join(std::initializer_list<Steps> parts) {
  Steps s;
  for (const Steps& p : parts) s.insert(s.end(), p.begin(), p.end());
  return s;
}

TEST(TitlePlan, BitsElevenAndTwelveWithTheResetFlag) {
  struct Case {
    int bits, reset;
    bool title, menu_after, menu_alone;
  } cases[] = {
      {0, 0, true, true, false},
      {SKIP_LOAD, 0, true, false, false},
      {SKIP_TITLE, 0, false, false, true},
      {SKIP_TITLE | SKIP_LOAD, 0, false, false, false},
      {0, 1, false, false, false},  // after a reset neither screen, whatever the bits
      {SKIP_TITLE, 1, false, false, false},
  };
  for (const Case& c : cases) {
    TitlePlan p = title_plan(c.bits, c.reset);
    EXPECT_EQ(p.show_title, c.title) << c.bits << " " << c.reset;
    EXPECT_EQ(p.load_menu_after_title, c.menu_after) << c.bits << " " << c.reset;
    EXPECT_EQ(p.load_menu_alone, c.menu_alone) << c.bits << " " << c.reset;
  }
}

TEST_F(TitleTest, PassesShowTheScreensTheGeneralDataAllows) {
  struct Case {
    const char* name;
    int bits, reset, newgame_script, key;
    TitleResult result;
    Steps steps;
  } cases[] = {
      {"everything skipped", SKIP_TITLE | SKIP_LOAD, 0, 0, 0, TITLE_PLAY, join({kReset, {"read_joyset"}, kNewGame})},
      {"after a reset", 0, 1, 0, 0, TITLE_PLAY, join({kReset, {"read_joyset"}, kNewGame})},
      {"title, a key", SKIP_LOAD, 0, 0, SC_SPACE, TITLE_PLAY, join({kReset, {"title_screen"}, kNewGame})},
      {"title cancelled", SKIP_LOAD, 0, 0, SC_ESC, TITLE_LEAVE, join({kReset, {"title_screen"}})},
      {"title and load menu", 0, 0, 0, SC_ENTER, TITLE_PLAY,
       join({kReset, {"title_screen", "save_slot_menu 1"}, kNewGame})},
      {"load menu alone", SKIP_TITLE, 0, 0, 0, TITLE_PLAY, join({kReset, {"read_joyset", "save_slot_menu 2"}, kNewGame})},
      {"newgame script", SKIP_TITLE | SKIP_LOAD, 0, 9, 0, TITLE_PLAY,
       join({kReset, {"read_joyset", "add_hero", "start_script newgame", "enter_map", "load_tag_caches",
                      "move_heroes"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    input_reset_state();
    test_backend.key_polls.clear();
    gen[GEN_OPTION_BITS] = c.bits;
    gen[GEN_NEWGAME_SCRIPT] = c.newgame_script;
    reset_flag = c.reset;
    if (c.key) {
      test_backend.key_polls.push_back({});  // the poll before the title's first frame
      test_backend_press(c.key);
    }
    EXPECT_EQ(title_pass(), c.result);
    EXPECT_EQ(trace, c.steps);
    if (c.result == TITLE_PLAY) {
      // The reset case enters with the flag at 1, so this shows that the pass clears it.
      EXPECT_EQ(reset_flag, 0);
      EXPECT_EQ(fade_in_pending, 1);
      EXPECT_FALSE(step_check_pending) << "the pass's move_heroes ran the arrival checks";
    }
  }
}

// The polls are empty, Num Lock, Caps Lock, Esc. The empty one comes before the first frame, each
// lock key lets one frame pass, and Esc ends the title with 0 after two pages.
TEST_F(TitleTest, TitleIgnoresTheLockKeys) {
  test_backend.key_polls.push_back({});
  test_backend_press(SC_NUMLOCK);
  test_backend_press(SC_CAPSLOCK);
  test_backend_press(SC_ESC);
  EXPECT_EQ(title_screen(), 0) << "only the cancel key ended it";
  EXPECT_EQ(test_backend.pages.size(), 2u) << "two frames were shown before the cancel";
}

// A key already down when the title appears, repeating as it is held, is no
// answer, to the use control neither; let go and pressed again it is.
TEST_F(TitleTest, KeysHeldFromBeforeTheTitleAnswerOnlyWhenPressedAgain) {
  struct Case {
    int key;
    bool let_go;
    int result;
    size_t pages;
  } cases[] = {
      {SC_LEFT, false, 0, 20},   // held through twenty frames, then Esc
      {SC_ENTER, false, 0, 20},  // the use control's key too
      {SC_LEFT, true, -1, 11},   // let go for a frame, then pressed
  };
  static double now = 0;
  plat_set_monotonic_clock([] { return now += 1.0; });  // no tick waits
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.key << " " << c.let_go);
    input_reset_state();
    test_backend.key_polls.clear();
    test_backend.pages.clear();
    test_backend_press(c.key);  // before the title: down when it appears
    for (int i = 0; i < 20; ++i) test_backend_hold(c.key);
    if (c.let_go) {
      // Keeps the first press and ten holds. The first poll comes before the first frame, so ten
      // held frames and the empty one make 11 pages before the new press answers with -1.
      test_backend.key_polls.resize(11);
      test_backend.key_polls.push_back({});
      test_backend_press(c.key);
    }
    // Ends the cases in which the held key is ignored. The let_go case returns before reaching
    // this Esc, so the queue must be cleared for each case.
    test_backend_queue({SC_ESC}, {c.key});
    EXPECT_EQ(title_screen(), c.result);
    EXPECT_EQ(test_backend.pages.size(), c.pages);
  }
  plat_set_monotonic_clock(nullptr);
}

TEST_F(TitleTest, NewGameCounterIsNeverBelowForty) {
  for (double r : {0.0, 0.5, 0.999999}) {
    // A lambda that captures nothing cannot read r, so r only selects among fixed sources. The
    // unary plus turns both lambdas below into plain function pointers, which gives the
    // conditional one common type.
    set_random_source([] { return 0.0; });
    if (r > 0.4) set_random_source(r > 0.9 ? +[] { return 0.999999; } : +[] { return 0.5; });
    init_current_map();
    EXPECT_GE(current_map.battle_counter, 40);
    EXPECT_LE(current_map.battle_counter, 159);
  }
  set_random_source(nullptr);
  EXPECT_EQ(current_map.previous_map, -1);
}

TEST_F(TitleTest, CountsSlotsHoldingAGame) {
  EXPECT_EQ(count_save_slots(dir.file("none.sav")), 0);
  // Slot n is records 2n and 2n + 1 of 30000 bytes; word 0 of record 2n is 3 for a game.
  std::vector<uint8_t> bytes(30000 * 5, 0);
  bytes[0] = 3;            // slot 0
  bytes[2 * 30000] = 2;    // slot 1: another format
  bytes[4 * 30000] = 3;    // slot 2; slot 3 lies past the end of the file
  write_file(dir.file("game.sav"), bytes);
  EXPECT_EQ(count_save_slots(dir.file("game.sav")), 2);
}

}  // namespace
