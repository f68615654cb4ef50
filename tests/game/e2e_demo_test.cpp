// The real program on the demo package in a virtual X server: the title screen
// is shown, a key starts a new game, Esc opens and closes the main menu, the
// arrow keys walk the hero through the door to the second map and back, Alt+F4
// ends the program cleanly and the temporary folder is gone. Runs only on the virtual X server that ctest
// starts for it (E2eDemoTests).
#include <sys/types.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/uicolors.h"
#include "gfx/palette.h"
#include "platform/platform.h"
#include "tests/game/demo_gift_plan.h"
#include "tests/support/game/game_runner.h"
#include "tests/support/old_package.h"
#include "tests/support/run_program.h"
#include "tests/support/test_support.h"
#include "tests/support/x_program.h"
#include "tests/support/virtual_display.h"

namespace {

constexpr long TITLE_SKY = 0x283C96;  // the backdrop's top-left colour in the demo's palette
constexpr long BATTLE_SKY = 0x6EAAE1;  // the top band of the battles' backdrop
constexpr long MAP_GRASS = 0x328C3C;     // the start map's grass, and the door of its hut
constexpr long MAP_HUT_DOOR = 0x3C281E;
constexpr long HUT_WALL = 0x968C82;    // the top left of the hut's wall tile
constexpr long HERO_TUNIC = 0xBE2828;  // at 12, 12 of every frame of the hero's walkabout
constexpr int ZOOM = 2;                // window pixels per page pixel

// A UI colour of the defaults in the default palette, as 0xRRGGBB.
long default_ui_rgb(int index) {
  int ui[UI_COLOR_COUNT];
  DefaultUIColors(ui);
  RGBcolor palette[256];
  load_default_master_palette(palette);
  const RGBcolor c = palette[ui[index]];
  return long{c.r} << 16 | long{c.g} << 8 | c.b;
}

// The demo started in its window, its title shown; the program does not
// outlive the test, whatever fails.
class E2eDemo : public TempDirTest {
 protected:
  void SetUp() override {
    REQUIRE_OWN_VIRTUAL_DISPLAY();
    write_file(dir.file("demo.rpg"), read_file(DEMO_PACKAGE));
    plat_makedir(dir.file("tmp"));
    start();
  }
  // Starts the program on the demo and waits for its title.
  void start() {
    std::vector<std::string> env = window_program_env(plat_getenv("DISPLAY"), dir.file("tmp"), dir.path());
    pid = spawn_program(GAME_BINARY, {dir.file("demo.rpg")}, env, dir.file("out.txt"));
    ASSERT_GT(pid, 0);
    window = find_window("Demo Quest");
    ASSERT_FALSE(window.empty()) << "no window titled after the package";
    ASSERT_TRUE(pixel_becomes(window, 2, 2, TITLE_SKY)) << "the title backdrop is not shown";
  }
  void TearDown() override {
    if (pid > 0) wait_exit(pid, 0);
  }

  // Alt+F4 ends the program with status 0, no fatal error in its log (which
  // stays only when something went wrong) and its temporary folder emptied.
  void close_cleanly() {
    xdotool("keydown alt keydown F4 sleep 0.2 keyup F4 keyup alt");
    EXPECT_EQ(wait_exit(pid, 10000), 0);
    pid = 0;
    std::string log = file_present(dir.file("g_debug.txt")) ? read_text_file(dir.file("g_debug.txt")) : "";
    EXPECT_EQ(log.find("fatal error"), std::string::npos) << log;
    std::vector<PlatDirEntry> left;
    plat_list_dir(dir.file("tmp"), left);
    for (const PlatDirEntry& e : left) ADD_FAILURE() << "left behind in the temporary folder: " << e.name;
  }

  pid_t pid = 0;
  std::string window;
};

TEST_F(E2eDemo, E2eDemoTitleNewGameAndCleanExit) {
  xdotool("mousemove --window " + window + " 20 20");
  xdotool("key --window " + window + " space");
  xdotool("keydown space sleep 0.2 keyup space");
  EXPECT_TRUE(pixel_becomes(window, 2, 2, 0x000000)) << "no new game after the key";
  // Then the start map fades in: its grass at the top left, the hut's door (window pixels, zoom 2).
  EXPECT_TRUE(pixel_becomes(window, 2, 2, MAP_GRASS)) << "the start map is not drawn after the new game";
  EXPECT_EQ(window_pixel(window, 300, 290), MAP_HUT_DOOR);
  // The menu key opens the main menu over the map: its box's left edge at x 96
  // (window pixel 192); Esc closes it again.
  const long box_edge = default_ui_rgb(UI_BOX_EDGE0);
  const long under_menu = window_pixel(window, 192, 200);
  ASSERT_NE(under_menu, box_edge);
  plat_sleep_ms(1000);  // keys pressed while the new game fades in are the fade's: let it end
  xdotool("key --window " + window + " Escape");
  EXPECT_TRUE(pixel_becomes(window, 192, 200, box_edge)) << "the main menu did not open";
  xdotool("key --window " + window + " Escape");
  EXPECT_TRUE(pixel_becomes(window, 192, 200, under_menu)) << "Esc did not close the main menu";
  close_cleanly();
}

// Where the hero stands: a tile, and the camera's top (the camera stays at the
// left on both maps of the demo).
struct Place {
  int tx, ty, camera_y;
};

// Whether the hero is drawn standing on the tile (its tunic at 12, 12 of it).
bool hero_on(const std::string& window, Place p) {
  return window_pixel(window, ZOOM * (p.tx * 20 + 12), ZOOM * (p.ty * 20 - p.camera_y + 12)) == HERO_TUNIC;
}

// Whether the test holds within about `ms` milliseconds.
template <typename Test>
bool within(int ms, Test test) {
  for (int waited = 0; waited < ms; waited += 20) {
    if (test()) return true;
    plat_sleep_ms(20);
  }
  return false;
}

bool hero_reaches(const std::string& window, Place p, int ms) {
  return within(ms, [&] { return hero_on(window, p); });
}

// Taps an arrow key (a step takes about 0.3 s) until `arrived` holds. A tap
// the game did not take (an NPC stood in the way, or the end of a fade-in
// swallowed it) is tried again, but only while the hero is seen still on
// `from`, so that no tap walks a tile more.
template <typename Arrived>
bool tap_until(const std::string& window, const std::string& key, Place from, Arrived arrived) {
  for (int tries = 0; tries < 5; ++tries) {
    xdotool("keydown " + key + " sleep 0.03 keyup " + key);
    if (arrived()) return true;
    if (!hero_on(window, from)) return false;
  }
  return false;
}

// One tile's step.
bool step(const std::string& window, const std::string& key, Place from, Place to) {
  return tap_until(window, key, from, [&] { return hero_reaches(window, to, 800); });
}

// Enter on the title: the new game's map, the hero on the start tile.
testing::AssertionResult start_new_game(const std::string& window) {
  xdotool("mousemove --window " + window + " 20 20");
  xdotool("keydown Return sleep 0.1 keyup Return");
  if (!pixel_becomes(window, 2, 2, MAP_GRASS)) return testing::AssertionFailure() << "no new game after Enter";
  if (!hero_reaches(window, {0, 0, 0}, 5000)) return testing::AssertionFailure() << "the hero is not drawn on the start tile";
  return testing::AssertionSuccess();
}

// A step onto a door: the next map fades in, its top-left pixel this colour.
bool step_through_door(const std::string& window, const std::string& key, Place from, long colour) {
  return tap_until(window, key, from, [&] { return within(2000, [&] { return window_pixel(window, 2, 2) == colour; }); });
}

// Enter starts a new game with the hero on the start tile; the arrows walk it
// round the NPCs below the start, down the start map's left edge (the camera following to the map's bottom)
// until the wall under tile 0, 10 stops it, along the bottom row, up through
// the hut's door into the hut (the second map), and back out through the hut's
// door onto the start map's door.
TEST_F(E2eDemo, E2eDemoWalksThroughTheDoorAndBack) {
  ASSERT_TRUE(start_new_game(window));
  EXPECT_EQ(window_pixel(window, ZOOM * 150, ZOOM * 145), MAP_HUT_DOOR) << "the camera at the top";

  // The gossip stands under the start tile and NPCs fill the row below: round them.
  for (int x = 1; x <= 5; ++x) ASSERT_TRUE(step(window, "Right", {x - 1, 0, 0}, {x, 0, 0})) << "right to " << x;
  for (int y = 1; y <= 3; ++y) ASSERT_TRUE(step(window, "Down", {5, y - 1, 0}, {5, y, 0})) << "down to " << y;
  for (int x = 4; x >= 0; --x) ASSERT_TRUE(step(window, "Left", {x + 1, 3, 0}, {x, 3, 0})) << "left to " << x;
  xdotool("keydown Down");
  bool at_wall = hero_reaches(window, {0, 10, 40}, 6000);
  plat_sleep_ms(400);  // more than a step's time, the arrow still held
  bool stayed = hero_on(window, {0, 10, 40});
  xdotool("keyup Down");
  ASSERT_TRUE(at_wall) << "the hero did not walk down to the wall with the camera following";
  EXPECT_TRUE(stayed) << "the wall did not stop the hero";
  EXPECT_EQ(window_pixel(window, ZOOM * 150, ZOOM * 105), MAP_HUT_DOOR) << "the map is not drawn 40 pixels up";

  for (int x = 1; x <= 7; ++x) ASSERT_TRUE(step(window, "Right", {x - 1, 10, 40}, {x, 10, 40})) << "right to " << x;
  for (int y = 9; y >= 8; --y) ASSERT_TRUE(step(window, "Up", {7, y + 1, 40}, {7, y, 40})) << "up to " << y;
  // Onto the door: the hut fades in with the hero on its own door at the bottom.
  ASSERT_TRUE(step_through_door(window, "Up", {7, 8, 40}, HUT_WALL)) << "the hut is not shown after its door";
  ASSERT_TRUE(hero_reaches(window, {7, 9, 0}, 2000)) << "the hero is not on the hut's door";
  plat_sleep_ms(200);  // the end of the fade-in drops the keys pressed during it

  ASSERT_TRUE(step(window, "Up", {7, 9, 0}, {7, 8, 0}));
  ASSERT_TRUE(step_through_door(window, "Down", {7, 8, 0}, MAP_GRASS)) << "the start map is not shown after the hut's door";
  EXPECT_TRUE(hero_reaches(window, {7, 7, 40}, 2000)) << "the hero is not on the start map's door";
  EXPECT_EQ(window_pixel(window, ZOOM * 143, ZOOM * 102), MAP_HUT_DOOR) << "beside the hero's hair";
  close_cleanly();
}

// From the start tile along the top row, down the fifth column and back along
// the fourth row to the tile below the magician (tests/game/demo_gift_plan.h).
bool walk_to_magician(const std::string& window) {
  for (int x = 1; x <= 5; ++x)
    if (!step(window, "Right", {x - 1, 0, 0}, {x, 0, 0})) return false;
  for (int y = 1; y <= 3; ++y)
    if (!step(window, "Down", {5, y - 1, 0}, {5, y, 0})) return false;
  for (int x = 4; x >= 1; --x)
    if (!step(window, "Left", {x + 1, 3, 0}, {x, 3, 0})) return false;
  return true;
}

// Which page pixels of a rectangle differ from the colour at its first inner
// pixel (the box's background): the shape of what is written in it, whatever
// colour the highlight flashes.
std::vector<bool> shape_in(const std::vector<uint32_t>& rgb, int w, int h) {
  std::vector<bool> shape;
  if (rgb.size() != static_cast<size_t>(w) * h || w < 2 || h < 2) return shape;
  const uint32_t background = rgb[static_cast<size_t>(w) + 1];
  for (uint32_t c : rgb) shape.push_back(c != background);
  return shape;
}

// A rectangle of page pixels of the window (each the top left of its zoomed
// square), as 0xRRGGBB; empty when unreadable.
std::vector<uint32_t> window_rect(const std::string& window, int x, int y, int w, int h) {
  std::string raw = shell_output("xwd -silent -id " + window + " | convert xwd:- -crop " + std::to_string(ZOOM * w) +
                                 "x" + std::to_string(ZOOM * h) + "+" + std::to_string(ZOOM * x) + "+" +
                                 std::to_string(ZOOM * y) + " +repage -sample " + std::to_string(w) + "x" +
                                 std::to_string(h) + "! -depth 8 rgb:- 2>/dev/null");
  std::vector<uint32_t> rgb;
  if (raw.size() != static_cast<size_t>(w) * h * 3) return rgb;
  for (size_t i = 0; i < raw.size(); i += 3)
    rgb.push_back(uint32_t{static_cast<uint8_t>(raw[i])} << 16 | uint32_t{static_cast<uint8_t>(raw[i + 1])} << 8 |
                  static_cast<uint8_t>(raw[i + 2]));
  return rgb;
}

// The magician: the use key shows his box and, once it has closed it, his
// script fades the window to dark red until a key is pressed, fades back and,
// some 1.6 s later, opens the gift menu, which shows what the party now holds
// ("Gold: 100", "Potions: 1") exactly as the game run in-process draws it.
TEST_F(E2eDemo, E2eDemoMagiciansGiftFadesAndShowsTheMoney) {
  std::vector<bool> expected;
  {
    GameRunner run;
    run.package(dir.file("demo.rpg"));
    const GiftPlan plan = plan_magician_gift(run);
    ASSERT_EQ(run.run_frames(plan.end), plan.end);
    std::vector<uint32_t> rgb;
    for (int y = GIFT_BOX_Y; y < GIFT_BOX_Y + GIFT_BOX_H; ++y)
      for (int x = GIFT_BOX_X; x < GIFT_BOX_X + GIFT_BOX_W; ++x) rgb.push_back(run.colour(plan.end, x, y));
    expected = shape_in(rgb, GIFT_BOX_W, GIFT_BOX_H);
  }
  ASSERT_TRUE(start_new_game(window));
  ASSERT_TRUE(walk_to_magician(window));
  plat_sleep_ms(300);  // the last step's ticks are over
  xdotool("keydown Up sleep 0.1 keyup Up");  // the magician stands in the way: the hero only turns
  plat_sleep_ms(300);
  const int box_x = ZOOM * 60, box_y = ZOOM * 10;  // inside a text box at the top of the screen
  const long under_box = window_pixel(window, box_x, box_y);
  xdotool("keydown space sleep 0.05 keyup space");
  ASSERT_TRUE(within(3000, [&] { return window_pixel(window, box_x, box_y) != under_box; })) << "no box for the magician";
  plat_sleep_ms(1000);  // all its lines shown
  xdotool("keydown space sleep 0.05 keyup space");
  ASSERT_TRUE(pixel_becomes(window, 2, 2, static_cast<long>(GIFT_DARK_RED))) << "the screen did not fade to dark red";
  plat_sleep_ms(1500);
  EXPECT_EQ(window_pixel(window, 2, 2), static_cast<long>(GIFT_DARK_RED)) << "the script did not wait for a key";
  xdotool("keydown space sleep 0.05 keyup space");
  EXPECT_TRUE(pixel_becomes(window, 2, 2, MAP_GRASS)) << "the map did not fade back in after the key";
  const std::vector<bool> before_menu =
      shape_in(window_rect(window, GIFT_BOX_X, GIFT_BOX_Y, GIFT_BOX_W, GIFT_BOX_H), GIFT_BOX_W, GIFT_BOX_H);
  EXPECT_NE(before_menu, expected) << "the menu opened before the script's wait of ticks";
  std::vector<bool> shown;
  bool same = within(3000, [&] {
    shown = shape_in(window_rect(window, GIFT_BOX_X, GIFT_BOX_Y, GIFT_BOX_W, GIFT_BOX_H), GIFT_BOX_W, GIFT_BOX_H);
    return shown == expected;
  });
  EXPECT_TRUE(same) << "the gift menu is not shown as the game draws it";
  close_cleanly();
}

// F2 saves the game beside the package (slot 32) three tiles right of the
// start; the program ends; in the next run a new game starts on the start
// tile and F3 brings the hero back to where it was saved.
TEST_F(E2eDemo, E2eDemoAGameSavedInOneRunLoadsInTheNext) {
  ASSERT_TRUE(start_new_game(window));
  for (int x = 1; x <= 3; ++x) ASSERT_TRUE(step(window, "Right", {x - 1, 0, 0}, {x, 0, 0})) << "right to " << x;
  plat_sleep_ms(300);  // the last step's ticks are over
  xdotool("keydown F2 sleep 0.1 keyup F2");
  ASSERT_TRUE(within(3000, [&] { return file_present(dir.file("demo.sav")); })) << "nothing saved beside the package";
  close_cleanly();

  start();
  ASSERT_FALSE(HasFatalFailure());
  xdotool("mousemove --window " + window + " 20 20");
  xdotool("keydown Return sleep 0.1 keyup Return");  // slot 32 is not the title's to offer: a new game
  ASSERT_TRUE(pixel_becomes(window, 2, 2, MAP_GRASS)) << "no new game after Enter";
  ASSERT_TRUE(hero_reaches(window, {0, 0, 0}, 5000)) << "the new game does not start on the start tile";
  plat_sleep_ms(1000);  // keys pressed while the new game fades in are the fade's: let it end
  xdotool("keydown F3 sleep 0.1 keyup F3");
  EXPECT_TRUE(hero_reaches(window, {3, 0, 0}, 5000)) << "the saved game did not load";
  close_cleanly();
}

// The main menu's party screens in the window: Items, Spells, Status, Equip,
// Order and Map each open over the menu, seen by an edge of one of their
// boxes, and Esc brings the menu back.
TEST_F(E2eDemo, E2eDemoPartyScreensOpenOverTheMenuAndClose) {
  int ui[UI_COLOR_COUNT];
  DefaultUIColors(ui);
  RGBcolor palette[256];
  load_default_master_palette(palette);
  auto shown = [&](int entry) {
    const RGBcolor c = palette[ui[entry]];
    return long{c.r} << 16 | long{c.g} << 8 | c.b;
  };
  const long menu_edge = shown(UI_BOX_EDGE0), style_2_edge = shown(UI_BOX_EDGE0 + 2 * 1),
             style_4_edge = shown(UI_BOX_EDGE0 + 2 * 3);
  xdotool("mousemove --window " + window + " 20 20");
  xdotool("keydown Return sleep 0.1 keyup Return");
  ASSERT_TRUE(pixel_becomes(window, 2, 2, MAP_GRASS)) << "no new game after Enter";
  plat_sleep_ms(1000);  // keys pressed while the new game fades in are the fade's: let it end
  xdotool("key --window " + window + " Escape");
  ASSERT_TRUE(pixel_becomes(window, 192, 200, menu_edge)) << "the main menu did not open";
  struct Screen {
    const char* name;
    int downs;  // from the row before
    int x, y;   // a page pixel on a box's left or top edge
    long edge;
  } screens[] = {
      {"items", 0, 8, 60, menu_edge},         // the grid's box
      {"spells", 1, 106, 36, style_2_edge},   // the hero's name box
      {"status", 1, 14, 36, style_4_edge},    // the head box
      {"equipment", 1, 14, 18, style_4_edge}, // the hero's name box
      {"order", 1, 95, 66, menu_edge},        // the party's box, just left of the menu's
      {"map", 1, 160, 2, menu_edge},          // the picture's frame, along the top
  };
  for (const Screen& s : screens) {
    SCOPED_TRACE(s.name);
    const long under = window_pixel(window, ZOOM * s.x, ZOOM * s.y);
    ASSERT_NE(under, s.edge);
    for (int i = 0; i < s.downs; ++i) {
      xdotool("key --window " + window + " Down");
      plat_sleep_ms(150);
    }
    xdotool("key --window " + window + " Return");
    EXPECT_TRUE(pixel_becomes(window, ZOOM * s.x, ZOOM * s.y, s.edge)) << "the screen did not open";
    xdotool("key --window " + window + " Escape");
    EXPECT_TRUE(pixel_becomes(window, ZOOM * s.x, ZOOM * s.y, under)) << "the screen did not close";
    EXPECT_EQ(window_pixel(window, 192, 200), menu_edge) << "the menu is not back";
  }
  close_cleanly();
}

// The market in the window: with the magician's 100 gold the party walks to
// the shopkeeper, whose box opens the shop; Buy, and the potion bought turns
// "100 Money" into "90 Money", narrowing the money box by a character.
TEST_F(E2eDemo, E2eDemoBuysAPotionAtTheMarket) {
  int ui[UI_COLOR_COUNT];
  DefaultUIColors(ui);
  RGBcolor palette[256];
  load_default_master_palette(palette);
  const RGBcolor c = palette[ui[UI_BOX_EDGE0 + 2 * 3]];
  const long money_box_edge = long{c.r} << 16 | long{c.g} << 8 | c.b;  // the box's style 4
  ASSERT_TRUE(start_new_game(window));
  ASSERT_TRUE(walk_to_magician(window));
  plat_sleep_ms(300);
  xdotool("keydown Up sleep 0.1 keyup Up");  // face the magician
  plat_sleep_ms(300);
  for (int k = 0; k < 3; ++k) {  // his box shown, closed (the fade), and the key that ends the fade
    xdotool("keydown space sleep 0.05 keyup space");
    plat_sleep_ms(1200);
  }
  ASSERT_TRUE(pixel_becomes(window, 2, 2, MAP_GRASS)) << "the map did not fade back in";
  plat_sleep_ms(2500);  // the gift menu opens
  xdotool("key --window " + window + " Escape");
  plat_sleep_ms(500);
  for (int x = 2; x <= 5; ++x) ASSERT_TRUE(step(window, "Right", {x - 1, 3, 0}, {x, 3, 0})) << "right to " << x;
  plat_sleep_ms(300);
  xdotool("keydown Right sleep 0.1 keyup Right");  // the shopkeeper stands in the way: the hero only turns
  plat_sleep_ms(300);
  xdotool("keydown space sleep 0.05 keyup space");
  plat_sleep_ms(1000);  // all the box's lines shown
  xdotool("keydown space sleep 0.05 keyup space");
  plat_sleep_ms(500);  // the market's menu: Buy
  const int wide_x = ZOOM * 200, narrow_x = ZOOM * 204, y = ZOOM * 19;  // the money box's left edge (centred on 240)
  xdotool("keydown space sleep 0.05 keyup space");
  ASSERT_TRUE(pixel_becomes(window, wide_x, y, money_box_edge)) << "no buy screen with 100 Money";
  xdotool("keydown space sleep 0.05 keyup space");  // the potion, first in the list
  EXPECT_TRUE(pixel_becomes(window, narrow_x, y, money_box_edge)) << "the potion was not bought";
  EXPECT_NE(window_pixel(window, wide_x, y), money_box_edge);
  close_cleanly();
}

// The Slime's keeper in the window: right along the top row and down to the
// tile left of him, his box and its closing start the battle on its own
// backdrop (its top-left pixel the battle's sky); the space key, the only one pressed,
// strikes and closes the victory's messages (the Slime has no blows and
// nothing else ends the battle), and the map comes back with the hero where it talked.
TEST_F(E2eDemo, E2eDemoTheSlimesBattleIsWonAndTheMapComesBack) {
  ASSERT_TRUE(start_new_game(window));
  for (int x = 1; x <= 5; ++x) ASSERT_TRUE(step(window, "Right", {x - 1, 0, 0}, {x, 0, 0})) << "right to " << x;
  for (int y = 1; y <= 2; ++y) ASSERT_TRUE(step(window, "Down", {5, y - 1, 0}, {5, y, 0})) << "down to " << y;
  plat_sleep_ms(300);  // the last step's ticks are over
  xdotool("keydown Right sleep 0.1 keyup Right");  // the keeper stands in the way: the hero only turns
  plat_sleep_ms(300);
  xdotool("keydown space sleep 0.05 keyup space");
  plat_sleep_ms(1000);  // all the box's lines shown
  xdotool("keydown space sleep 0.05 keyup space");
  ASSERT_TRUE(pixel_becomes(window, 2, 2, BATTLE_SKY)) << "no battle after the box";
  // Space only while the battle is seen: a press on the map would talk to the keeper again.
  bool back = within(60000, [&] {
    const long shown = window_pixel(window, 2, 2);
    if (shown == BATTLE_SKY) xdotool("keydown space sleep 0.05 keyup space");
    return shown == MAP_GRASS;
  });
  ASSERT_TRUE(back) << "the battle did not end";
  EXPECT_TRUE(hero_reaches(window, {5, 2, 0}, 3000)) << "the hero is not where it talked";
  close_cleanly();
}

// A package of format version 0, made by the test support, in the real window:
// it is upgraded as it opens and its map is shown, the old tile 158 animated
// (158 and 159 by turns); the lumped file is left as it was.
TEST(E2eOldPackage, E2eAVersionZeroPackagePlaysInTheWindow) {
  REQUIRE_OWN_VIRTUAL_DISPLAY();
  TempDir dir;
  std::string path = dir.file("old.rpg");
  old_package_builder("old").write_rpg(path);
  const std::vector<uint8_t> before = read_file(path);
  plat_makedir(dir.file("tmp"));
  std::vector<std::string> env = window_program_env(plat_getenv("DISPLAY"), dir.file("tmp"), dir.path());
  pid_t pid = spawn_program(GAME_BINARY, {path}, env, dir.file("out.txt"));
  ASSERT_GT(pid, 0);
  std::string window = find_window(path);
  if (window.empty()) {
    wait_exit(pid, 0);
    FAIL() << "no window titled after the package";
  }
  // The package's colours are 6-bit greys, 10 x the colour index.
  auto grey = [](int colour) {
    long v = convert_palette_6bit(10 * colour);
    return v << 16 | v << 8 | v;
  };
  using namespace old_package;
  EXPECT_TRUE(pixel_becomes(window, ZOOM * 30, ZOOM * 30, grey(tile_colour(map_tile(1, 1))))) << "the map is not shown";
  const int x = ZOOM * (20 * TILE_158_COLUMN + 10), y = ZOOM * 30;
  EXPECT_TRUE(pixel_becomes(window, x, y, grey(tile_colour(158))));
  EXPECT_TRUE(pixel_becomes(window, x, y, grey(tile_colour(159)))) << "the old tile 158 is not animated";
  xdotool("mousemove --window " + window + " 20 20");  // the keys go to the window under the pointer
  xdotool("keydown alt keydown F4 sleep 0.2 keyup F4 keyup alt");
  EXPECT_EQ(wait_exit(pid, 10000), 0);
  EXPECT_EQ(read_file(path), before);
}

}  // namespace

// The NPC that turns on the spot, above the bottom row the door walk takes,
// runs the demo's slice screen when used: a box of style 0 in the middle of
// the window, and the program still ends cleanly while it is shown.
TEST_F(E2eDemo, E2eDemoSliceScreenShowsInTheWindow) {
  const long box_background = default_ui_rgb(UI_BOX_BACKGROUND0);
  ASSERT_TRUE(start_new_game(window));
  for (int x = 1; x <= 5; ++x) ASSERT_TRUE(step(window, "Right", {x - 1, 0, 0}, {x, 0, 0})) << "right to " << x;
  for (int y = 1; y <= 3; ++y) ASSERT_TRUE(step(window, "Down", {5, y - 1, 0}, {5, y, 0})) << "down to " << y;
  for (int x = 4; x >= 0; --x) ASSERT_TRUE(step(window, "Left", {x + 1, 3, 0}, {x, 3, 0})) << "left to " << x;
  xdotool("keydown Down");
  const bool at_wall = hero_reaches(window, {0, 10, 40}, 6000);
  xdotool("keyup Down");
  ASSERT_TRUE(at_wall);
  plat_sleep_ms(400);
  for (int x = 1; x <= 5; ++x) ASSERT_TRUE(step(window, "Right", {x - 1, 10, 40}, {x, 10, 40})) << "right to " << x;
  plat_sleep_ms(300);
  xdotool("keydown Up sleep 0.1 keyup Up");  // the NPC stands in the way: the hero only turns
  plat_sleep_ms(300);
  const int box_x = ZOOM * 110, box_y = ZOOM * 80;  // inside the box, beside the walkabout
  const long under_box = window_pixel(window, box_x, box_y);
  ASSERT_NE(under_box, box_background);
  xdotool("keydown space sleep 0.05 keyup space");
  ASSERT_TRUE(pixel_becomes(window, box_x, box_y, box_background)) << "no slice screen after using the NPC";
  close_cleanly();
}

// The guide beside the Slime's keeper runs the demo's tour in the window
// (tests/game/demo_tour_test.cpp follows it step by step in process): its
// box; the Slime's battle, struck until the map is back, and the box of the
// result; the hut under the items screen, then the market; the box of the
// save; the field's east, where the camera pans four tiles west (the hut's
// door seen there) and back; the last box, with the second guide at the end of
// its walk; and slot 2 loaded: the hero in the hut where the game was saved.
TEST_F(E2eDemo, E2eDemoGuidesTourRunsToItsEnd) {
  constexpr long GUIDE_ROBE = 0x7896DC;  // at 12, 15 of the guide's picture, facing right
  const long box_edge = default_ui_rgb(UI_BOX_EDGE0);
  auto box_shown = [&] { return window_pixel(window, ZOOM * 4, ZOOM * 10) == box_edge; };  // a text box's left edge
  auto use = [&] { xdotool("keydown space sleep 0.05 keyup space"); };
  auto top_left_is = [&](long colour) { return [this, colour] { return window_pixel(window, 2, 2) == colour; }; };
  ASSERT_TRUE(start_new_game(window));
  for (int x = 1; x <= 5; ++x) ASSERT_TRUE(step(window, "Right", {x - 1, 0, 0}, {x, 0, 0})) << "right to " << x;
  for (int y = 1; y <= 2; ++y) ASSERT_TRUE(step(window, "Down", {5, y - 1, 0}, {5, y, 0})) << "down to " << y;
  plat_sleep_ms(300);
  xdotool("keydown Left sleep 0.1 keyup Left");  // the guide stands in the way: the hero only turns
  plat_sleep_ms(300);
  use();
  ASSERT_TRUE(within(3000, box_shown)) << "no guide's box";
  plat_sleep_ms(1000);  // all its lines shown
  use();
  // The battle's backdrop, its sky at the top. The strikes stop as it goes,
  // before the map and the box of the result are back.
  ASSERT_TRUE(within(5000, top_left_is(BATTLE_SKY))) << "no battle after the box";
  bool over = false;
  for (int strikes = 0; strikes < 200 && !over; ++strikes) {
    use();
    over = within(300, [&] { return !top_left_is(BATTLE_SKY)(); });
  }
  ASSERT_TRUE(over) << "the battle did not end";
  ASSERT_TRUE(within(5000, box_shown)) << "no box of the battle's result";
  plat_sleep_ms(1000);
  use();
  ASSERT_TRUE(within(5000, [&] { return top_left_is(HUT_WALL)() && window_pixel(window, ZOOM * 8, ZOOM * 60) == box_edge; }))
      << "no items screen in the hut";
  xdotool("key --window " + window + " Escape");
  ASSERT_TRUE(pixel_becomes(window, ZOOM * 132, ZOOM * 90, box_edge)) << "no market after the items screen";  // its name's box
  xdotool("key --window " + window + " Escape");
  ASSERT_TRUE(within(5000, box_shown)) << "no box after the save";
  EXPECT_TRUE(file_present(dir.file("demo.sav"))) << "nothing saved beside the package";
  plat_sleep_ms(1000);
  use();
  // The hero on the field's tile 14, 5, the camera at 80, 10 (the map's right edge).
  ASSERT_TRUE(hero_reaches(window, {14 - 4, 5, 10}, 5000)) << "not on the field's east";
  EXPECT_TRUE(pixel_becomes(window, ZOOM * 150, ZOOM * 135, MAP_HUT_DOOR)) << "the camera did not pan west";
  EXPECT_TRUE(pixel_becomes(window, ZOOM * 70, ZOOM * 135, MAP_HUT_DOOR)) << "the camera did not come back";
  ASSERT_TRUE(within(5000, box_shown)) << "no last box";
  EXPECT_EQ(window_pixel(window, ZOOM * (18 * 20 - 80 + 12), ZOOM * (5 * 20 - 10 + 15)), GUIDE_ROBE)
      << "the second guide is not at the end of its walk";
  plat_sleep_ms(1000);
  use();
  EXPECT_TRUE(pixel_becomes(window, 2, 2, HUT_WALL)) << "slot 2 was not loaded";
  EXPECT_TRUE(hero_reaches(window, {7, 7, 0}, 5000)) << "the hero is not where the game was saved";
  close_cleanly();
}
