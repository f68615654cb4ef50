// The battle drawn on a page: the heroes' lines, the combatants in depth order,
// the damage numbers, the caption, the hero menus and the target pointers.
#include "battle/battle_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/bitset.h"
#include "data/bsave.h"
#include "data/general_data.h"
#include "data/uicolors.h"
#include "game/world/inventory.h"
#include "gfx/draw.h"
#include "gfx/fonts.h"
#include "gfx/frame.h"
#include "gfx/pages.h"
#include "tests/battle/fighters.h"
#include "tests/support/gfx/page_text.h"
#include "tests/support/gfx/test_backend.h"
#include "tests/support/test_support.h"

namespace {

constexpr int PAGE = 0;

class BattleDisplay : public ::testing::Test {
 protected:
  GameStateGuard game_state;  // first made, last ended
  TestGraphics graphics;
  BattleRun& r = battle_run;
  BattleState& state = r.state;
  Fighters f;
  BattleScreen screen;
  HeroMenus menus;

  void SetUp() override {
    DefaultUIColors(uicolors);
    // These become 209 to 212, so a probed pixel of such a colour can only come from a bar.
    for (int k = 9; k <= 12; ++k) uicolors[k] = 200 + k;  // the bars' colours, unlike any box's
    int font[1024];
    getdefaultfont(font);
    fonts_from_bitmap(font);
    page_clear(PAGE, 0);
    reset_battle_state(state);
    f.hero(0, 30);
    // The display draws from r.c, so the hero built by the fixture has to be copied there.
    std::copy(f.c, f.c + COMBATANT_SLOTS, r.c);
    Combatant& h = r.c[0];
    h.name = "Ann";
    h.stat_max[STAT_HP] = 40;
    // Stats 12 to 15 are statuses, and a status shows its marker once it falls below its maximum.
    // Full values keep the lines free of markers.
    for (int s = 12; s < 16; ++s) h.stat_cur[s] = h.stat_max[s] = 100;
  }
  void TearDown() override {
    font_unload(normal_font);  // no reset puts the fonts and colours back
    font_unload(edge_font);
    std::fill_n(uicolors, UI_COLOR_COUNT, 0);
  }
  void draw() { draw_battle_display(r, screen, menus, PAGE); }
  // Takes an index into uicolors, not a colour. Text in the right place but in another colour does
  // not count as shown.
  bool shows(const std::string& text, int x, int y, int ui, bool edged = true) {
    return page_shows_text(PAGE, {text, x, y, uicolors[ui], edged});
  }
  static int pixel(int x, int y) { return readpixel(x, y, PAGE); }
};

TEST_F(BattleDisplay, HeroLinesShowNameHpMetersAndStatus) {
  r.ready_meter[0] = 500;  // 65 pixels
  screen.hp_bar[0] = 60;
  draw();
  // The name ends at x 128: three letters of 8 pixels each start 24 to the left of it.
  EXPECT_TRUE(shows("Ann", 128 - 24, 5, UI_CAPTION));
  EXPECT_TRUE(shows("30/40", 136, 5, UI_CAPTION));
  // The bar starts at x 2, so the last of its 65 pixels is at 2 + 64.
  EXPECT_EQ(pixel(2 + 64, 8), uicolors[9]) << "the ready bar";
  EXPECT_NE(pixel(2 + 66, 8), uicolors[9]);
  EXPECT_EQ(screen.hp_bar[0], 61) << "a pixel a tick toward 87 x 30 / 40 = 65";

  // Over its maximum the HP bar is held at 87 and flashes; a dead hero has no ready bar.
  page_clear(PAGE, 0);
  r.c[0].stat_cur[STAT_HP] = 0;
  r.c[0].stat_max[STAT_HP] = 40;
  // Starts beyond the bar's full 87 pixels, so one draw must bring it straight back to 87 instead
  // of moving it by a pixel.
  screen.hp_bar[0] = 120;
  r.tick_parity = 1;
  draw();
  EXPECT_EQ(screen.hp_bar[0], 87);
  // The bar starts at x 137, which puts its last pixel at 137 + 86. On this tick parity it has the
  // flash colour.
  EXPECT_EQ(pixel(137 + 86, 8), uicolors[12]);
  EXPECT_NE(pixel(2 + 10, 8), uicolors[9]);
  EXPECT_TRUE(shows("Ann", 104, 5, UI_CAPTION));
  EXPECT_TRUE(shows("0/40", 136, 5, UI_CAPTION));
}

TEST_F(BattleDisplay, StatusMarkersStepLeftAndStayWithinTheFont) {
  Combatant& h = r.c[0];
  h.stat_cur[12] = 50;  // poisoned
  h.stat_cur[15] = 50;  // muted
  gen[GEN_STATUS_MARK_1] = 'P';
  gen[GEN_STATUS_MARK_3] = 'M';
  draw();
  EXPECT_TRUE(shows("P", 217, 5, UI_CAPTION));
  // Each marker is one 8-pixel character to the left of the one before, 217 and then 209, with no
  // gap for a status that is not active.
  EXPECT_TRUE(shows("M", 209, 5, UI_CAPTION)) << "not stunned: the next marker takes its place";

  // Marks from package data past the 256 characters draw nothing, not some other glyph.
  page_clear(PAGE, 0);
  // Cut down to a byte this would be a P again, so a draw that merely masked the value would show
  // up here.
  gen[GEN_STATUS_MARK_1] = 256 + 'P';
  gen[GEN_STATUS_MARK_3] = 300;
  draw();
  // Two blanks from x 209 cover both marker cells, 209 and 217.
  EXPECT_TRUE(page_shows_text(PAGE, {"  ", 209, 5, uicolors[UI_CAPTION], true}));
}

TEST_F(BattleDisplay, DamageTextsRiseAndCountDown) {
  // The text climbs by rise / duration for each tick that has passed. With 10 ticks left of 20,
  // that is 10 / 20 x 10 = 5, so y goes from 50 to 45.
  struct Case { int ticks_gen, rise_gen, ticks, want_y; } cases[] = {
      {20, 10, 20, 50},  // just started
      {20, 10, 10, 45},  // half way up
      {20, 10, 15, 48},  // 10 / 20 x 5 = 2.5: halves to even
      {0, 10, 7, 50},    // no duration: no rise, no division
  };
  for (const Case& k : cases) {
    page_clear(PAGE, 0);
    gen[GEN_DAMAGE_DISPLAY_TICKS] = k.ticks_gen;
    gen[GEN_DAMAGE_DISPLAY_RISE] = k.rise_gen;
    r.c[5].damage_text = {"12", uicolors[4], 100, 50, k.ticks};
    draw_combatants(r.c, PAGE);
    // The text is centred on x 100: two characters take 16 pixels, so it starts at 92.
    EXPECT_TRUE(page_shows_text(PAGE, {"12", 92, k.want_y, uicolors[4], true})) << k.ticks_gen << " " << k.ticks;
    EXPECT_EQ(r.c[5].damage_text.ticks, k.ticks - 1);
  }
  // The draw that uses up the last tick also puts the colour back to the ordinary text colour.
  r.c[5].damage_text.ticks = 1;
  draw_combatants(r.c, PAGE);
  EXPECT_EQ(r.c[5].damage_text.colour, uicolors[UI_TEXT]);
  // Without this the number drawn just before would still be on the page and hide whether the next
  // draw adds one.
  page_clear(PAGE, 0);
  draw_combatants(r.c, PAGE);
  EXPECT_TRUE(page_shows_text(PAGE, {"  ", 92, 50, uicolors[4], true})) << "gone at 0";
}

TEST_F(BattleDisplay, CombatantsAtOneDepthAreDrawnInSlotOrder) {
  Frame* red = frame_create(4, 4);
  Frame* blue = frame_create(4, 4);
  frame_fill(red, 40);
  frame_fill(blue, 50);
  for (Combatant& c : f.c) c.present = 0;
  // Slot 7 stands lower (drawn later) than slot 2; slots 2 and 5 share a bottom edge.
  struct Put { int slot, x, y; Frame* sprite; } puts[] = {{5, 10, 10, blue}, {2, 12, 10, red}, {7, 11, 11, blue}};
  // Slot 5 is filled before slot 2, so the order of filling cannot pass for the slot order.
  for (const Put& p : puts) {
    Combatant& c = r.c[p.slot];
    c = Combatant{};
    c.present = 1;
    c.x = p.x;
    c.y = p.y;
    c.w = c.h = 4;
    c.sprite = p.sprite;
    c.frame_count = 1;
  }
  draw_combatants(r.c, PAGE);
  // Slot 2 covers x 12 to 15 and slot 5 covers 10 to 13, so they overlap at 12. At x 15 only slot
  // 2 has a pixel.
  EXPECT_EQ(pixel(12, 10), 50) << "slot 5 over slot 2";
  EXPECT_EQ(pixel(15, 10), 40);
  EXPECT_EQ(pixel(11, 14), 50) << "slot 7 lowest, last";
  // The test holds the frames, not the combatants (the battle's reset gives back theirs).
  for (const Put& p : puts) r.c[p.slot].sprite = nullptr;
  // The frames may be released only now that no combatant points at them.
  frame_release(red);
  frame_release(blue);
}

TEST_F(BattleDisplay, CaptionShowsAfterItsDelayUntilItsTicksRunOut) {
  state.caption = "Fire";
  state.caption_ticks = 5;
  state.caption_delay = 2;
  int drawn = 0;
  // The delay uses up the same ticks as the caption: of 5 ticks the first 2 show nothing, which
  // leaves 3 draws with the text. The remaining passes show that it stays away.
  for (int t = 0; t < 8; ++t) {
    page_clear(PAGE, 0);
    draw();
    drawn += shows("Fire", 144, 181, UI_TEXT);
  }
  EXPECT_EQ(drawn, 3);
}

TEST_F(BattleDisplay, MenusAndPointers) {
  Combatant& h = r.c[0];
  // Captions are padded to 10 characters, the width that battle setup gives them.
  h.menu[0].caption = "Fight     ";
  h.menu[1].caption = "Item      ";
  h.menu_last = 1;
  state.menu_hero = 0;
  state.menu_cursor = 1;
  // Row 0 is disabled while the cursor is on row 1, so each of the two colours can be seen on its
  // own row.
  setbit(menus.disabled, 0, 0, 1);
  draw();
  EXPECT_TRUE(shows("Fight", 228, 9, UI_DISABLED, false));
  EXPECT_TRUE(shows("Item", 228, 17, UI_SELECTED, false));
  EXPECT_TRUE(shows("\x18", 252, 77, UI_SELECTED)) << "the hero pointer over x + w / 2";
  EXPECT_TRUE(shows("Ann", 104, 5, UI_SELECTED)) << "the menu hero's line";

  page_clear(PAGE, 0);
  // Mode 1 shows the spell list and mode 2 the items; mode 0 is the hero's command menu.
  state.menu_mode = 1;
  state.spell_cursor = 4;
  screen.cancel_caption = "(CANCEL)";
  menus.spell_names[4] = "Fire      ";
  menus.spell_names[0] = "Nova      ";
  menus.spell_descriptions[4] = "Burns";
  menus.spell_costs[4] = " 3 MP 20/30";
  setbit(menus.spell_usable, 0, 4, 1);
  draw();
  // Spells stand three to a row, 104 pixels apart. Spell 4 is therefore in the second row and
  // second column, at 16 + 104 and 8 + 8.
  EXPECT_TRUE(shows("Fire", 120, 16, UI_SELECTED, false));
  EXPECT_TRUE(shows("Nova", 16, 8, UI_DISABLED, false));
  EXPECT_TRUE(shows("(CANCEL)", 9, 90, UI_CAPTION, false));
  EXPECT_TRUE(shows("Burns", 9, 77, 15, false));
  // The cost is right-aligned to x 308: its 11 characters take 88 pixels.
  EXPECT_TRUE(shows(" 3 MP 20/30", 308 - 88, 90, 15, false));

  page_clear(PAGE, 0);
  gen[85] = 6;  // slots 0-8
  state.menu_mode = 2;
  state.item_cursor = 4;
  state.item_info = "Heals";
  inventory[4].text = "Herb     2";
  setbit(r.usable_items, 0, 4, 1);
  draw();
  // Items also stand three to a row, 96 pixels apart, so slot 4 is the middle one of the second
  // row.
  EXPECT_TRUE(shows("Herb", 20 + 96, 16, UI_SELECTED, false));
  EXPECT_TRUE(shows("Heals", 12, 40, 15, false)) << "under a box of 3 rows";

  page_clear(PAGE, 0);
  state.menu_mode = 0;
  state.targeting = 2;
  state.target_cursor = 5;
  r.c[5] = f.enemy(5, 60, 100);
  r.c[5].name = "Slime";
  r.c[5].cursor_x = 17;
  draw();
  // The pointer is centred on x + cursor_x = 60 + 17 = 77, so its 8-pixel character starts at 73.
  // The 40-pixel name is centred on the same point and starts at 57.
  EXPECT_TRUE(shows("\x18", 73, 94, UI_SELECTED));
  EXPECT_TRUE(shows("Slime", 57, 84, UI_SELECTED));
  EXPECT_FALSE(shows("\x18", 252, 77, UI_SELECTED)) << "no hero pointer while targeting";
}

TEST_F(BattleDisplay, NothingWhileTheVictoryIsShown) {
  // The hero is still in play here, so the display would have a line to draw if the victory did
  // not suppress it.
  r.victory.state = 1;
  draw();
  for (int y = 0; y < 200; y += 5)
    for (int x = 0; x < 320; x += 3) ASSERT_EQ(pixel(x, y), 0) << x << " " << y;
}

}  // namespace
