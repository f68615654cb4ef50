// The items screen: its cursor over the commands and the grid, the last slot
// whatever the general data says, sorting, throwing away and swapping, and
// using an item (a text box, a spell taught, an attack through the picker).
#include "menus/items_screen.h"

#include <string>
#include <vector>

#include "data/general_data.h"
#include "data/items.h"
#include "data/uicolors.h"
#include "gfx/input.h"
#include "menus/item_target.h"
#include "game/world/inventory.h"
#include "game/world/party.h"
#include "tests/menus/outside_use_fixture.h"

namespace {

// Item ids + 1: a herb (no use here), a potion (the attack Heal, used up), a
// scroll (teaches Heal, used up), a letter (text box 5, used up), a crown
// (may not be thrown away).
constexpr int HERB = 1, POTION = 2, SCROLL = 3, LETTER = 4, CROWN = 5;
constexpr int HEAL = 0;  // attack id

class ItemsScreen : public OutsideUseTest {
 protected:
  ItemsScreen() {
    ItemWords herb = item_words(), potion = item_words(), scroll = item_words(), letter = item_words(),
              crown = item_words();
    herb[ITEM_INFO_LENGTH] = 4;
    for (int i = 0; i < 4; ++i) herb[ITEM_INFO_LENGTH + 1 + i] = "Dull"[i];
    potion[ITEM_OUTSIDE_USE] = HEAL + 1;
    potion[ITEM_USE_RULE] = 1;
    scroll[ITEM_TEACH_SPELL] = HEAL + 1;
    scroll[ITEM_USE_RULE] = 1;
    letter[ITEM_OUTSIDE_USE] = -5;
    letter[ITEM_USE_RULE] = 1;
    crown[ITEM_USE_RULE] = 2;
    write_item_records({herb, potion, scroll, letter, crown});
    write_attacks({AttackWords{}.name("Heal").word(20, 1).outside_battle()});
    HeroWords ann;
    ann.name("Ann").spell(0, 3, HEAL + 1, 0);
    write_hero_records({ann});
    join(0, 1, "Ann");
  }
  static void put(int slot, int item, int num) {
    inventory[slot].used = -1;
    inventory[slot].item_id = item - 1;
    inventory[slot].num = num;
    refresh_inventory_slot(slot);
  }
  // Item ids + 1 of slots 0..n-1, "-" for an empty slot.
  static std::string items(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? " " : "") + (inventory[i].used ? std::to_string(inventory[i].item_id + 1) : "-");
    return s;
  }
  void open() { build_item_marks(usable, no_discard); }
  void key(int k) {
    read_key(k);
    items_menu_input(st, usable, no_discard);
  }
  ItemsMenuState st;
  ItemMarks usable{}, no_discard{};
};

TEST_F(ItemsScreen, CursorKeysOverTheCommandsAndTheGrid) {
  struct Case {
    const char* name;
    int cursor, top, key;
    int cursor_after, top_after;
  } cases[] = {
      {"left on DONE goes to TRASH", ITEMS_DONE, -3, SC_LEFT, ITEMS_TRASH, -3},
      {"right on TRASH goes to DONE", ITEMS_TRASH, -3, SC_RIGHT, ITEMS_DONE, -3},
      {"left on slot 0 goes to slot 2", 0, -3, SC_LEFT, 2, -3},
      {"right on slot 2 goes to slot 0", 2, -3, SC_RIGHT, 0, -3},
      {"right on the last slot goes to its row's first", 599, 537, SC_RIGHT, 597, 537},
      {"up from slot 1 is AUTOSORT", 1, -3, SC_UP, ITEMS_AUTOSORT, -3},
      {"up stays on the commands", ITEMS_AUTOSORT, -3, SC_UP, ITEMS_AUTOSORT, -3},
      {"down scrolls past the page", 58, -3, SC_DOWN, 61, 0},
      {"down stops in the last row", 598, 537, SC_DOWN, 598, 537},
      {"page down near the end: the last row, same column", 590, 528, SC_PAGEDOWN, 599, 537},
      {"page up stops on the commands, same column", 10, 0, SC_PAGEUP, ITEMS_AUTOSORT, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    st.cursor = c.cursor;
    st.top = c.top;
    key(c.key);
    EXPECT_EQ(st.cursor, c.cursor_after);
    EXPECT_EQ(st.top, c.top_after);
  }
}

// The general data may name any last slot (a saved game, the word editor):
// the screen's loops stay within the 600 slots.
TEST_F(ItemsScreen, TheLastSlotStaysWithinTheInventory) {
  struct Case {
    int word85, last, page_down_lands;
  } cases[] = {{0, 599, 60}, {32767, 599, 60}, {-1, -1, ITEMS_DONE}, {-30000, -1, ITEMS_DONE}, {4, 5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word85);
    gen[85] = c.word85;
    EXPECT_EQ(items_last_slot(), c.last);
    st = ItemsMenuState{};
    key(SC_PAGEDOWN);
    EXPECT_EQ(st.cursor, c.page_down_lands);
    inventory_reset();
    put(599, HERB, 1);
    put(598, POTION, 1);
    open();
    autosort_inventory(usable, no_discard);
    EXPECT_EQ(inventory[0].used != 0, c.last == 599) << "the last slots sort to the front only when shown";
  }
}

TEST_F(ItemsScreen, AutosortPutsUsableItemsFirstThenTheRestThenTheEmpty) {
  put(1, HERB, 2);
  put(2, POTION, 3);
  put(4, CROWN, 1);
  put(6, SCROLL, 1);
  open();
  autosort_inventory(usable, no_discard);
  // The usable ones in their old order; the exchanges reorder the others.
  EXPECT_EQ(items(8), "2 3 5 1 - - - -");
  EXPECT_TRUE(item_mark(usable, 0) && item_mark(usable, 1) && !item_mark(usable, 2)) << "the marks follow";
  EXPECT_TRUE(item_mark(no_discard, 2));
  autosort_inventory(usable, no_discard);
  EXPECT_EQ(items(8), "2 3 5 1 - - - -") << "nothing more to move";
}

TEST_F(ItemsScreen, TrashAndSwap) {
  put(0, HERB, 2);
  put(1, CROWN, 1);
  put(2, POTION, 1);
  open();
  const std::string herb_text = inventory[0].text;
  st.cursor = 1;
  key(SC_ENTER);  // the crown picked up
  st.cursor = ITEMS_TRASH;
  items_menu_info(st, no_discard);
  EXPECT_EQ(st.info, "Cannot " + inventory[1].text + "!");
  key(SC_ENTER);
  EXPECT_EQ(items(3), "1 5 2") << "the crown is kept";
  st.held = ITEMS_NONE_HELD;
  st.cursor = 0;
  key(SC_ENTER);  // the herb picked up
  st.cursor = ITEMS_TRASH;
  items_menu_info(st, no_discard);
  EXPECT_EQ(st.info, "Discard " + herb_text);
  key(SC_ENTER);
  EXPECT_EQ(items(3), "- 5 2");
  EXPECT_EQ(inventory[0].text, std::string(11, ' '));
  EXPECT_EQ(st.held, ITEMS_NONE_HELD);
  st.cursor = 2;
  key(SC_ENTER);  // the potion picked up
  st.cursor = 1;
  key(SC_ENTER);  // onto the crown: they change places, with their marks
  EXPECT_EQ(items(3), "- 2 5");
  EXPECT_TRUE(item_mark(usable, 1));
  EXPECT_TRUE(item_mark(no_discard, 2));
  EXPECT_FALSE(item_mark(no_discard, 1));
  items_menu_info(st, no_discard);
  EXPECT_EQ(st.info, "") << "the potion has no description";
  st.cursor = 2;
  put(2, HERB, 1);
  items_menu_info(st, no_discard);
  EXPECT_EQ(st.info, "Dull");
}

TEST_F(ItemsScreen, UsingAnItem) {
  struct Case {
    const char* name;
    int item, count;
    std::vector<int> picker_keys;  // the picker's polls, then the learnt box's
    int count_after, result, repeat;
    bool hit, learnt;
  } cases[] = {
      {"a letter shows its text box", LETTER, 3, {}, 2, 5, 0, false, false},
      {"a potion on the chosen hero", POTION, 2, {SC_ENTER}, 1, -1, -1, true, false},
      {"a potion not given", POTION, 2, {SC_ESC}, 2, -1, 0, false, false},
      {"a scroll teaches its spell", SCROLL, 1, {SC_ENTER, SC_SPACE}, 0, -1, -1, false, true},
      {"a scroll whose spell is known", SCROLL, 1, {SC_ENTER}, 1, -1, 0, false, true},
      {"a herb does nothing here", HERB, 1, {}, 1, -1, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    join(0, 1, "Ann");
    if (c.item == SCROLL && c.count_after == 1) spell_lists[0][0][3] = HEAL + 1;
    else spell_lists[0][0][3] = 0;
    inventory_reset();
    put(0, c.item, c.count);
    st = ItemsMenuState{};
    test_backend.key_polls.clear();
    queue_keys(c.picker_keys);
    use_item(0, st, usable);
    EXPECT_EQ(inventory[0].used ? inventory[0].num : 0, c.count_after);
    EXPECT_EQ(st.result, c.result);
    EXPECT_EQ(st.repeat, c.repeat);
    EXPECT_EQ(hit_applied(0), c.hit);
    EXPECT_EQ(spell_lists[0][0][3], c.learnt ? HEAL + 1 : 0);
  }
}

// Heroes in slots 0 and 2: the picker starts on the first and steps over the empty slot.
TEST_F(ItemsScreen, ThePickerChoosesAmongTheHeroesPresent) {
  join(2, 1, "Cy");
  item_target_cursor = 3;  // remembered, but nobody is there now
  put(0, POTION, 2);
  open();
  queue_keys({SC_DOWN, SC_ENTER});
  use_item(0, st, usable);
  EXPECT_FALSE(hit_applied(0));
  EXPECT_TRUE(hit_applied(2));
  EXPECT_EQ(item_target_cursor, 2) << "remembered for the next use";
  ASSERT_FALSE(test_backend.pages.empty());
  const ShownPage& p = test_backend.pages.back();
  // The test font's glyphs are solid blocks: a hero's line is a bar in a text colour.
  auto text_in_row = [&](int slot) {
    int n = 0;
    for (int x = 119; x < 200; ++x)
      for (int colour : {UI_CAPTION, UI_SELECTED, UI_SELECTED + 1}) n += p.at(x, slot * 20 + 18) == uicolors[colour];
    return n;
  };
  EXPECT_GT(text_in_row(0), 0);
  EXPECT_EQ(text_in_row(1), 0) << "no hero in slot 1";
  EXPECT_GT(text_in_row(2), 0);
}

// The first frame: DONE under the cursor, then the slots' rows in the colours
// of their marks (the test font's glyphs are solid blocks).
TEST_F(ItemsScreen, TheGridShowsTheMarks) {
  put(0, POTION, 1);
  put(1, HERB, 1);
  put(2, CROWN, 1);
  test_backend.key_polls.clear();
  for (int i = 0; i < 2; ++i) test_backend_queue({});  // the opening's poll, the first frame's
  test_backend_queue({SC_ESC});
  EXPECT_EQ(items_menu(), 0);
  ASSERT_EQ(test_backend.pages.size(), 1u) << "one frame, then Esc";
  const ShownPage& p = test_backend.pages[0];
  EXPECT_EQ(p.at(20, 12), uicolors[UI_TEXT]) << "DONE under the cursor";
  EXPECT_EQ(p.at(116, 12), uicolors[UI_CAPTION]) << "AUTOSORT";
  EXPECT_EQ(p.at(20, 20), uicolors[UI_CAPTION]) << "the potion can be used";
  EXPECT_EQ(p.at(116, 20), uicolors[UI_DISABLED]) << "the herb cannot";
  EXPECT_EQ(p.at(212, 20), uicolors[5]) << "the crown may not be thrown away";
  EXPECT_EQ(p.at(8, 100), uicolors[UI_BOX_EDGE0]) << "the grid's box";
}

}  // namespace
