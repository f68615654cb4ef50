// The hero's battle menus, one tick at a time: the commands, a spell list and
// the item list, and the choice that hands over to the target choice.
#include "battle/hero_menus.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/attacks.h"
#include "data/binsize.h"
#include "data/bitset.h"
#include "data/general_data.h"
#include "data/heroes.h"
#include "data/items.h"
#include "data/packed_strings.h"
#include "game/world/inventory.h"
#include "gfx/controls.h"
#include "gfx/input.h"
#include "tests/battle/fighters.h"
#include "tests/support/data/party_fixture.h"
#include "tests/support/data/scripted_draws.h"
#include "tests/support/gfx/test_backend.h"

namespace {

// Attacks: 0 "Hit" (delay 0), 1 "Fire" 5 MP, delay 3, caption "Burns", 2 "Bolt"
// 50 MP with word-65 bit 6, 3 "Nova" 50 MP without it.
// Items: 0 "Herb" (attack 1, used up), 1 "Orb" (attack 1, kept), 2 "Rock" (no battle use).
class HeroMenusTest : public PartyTest {
 protected:
  // A reference to the global battle, which outlives each test, so SetUp has to put the fighters,
  // the menu and the state back every time.
  BattleRun& r = battle_run;
  BattleState& state = r.state;
  HeroMenus menus;
  HeroDef defs[ACTIVE_SLOTS];

  void SetUp() override {
    PartyTest::SetUp();
    setbinsize(0, curbinsize(0));
    attack(0, "Hit", 0, 0, "", false);
    attack(1, "Fire", 5, 3, "Burns", false);
    attack(2, "Bolt", 50, 1, "", true);
    attack(3, "Nova", 50, 1, "", false);
    gen[GEN_LAST_ATTACK] = 3;
    ItemWords herb = item_words(), orb = item_words(), rock = item_words();
    // The word holds the attack number + 1, so 2 is Fire. The Rock keeps its 0, which means no
    // attack.
    herb[ITEM_BATTLE_ATTACK] = orb[ITEM_BATTLE_ATTACK] = 2;
    // This use rule is what makes the Herb get used up. The Orb, without it, is kept.
    herb[ITEM_USE_RULE] = 1;
    write_char_string("Heals a little", herb, ITEM_INFO_LENGTH, ITEM_INFO_CHARS, 0);
    write_char_string("Glows", orb, ITEM_INFO_LENGTH, ITEM_INFO_CHARS, 0);
    write_items({herb, orb, rock});
    Fighters f;
    f.hero(0);
    f.hero(1);
    f.enemy(5, 60, 100);
    // The fighters are placed in a local set first and then copied over all slots of the battle,
    // which also clears what an earlier test left there.
    std::copy(f.c, f.c + COMBATANT_SLOTS, r.c);
    Combatant& h = r.c[1];
    // With 20 MP the hero can pay for Fire at 5 but not for Bolt or Nova at 50.
    h.stat_cur[STAT_MP] = 20;
    h.stat_max[STAT_MP] = 30;
    h.stat_cur[15] = h.stat_max[15] = 1000;  // not muted
    entry(0, 2, -1);   // Fire
    entry(1, 3, -1);   // Bolt
    entry(2, 4, -1);   // Nova
    entry(3, 0, 0);    // spell list 0
    entry(4, 0, 1);    // spell list 1
    entry(5, 0, -10);  // Item
    // The index of the last command, at which the cursor wraps.
    h.menu_last = 5;
    reset_battle_state(state);
    state.menu_hero = 1;
    state.level_mp_caption = "Lv";
  }
  // Builds an attack record word by word and saves it: word 8 is the MP cost, 16 the delay, 24 the
  // start of the name and 37 that of the caption. Bit 6 of word 65 disables the command while the
  // hero cannot pay.
  void attack(int n, const std::string& name, int mp, int delay, const std::string& caption, bool disable) {
    std::vector<int> w(attack_array_size(), 0);
    write_char_string(name, w, 24, ATTACK_NAME_CHARS, 1);
    w[8] = mp;
    w[16] = delay;
    int len = ATTACK_CAPTION_CHARS;
    write_packed_string(caption, w, 37, len);
    if (disable) w[65] = 1 << 6;
    saveattackdata(w, n);
  }
  // The code is the attack number + 1, with 0 for no attack. In that case the list decides: 0 and
  // up is a spell list and -10 the items.
  void entry(int k, int attack_plus_1, int list) {
    BattleMenuEntry& e = r.c[1].menu[k];
    e.code = attack_plus_1;
    e.attack = attack_plus_1 - 1;
    e.list = list;
  }
  // Clears every control before setting one, so a tick sees a single key. A control of -1 leaves
  // them all released.
  static void press(int control) {
    for (int& k : control_state) k = 0;
    if (control >= 0) control_state[control] = 2;
  }
};

// Each row is one tick from a fresh state with one key. A chosen attack is queued as its number +
// 1 together with its delay, so Fire gives 2 and 3, and the target choice then starts.
TEST_F(HeroMenusTest, CommandMenuMovesCancelsAndChooses) {
  struct Case {
    int cursor, control;
    int want_cursor, want_hero, want_queued, want_delay, want_targeting, want_mode;
  } cases[] = {
      {0, CTL_UP, 5, 1, 0, 0, 0, 0},    // wraps to the last command
      {5, CTL_DOWN, 0, 1, 0, 0, 0, 0},  // and back to the first
      {2, CTL_CANCEL, 2, -1, 0, 0, 0, 0},
      {0, CTL_USE, 0, 1, 2, 3, 1, 0},   // Fire
      {1, CTL_USE, 1, 1, 0, 0, 0, 0},   // Bolt: disabled while the MP is short
      {2, CTL_USE, 2, 1, 4, 1, 1, 0},   // Nova: no bit 6, chosen though short of MP
      {5, CTL_USE, 5, 1, 0, 0, 0, 2},   // the item list opens
  };
  for (const Case& k : cases) {
    reset_battle_state(state);
    state.menu_hero = 1;
    // The fighters are not part of the state, so the reset above does not clear a choice queued by
    // the row before.
    r.c[1].queued_attack = r.c[1].queued_delay = 0;
    state.targeting = 0;
    state.menu_cursor = k.cursor;
    state.hero_cycle = 0;
    press(k.control);
    hero_command_menu(r, menus, defs);
    EXPECT_EQ(state.menu_cursor, k.want_cursor) << k.cursor << " " << k.control;
    EXPECT_EQ(state.menu_hero, k.want_hero) << k.cursor << " " << k.control;
    EXPECT_EQ(r.c[1].queued_attack, k.want_queued) << k.cursor << " " << k.control;
    EXPECT_EQ(r.c[1].queued_delay, k.want_delay) << k.cursor << " " << k.control;
    EXPECT_EQ(state.targeting, k.want_targeting) << k.cursor << " " << k.control;
    EXPECT_EQ(state.menu_mode, k.want_mode) << k.cursor << " " << k.control;
    // Checked for every row, because the marks are worked out on each tick and not only when Bolt
    // is under the cursor.
    EXPECT_EQ(readbit(menus.disabled, 0, 4 + 1), 1) << "Bolt is marked for the display";
    EXPECT_EQ(readbit(menus.disabled, 0, 4 + 2), 0);
    if (k.control == CTL_CANCEL) {
      // Cancelling gives up this hero's menu and moves the cycle on by one.
      EXPECT_EQ(state.hero_cycle, 1);
    }
    if (k.want_targeting) {
      // Without this the same press could also confirm a target in the tick that opened the
      // choice.
      EXPECT_EQ(control_state[CTL_USE], 0) << "the rest of the tick sees no keys";
    }
  }
}

// A list entry is an attack number + 1, with 0 for empty. List 0 costs MP, and list 1 is given
// kind 1, which pays from the MP of a level instead.
TEST_F(HeroMenusTest, SpellListsAreBuiltByTheirType) {
  spell_lists[1][0][0] = 2;  // Fire
  spell_lists[1][0][4] = 4;  // Nova
  // A level has three entries, so entry 3 is the first of level 2, whose MP are in level_mp at
  // index 1.
  spell_lists[1][1][3] = 2;  // Fire at level 2
  level_mp[1][1] = 2;
  // Focus takes 40% off the cost: 5 x 0.6 = 3. Nova would still cost 30, more than the 20 MP left.
  r.c[1].stat_cur[10] = 40;  // Focus: 5 MP costs 3
  defs[1].ListKinds[1] = 1;

  state.menu_cursor = 3;
  press(CTL_USE);
  hero_command_menu(r, menus, defs);
  EXPECT_EQ(state.menu_mode, 1);
  EXPECT_EQ(state.spell_list, 0);
  EXPECT_EQ(menus.spell_names[0], "Fire      ");
  EXPECT_EQ(menus.spell_names[1], "          ") << "empty entries are padded too";
  EXPECT_EQ(menus.spell_descriptions[0], "Burns");
  EXPECT_EQ(menus.spell_costs[0], " 3 MP 20/30");
  // An empty entry is -1 because 0 is a real attack.
  EXPECT_EQ(menus.spell_attacks[1], -1);
  EXPECT_EQ(readbit(menus.spell_usable, 0, 0), 1);
  EXPECT_EQ(readbit(menus.spell_usable, 0, 4), 0) << "Nova costs 50";

  // The use key is still down from the first list, so this call needs no new press to open the
  // second.
  state.menu_mode = 0;
  state.menu_cursor = 4;
  hero_command_menu(r, menus, defs);
  // The caption, the level and the MP left at that level. The hero's ordinary MP play no part
  // here.
  EXPECT_EQ(menus.spell_costs[3], "Lv 2:  2");
  EXPECT_EQ(menus.spell_costs[0], "");
  EXPECT_EQ(readbit(menus.spell_usable, 0, 3), 1);

  state.menu_mode = 0;
  // The cursor is placed on Fire at level 2, and the menu is called in mode 1 as if the list had
  // just been opened.
  state.spell_cursor = 3;
  press(CTL_USE);
  state.menu_mode = 1;
  hero_spell_menu(r, menus, defs);
  EXPECT_EQ(r.action_spell_level[1], 2) << "a level-MP spell remembers its level";
  EXPECT_EQ(r.c[1].queued_attack, 2);
  EXPECT_EQ(state.menu_mode, 0);
  EXPECT_EQ(state.targeting, 1);
}

// A list of kind 2 casts at once and never opens. It needs at least one filled entry, so the first
// press on the empty list must return without queueing anything.
TEST_F(HeroMenusTest, RandomSpellListCastsAFilledEntryOrNothing) {
  defs[1].ListKinds[0] = 2;
  state.menu_cursor = 3;
  press(CTL_USE);
  hero_command_menu(r, menus, defs);
  EXPECT_EQ(r.c[1].queued_attack, 0) << "an empty list does nothing";
  EXPECT_EQ(state.menu_mode, 0);
  EXPECT_EQ(state.targeting, 0);

  spell_lists[1][0][2] = 1;   // Hit
  spell_lists[1][0][20] = 2;  // Fire
  // Start at entry 23, then two moves: 2 (Hit), then 20 (Fire).
  ScriptedDraws draws({23.5 / 24, 0.9});
  // The first draw gives 0.979 x 24 = 23.5, so entry 23. From there the search wraps past the end
  // and counts only filled entries.
  press(CTL_USE);
  hero_command_menu(r, menus, defs);
  EXPECT_EQ(r.c[1].queued_attack, 2);
  EXPECT_EQ(state.menu_mode, 0);
}

// The 24 spells stand in rows of three, and entry 24 below them is the cancel entry. Up from the
// first row and down from the last both reach it, while left stops at 0.
TEST_F(HeroMenusTest, SpellCursorMovesOverTheGridAndTheCancelEntry) {
  struct Case { int from, control, to; } cases[] = {
      {0, CTL_UP, 24}, {2, CTL_UP, 24}, {3, CTL_UP, 0}, {24, CTL_DOWN, 0}, {22, CTL_DOWN, 24},
      {20, CTL_DOWN, 23}, {0, CTL_LEFT, 0}, {24, CTL_LEFT, 24}, {5, CTL_LEFT, 4}, {23, CTL_RIGHT, 24},
      {24, CTL_RIGHT, 24},
  };
  state.menu_mode = 1;
  for (const Case& k : cases) {
    state.spell_cursor = k.from;
    press(k.control);
    hero_spell_menu(r, menus, defs);
    EXPECT_EQ(state.spell_cursor, k.to) << k.from << " " << k.control;
  }
  // Put straight into the list without building it, so that one entry holds an attack the hero
  // cannot use.
  menus.spell_attacks[7] = 3;  // Nova: unaffordable
  // Cancel, use on the cancel entry (both back to the commands), use on a spell
  // the hero cannot pay for (the list stays).
  struct Use { int cursor, control, mode; } uses[] = {{24, CTL_CANCEL, 0}, {24, CTL_USE, 0}, {7, CTL_USE, 1}};
  for (const Use& u : uses) {
    state.menu_mode = 1;
    state.spell_cursor = u.cursor;
    press(u.control);
    hero_spell_menu(r, menus, defs);
    EXPECT_EQ(state.menu_mode, u.mode) << u.cursor << " " << u.control;
    EXPECT_EQ(r.c[1].queued_attack, 0) << u.cursor << " " << u.control;
  }
}

// With 3 items a row and three rows shown, a page is 9 slots. Page up from 13 gives 4 and the top
// follows to 3. From 7 it would give -2, so the cursor stays in its column and stops at 1, and
// page down from 25 stops at 31 in the same way.
TEST_F(HeroMenusTest, ItemCursorPagesAndScrolls) {
  gen[85] = 30;  // slots 0-32: 11 rows
  menus.item_page = 2;  // three rows shown
  struct Case { int from, top, control, key, to, want_top; } cases[] = {
      {4, 0, CTL_UP, 0, 1, 0},        {1, 0, CTL_UP, 0, 1, 0},        {29, 24, CTL_DOWN, 0, 32, 24},
      {30, 24, CTL_DOWN, 0, 30, 24},  {8, 0, CTL_DOWN, 0, 11, 3},     {3, 3, CTL_UP, 0, 0, 0},
      {0, 0, CTL_LEFT, 0, 0, 0},      {32, 24, CTL_RIGHT, 0, 32, 24}, {5, 3, -1, PAGE_UP_KEY, 2, 0},
      {13, 6, -1, PAGE_UP_KEY, 4, 3}, {7, 6, -1, PAGE_UP_KEY, 1, 0}, {25, 18, -1, PAGE_DOWN_KEY, 31, 24}, {2, 0, -1, PAGE_DOWN_KEY, 11, 3},
  };
  // The page keys are read from the keyboard and not from the controls, so they need a backend to
  // press them on.
  test_backend_install();
  state.menu_mode = 2;
  for (const Case& k : cases) {
    state.item_cursor = k.from;
    state.item_top = k.top;
    press(k.control);
    if (k.key) test_backend_press(k.key);
    // Polled in every row, which also releases a page key pressed in the row before.
    poll_keys();
    hero_item_menu(r, menus);
    EXPECT_EQ(state.item_cursor, k.to) << k.from << " " << k.control << " " << k.key;
    EXPECT_EQ(state.item_top, k.want_top) << k.from << " " << k.control << " " << k.key;
  }
  poll_keys();  // the key states outlive the test: leave them released
}

// Walks over three items to check the description line, then uses each. The Herb and the Orb share
// an attack and differ only in whether they are used up.
TEST_F(HeroMenusTest, ItemsAreChosenUsedUpOrKept) {
  inventory[0] = {-1, 0, 2};  // Herb
  inventory[1] = {-1, 1, 1};  // Orb
  inventory[2] = {-1, 2, 1};  // Rock
  state.menu_cursor = 5;
  press(CTL_USE);
  hero_command_menu(r, menus, defs);
  ASSERT_EQ(state.menu_mode, 2);
  EXPECT_EQ(state.item_info, "Heals a little");

  press(CTL_RIGHT);
  hero_item_menu(r, menus);
  EXPECT_EQ(state.item_info, "Glows");
  press(CTL_RIGHT);
  hero_item_menu(r, menus);
  EXPECT_EQ(state.item_info, "");
  press(CTL_USE);
  hero_item_menu(r, menus);
  // The use press is ignored and the list stays open, since the item has no battle attack.
  EXPECT_EQ(state.menu_mode, 2) << "the Rock has no use in battle";

  // The slot of the Herb is remembered so that one can be taken from it later. The Orb leaves -1,
  // so nothing is taken.
  struct Case { int slot, want_slot; } cases[] = {{0, 0}, {1, -1}};
  for (const Case& k : cases) {
    state.menu_mode = 2;
    state.item_cursor = k.slot;
    r.c[1].queued_attack = 0;
    press(CTL_USE);
    hero_item_menu(r, menus);
    EXPECT_EQ(r.action_item_slot[1], k.want_slot) << k.slot;
    EXPECT_EQ(r.c[1].queued_attack, 2) << k.slot;
    EXPECT_EQ(state.menu_mode, 0) << k.slot;
  }
  state.menu_mode = 2;
  // Set to a real slot first, so that the -1 below can only come from the cancel.
  r.action_item_slot[1] = 0;
  press(CTL_CANCEL);
  hero_item_menu(r, menus);
  EXPECT_EQ(state.menu_mode, 0);
  EXPECT_EQ(r.action_item_slot[1], -1);
}

}  // namespace
