// The menu stack: opening, closing and reordering menus with their handles,
// the per-tick item upkeep with its cursor fix-up, the top menu's keys and
// what activating an item does.
#include <string>
#include <vector>

#include "data/general_data.h"
#include "data/tags.h"
#include "gfx/audio/audio.h"
#include "gfx/controls.h"
#include "gfx/input.h"
#include "tests/menus/menu_fixture.h"
#include "game/world/textbox_state.h"
#include "game/world/map_properties.h"
#include "game/world/game_flags.h"
#include "data/npcs.h"
#include "game/world/party.h"
#include "script/script_services.h"
#include "tests/support/script_files.h"
#include "data/game_paths.h"
#include "data/temp_folder.h"

namespace {

// Both accessors look up topmenu afresh at each call, so they follow the stack as menus open, move
// and close. They need an open menu: at -1 the cast to size_t would index far out of range.
class MenuStack : public MenuTest {
 protected:
  // An empty menu on top with items of the given captions (type 0).
  int open_with(const std::vector<std::string>& items) {
    int handle = add_menu(-1, false);
    MenuDef& m = top();
    // append_menu_item returns the index of the new item, which is used at once to give that item
    // its handle; the lookups by handle and the script item depend on it.
    for (const std::string& c : items) new_menu_item_handle(*m.Items[static_cast<size_t>(append_menu_item(m, c, 0, 0))]);
    // The state is set up again here because add_menu ran while the menu had no items.
    init_menu_state(state(), m);
    return handle;
  }
  MenuDef& top() { return menu_stack[static_cast<size_t>(topmenu)]; }
  MenuState& state() { return menu_states[static_cast<size_t>(topmenu)]; }
  // Lists the handles from the bottom menu to the top one. It counts up to topmenu and not to the
  // size of the array, because one blank entry stays in the array when no menu is open.
  std::vector<int> handles() {
    std::vector<int> out;
    for (int i = 0; i <= topmenu; ++i) out.push_back(menu_stack[static_cast<size_t>(i)].Handle);
    return out;
  }
  // In the same order as handles(): the expected pattern is 0 for each covered menu and -1 for the
  // one on top.
  std::vector<int> actives() {
    std::vector<int> out;
    for (int i = 0; i <= topmenu; ++i) out.push_back(menu_states[static_cast<size_t>(i)].active);
    return out;
  }
};


TEST_F(MenuStack, OrderAndHandles) {
  // An item's member is the menu record's number plus one, so member 3 puts both items into record
  // 2, the menu named "Two".
  write_menus({MenuBytes{.name = "Main"}, MenuBytes{}, MenuBytes{.name = "Two"}},
              {ItemBytes{.member = 3, .caption = "a"}, ItemBytes{.member = 3, .caption = "b", .position = 1}});
  const int a = add_menu(-1, false);
  const int b = add_menu(2, false);
  const int c = add_menu(-1, false);
  EXPECT_EQ(handles(), (std::vector<int>{a, b, c}));
  EXPECT_TRUE(a < b && b < c);
  EXPECT_EQ(actives(), (std::vector<int>{0, 0, -1}));
  EXPECT_EQ(menu_stack.size(), 3u);
  EXPECT_EQ(menu_states.size(), 3u);
  const MenuDef& two = menu_stack[1];
  ASSERT_EQ(two.Items.size(), 2u);
  EXPECT_LT(two.Items[0]->Handle, two.Items[1]->Handle) << "item handles in array order";
  EXPECT_GT(two.Items[0]->Handle, 0);

  // Without the second argument set, a record that is already open keeps its handle and moves to
  // the top: a, b, c becomes a, c, b.
  EXPECT_EQ(add_menu(2, false), b) << "an open record is brought forward";
  EXPECT_EQ(handles(), (std::vector<int>{a, c, b}));
  EXPECT_EQ(actives(), (std::vector<int>{0, 0, -1}));
  // With true, a second copy of record 2 opens over the first, so the stack is now a, c, b, d.
  const int d = add_menu(2, true);
  EXPECT_EQ(d, c + 1) << "no handle was used by bringing forward";
  // Record 2 is open in slots 2 and 3 at this point, and the search by id gives the higher slot.
  EXPECT_EQ(find_menu_by_id(2), 3) << "the topmost copy";
  EXPECT_EQ(find_menu_by_handle(b), 2);
  EXPECT_EQ(find_menu_by_handle(999999), -1);
  // Starts at a value that no lookup gives, so the checks show that the slot is written both on a
  // hit (2) and on a miss (-1).
  int slot = -5;
  EXPECT_EQ(find_menu_item_by_handle(menu_stack[2].Items[1]->Handle, slot), 1);
  EXPECT_EQ(slot, 2);
  EXPECT_EQ(find_menu_item_by_handle(-3, slot), -1);
  EXPECT_EQ(slot, -1);

  remove_menu(1);  // c, from the middle
  EXPECT_EQ(handles(), (std::vector<int>{a, b, d}));
  EXPECT_EQ(actives(), (std::vector<int>{0, 0, -1})) << "the former top is still on top and active";
  // The bottom menu moves to the top and the others slide down one slot: a, b, d becomes b, d, a.
  bring_menu_forward(0);
  EXPECT_EQ(handles(), (std::vector<int>{b, d, a}));
  EXPECT_EQ(actives(), (std::vector<int>{0, 0, -1}));

  LogCapture log;
  // Three menus are open, so slot 3 is one past the top. Both bad slots must be logged and leave
  // the stack as it was.
  remove_menu(3);
  bring_menu_forward(-1);
  EXPECT_TRUE(log.contains("Scripterr(4): remove_menu: invalid slot 3"));
  EXPECT_TRUE(log.contains("Scripterr(4): bring_menu_forward: invalid slot -1"));
  EXPECT_EQ(handles(), (std::vector<int>{b, d, a}));
  while (topmenu >= 0) remove_menu(topmenu);
  // Closing the last menu leaves one blank entry in each array, with record -1 and no items,
  // rather than empty arrays.
  EXPECT_EQ(menu_stack.size(), 1u);
  EXPECT_EQ(menu_states.size(), 1u);
  EXPECT_EQ(menu_stack[0].Record, -1);
  EXPECT_TRUE(menu_stack[0].Items.empty());
  EXPECT_GT(add_menu(-1, false), d) << "handles are never reused";
}

TEST_F(MenuStack, ItemLookups) {
  open_with({"Items", "Gone", "Items", "Quit"});
  MenuDef& m = top();
  // An item counts as hidden only when it is both disabled and set to hide if disabled; the sort
  // then puts it behind the shown ones.
  m.Items[1]->Disabled = m.Items[1]->HideIfDisabled = -1;
  SortMenuItems(m);  // Items, Items, Quit, Gone
  EXPECT_EQ(find_menu_item_by_caption(0, "Items", 0, false), 0);
  // The third argument is how many matches to pass over: 0 gives the first "Items", 1 the second.
  EXPECT_EQ(find_menu_item_by_caption(0, "Items", 1, false), 1);
  EXPECT_EQ(find_menu_item_by_caption(0, "Gone", 0, false), 3);
  // With the last argument true, hidden items are left out, so "Gone" at index 3 is no longer
  // found.
  EXPECT_EQ(find_menu_item_by_caption(0, "Gone", 0, true), -1);
  EXPECT_EQ(find_menu_item_by_caption(1, "Items", 0, false), -1);
  EXPECT_EQ(menu_item_handle_by_slot(0, 3, false), m.Items[3]->Handle);
  // Lookups that return a handle report a miss as 0, which no item has since handles start above
  // 0; lookups that return an index use -1.
  EXPECT_EQ(menu_item_handle_by_slot(0, 3, true), 0);
  EXPECT_EQ(menu_item_handle_by_slot(0, 4, false), 0);
  EXPECT_EQ(menu_item_handle_by_slot(1, 0, false), 0);
  EXPECT_EQ(find_menu_item_in_menu(m.Items[2]->Handle, 0), 2);
  EXPECT_EQ(find_menu_item_in_menu(m.Items[2]->Handle, 1), -1);
}

TEST_F(MenuStack, WhatTheTopMenuAllows) {
  write_menus({MenuBytes{.name = "Main"}, MenuBytes{}}, {});
  // With no menu open there is nothing to hold back the game, the player or the main menu.
  EXPECT_TRUE(menus_allow_gameplay());
  EXPECT_TRUE(menus_allow_player());
  EXPECT_TRUE(can_open_main_menu());
  add_menu(-1, false);
  EXPECT_FALSE(menus_allow_gameplay());
  EXPECT_TRUE(menus_allow_player());
  top().AllowGameplay = top().SuspendPlayer = -1;
  EXPECT_TRUE(menus_allow_gameplay());
  EXPECT_FALSE(menus_allow_player());
  EXPECT_TRUE(can_open_main_menu());
  // The flag is set on the menu in slot 0 before another menu covers it, which tells the rule for
  // any open menu apart from the rules for the top one.
  top().PreventMainMenu = -1;
  add_menu(1, false);
  EXPECT_FALSE(can_open_main_menu()) << "any open menu can prevent it";
  EXPECT_FALSE(menus_allow_gameplay()) << "only the top menu counts";
  remove_menu(0);
  EXPECT_TRUE(can_open_main_menu());
  // Record 0 is the main menu. It opens in slot 1, then the other menu is removed from under it,
  // so only its own presence can make the next check false.
  add_menu(0, false);
  remove_menu(0);
  EXPECT_FALSE(can_open_main_menu()) << "the main menu is open";
}

// Closing a menu that advances the text box: the box's advance may close that
// menu itself; then nothing else is closed.
TEST_F(MenuStack, ClosingAdvancesTheTextBoxAndStopsWhenTheMenuIsGone) {
  const int below = open_with({"below"});
  open_with({"advancing"});
  top().AdvanceTextBoxWhenClosed = -1;
  const int above = open_with({"above"});
  textbox_state.fully_shown = -1;
  // The hook closes whatever is on top, yet "above" survives: remove_menu(1) has to bring the
  // closing menu to the top before it advances the box. Clearing fully_shown first keeps the
  // nested remove_menu from advancing the box a second time.
  hook_log.on_advance = [] {
    textbox_state.fully_shown = 0;
    remove_menu(find_menu_by_handle(menu_stack[static_cast<size_t>(topmenu)].Handle));
  };
  remove_menu(1);
  EXPECT_EQ(hook_log.advances, 1);
  EXPECT_EQ(handles(), (std::vector<int>{below, above})) << "the menu was gone: nothing more is closed";

  // The usual case: the box advances, then the menu closes.
  open_with({"advancing"});
  top().AdvanceTextBoxWhenClosed = -1;
  // The hook cleared this above, so it is set again for the second close to advance the box.
  textbox_state.fully_shown = -1;
  hook_log.on_advance = nullptr;
  remove_menu(topmenu);
  EXPECT_EQ(hook_log.advances, 2);
  EXPECT_EQ(handles(), (std::vector<int>{below, above}));
}

TEST_F(MenuStack, UpkeepDisablesItemsAndKeepsTheCursorOnAShownItem) {
  open_with({"A", "B", "C", "D"});
  MenuDef& m = top();
  MenuState& st = state();
  for (MenuDefItem* item : m.Items) item->HideIfDisabled = -1;
  // A positive tag number asks for the tag to be set and a negative one asks for it to be clear;
  // an item with an unmet condition is disabled.
  m.Items[1]->Tag1 = 5;  // B while tag 5 is set
  m.Items[3]->Tag2 = -6;  // D while tag 6 is clear
  set_tag(5, true);
  update_menu_items();
  EXPECT_FALSE(st.need_update) << "nothing changed";

  // The cursor is on B when B becomes hidden. The list turns from A, B, C, D into A, C, D, B, so
  // index 1 now holds C.
  st.cursor = 1;
  set_tag(5, false);
  update_menu_items();
  EXPECT_TRUE(st.need_update);
  ASSERT_EQ(m.Items[3]->Caption, "B") << "hidden items go last";
  EXPECT_EQ(st.cursor, 1) << "on C, the next shown item in list order";
  EXPECT_EQ(m.Items[1]->Caption, "C");

  st.need_update = 0;
  st.cursor = 2;  // D
  set_tag(6, true);
  update_menu_items();
  // Only A and C are still shown, so the cursor steps back from D to C. The caption is compared
  // because the sort can change an item's index.
  EXPECT_EQ(m.Items[static_cast<size_t>(st.cursor)]->Caption, "C") << "no shown item follows D: the last shown";

  for (MenuDefItem* item : m.Items) item->Tag1 = 1;  // never
  update_menu_items();
  EXPECT_EQ(st.cursor, -1) << "all hidden";
  init_menu_state(st, m);
  EXPECT_EQ(st.last, -1);

  // Fixed reasons to be disabled.
  open_with({});
  MenuDef& s = top();
  append_menu_item(s, "note", MI_CAPTION, 1);
  append_menu_item(s, "", MI_SPECIAL, SPECIAL_MAP);
  append_menu_item(s, "", MI_SPECIAL, SPECIAL_SAVE);
  append_menu_item(s, "", MI_SPECIAL, SPECIAL_MAP_ALWAYS);
  append_menu_item(s, "", MI_SPECIAL, SPECIAL_SAVE_ALWAYS);
  update_menu_items();
  std::vector<int> disabled;
  for (const MenuDefItem* item : s.Items) disabled.push_back(item->Disabled);
  // The caption, the map and the save item are disabled without any tag condition, while the two
  // "always" variants stay enabled. Setting the map's gmap entry below then enables the map item.
  EXPECT_EQ(disabled, (std::vector<int>{-1, -1, -1, 0, 0}));
  gmap[GMAP_MENU_MAP] = 1;
  update_menu_items();
  EXPECT_EQ(s.Items[1]->Disabled, 0);
}

TEST_F(MenuStack, CursorKeys) {
  open_with({"a", "b", "c", "d", "e", "f"});
  MenuDef& m = top();
  m.MaxRows = 3;
  MenuState& st = state();
  // MaxRows changed after open_with had set up the state, so the state is made again for pages of
  // three rows.
  init_menu_state(st, m);
  // Each step goes on from where the one before it ended. A page key moves by MaxRows - 1 = 2
  // items, and top moves only as far as needed to keep the cursor within its three rows: cursor 4
  // gives top 2, cursor 5 gives top 3.
  struct Step {
    int key, cursor, top;
  } steps[] = {
      {SC_UP, 5, 3},    // wraps to the last, the page follows
      {SC_DOWN, 0, 0},  // and back
      {SC_PAGEDOWN, 2, 0},
      {SC_PAGEDOWN, 4, 2},
      {SC_PAGEDOWN, 5, 3},  // stops at the last
      {SC_PAGEUP, 3, 3},
      {71, 0, 0},  // Home
      {79, 5, 3},  // End
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.key);
    press(s.key);
    EXPECT_EQ(st.cursor, s.cursor);
    EXPECT_EQ(st.top, s.top);
  }
  // A copy is passed, so the call could not disturb the real state even if it moved the cursor.
  MenuState same = st;
  EXPECT_FALSE(player_menu_cursor_keys(same)) << "no key, no move";
}

TEST_F(MenuStack, CancelClosesTheTopMenu) {
  const int below = open_with({"x"});
  open_with({"y"});
  // Left disabled for all three presses, to show that closing by cancel does not depend on the
  // item under the cursor.
  top().Items[0]->Disabled = -1;
  top().CancelDisabled = -1;
  press(SC_ESC);
  EXPECT_EQ(topmenu, 1) << "cancel disabled";
  top().CancelDisabled = 0;
  top().NoPlayerKeys = -1;
  press(SC_ESC);
  EXPECT_EQ(topmenu, 1) << "no player keys";
  top().NoPlayerKeys = 0;
  // A negative id marks a hidden NPC. Closing the menu works out the visibility again from the
  // tags and turns it back to 1.
  npc_instances[0].id = -1;  // hidden, though no tag hides it
  press(SC_ESC);
  EXPECT_EQ(handles(), (std::vector<int>{below})) << "closed even with a disabled item under the cursor";
  EXPECT_EQ(control_state[CTL_CANCEL], 0) << "the press is used up";
  EXPECT_EQ(dead_flag, 1) << "the death check: no hero alive";
  EXPECT_EQ(npc_instances[0].id, 1) << "NPC visibility follows the tags";

  // The empty menu sits in slot 1 over the one left open, so an unchanged topmenu of 1 means that
  // cancel did nothing.
  open_with({});
  press(SC_ESC);
  EXPECT_EQ(topmenu, 1) << "a menu with nothing to select ignores every key";
}

// Closing a menu with the cancel key runs the party's death check.
TEST_F(MenuStack, CancelChecksWhetherThePartyIsDead) {
  // A party slot holds the hero id plus one, so 1 is hero 0.
  party_slots[0] = 1;
  hero_stats[0][STAT_MAX][STAT_HP] = 10;
  struct Case {
    int hp, dead;
  } cases[] = {{5, 0}, {0, 1}};
  for (const Case& c : cases) {
    open_with({"x"});
    hero_stats[0][STAT_CUR][STAT_HP] = c.hp;
    // Starts as the opposite of the expected result, so the check has to write the flag in both
    // cases: with 5 HP it must go from 1 to 0.
    dead_flag = 1 - c.dead;
    press(SC_ESC);
    EXPECT_EQ(topmenu, -1) << c.hp;
    EXPECT_EQ(dead_flag, c.dead) << c.hp;
  }
}

TEST_F(MenuStack, UseActivatesTheItem) {
  const int parent = open_with({"sub", "script", "box", "tags"});
  MenuDef& m = top();
  write_menus({MenuBytes{}, MenuBytes{}, MenuBytes{.name = "Sub"}}, {});
  auto& sub = *m.Items[0];
  sub.Type = MI_SUBMENU;
  sub.Subtype = 2;
  sub.CloseWhenSelected = -1;
  auto& script = *m.Items[1];
  script.Type = MI_SCRIPT;
  script.Subtype = 12;
  script.Extra[0] = 7, script.Extra[1] = 8, script.Extra[2] = 9;
  auto& box = *m.Items[2];
  box.Type = MI_TEXTBOX;
  box.Subtype = 4;
  auto& tags = *m.Items[3];
  // SetTag sets its tag when positive and clears it when negative, while ToggleTag flips tag 11 at
  // each use. Two uses therefore take 11 from set to clear and back.
  tags.SetTag = 10;
  tags.ToggleTag = 11;
  set_tag(11, true);
  const int script_handle = script.Handle;

  state().cursor = 3;
  press(SC_ENTER);
  EXPECT_TRUE(tag_is_set(10));
  EXPECT_FALSE(tag_is_set(11));
  tags.SetTag = -10;
  press(SC_ENTER);
  EXPECT_FALSE(tag_is_set(10));
  EXPECT_TRUE(tag_is_set(11));

  state().cursor = 2;
  press(SC_ENTER);
  EXPECT_EQ(hook_log.textboxes, (std::vector<int>{4}));
  box.Disabled = -1;
  press(SC_ENTER);
  EXPECT_EQ(hook_log.textboxes, (std::vector<int>{4})) << "a disabled item ignores the use key";

  // Script 12 takes three arguments; its instance shows what it was given.
  const std::string saved_temp = temp_folder;
  // temp_folder is global, so it points at the test's own folder only while scripts are started
  // and is put back afterwards.
  temp_folder = dir.path() + "/";
  write_scripts("(script 12 menuscript :args 3 (do))", dir.path());
  // The first three heap words from the instance's heap_base are the script's arguments in order.
  auto started_args = [] {
    const ScriptInstance& in = script_instances[current_script_index];
    EXPECT_EQ(in.id, 12);
    return std::vector<int>{script_heap[in.heap_base], script_heap[in.heap_base + 1], script_heap[in.heap_base + 2]};
  };
  state().cursor = 1;
  press(SC_ENTER);
  ASSERT_EQ(current_script_index, 0);
  EXPECT_EQ(started_args(), (std::vector<int>{7, 8, 9}));
  script_instances_reset();  // the same script on top would not start again
  // The arguments depend on the menu: while it stops gameplay the script gets the item's three
  // Extra values, and once gameplay is allowed it gets the item's handle with zeros after it.
  top().AllowGameplay = -1;
  press(SC_ENTER);
  ASSERT_EQ(current_script_index, 0);
  EXPECT_EQ(started_args(), (std::vector<int>{script_handle, 0, 0})) << "the item's handle only";
  script_instances_reset();
  script.Subtype = 13;  // no such script
  LogCapture quiet;
  press(SC_ENTER);
  EXPECT_EQ(current_script_index, -1) << "nothing started";
  temp_folder = saved_temp;

  // The sub-menu opens on top; the menu it belongs to closes, found by its handle.
  const int other = open_with({"other"});
  // The parent is moved over "other" so that it takes the key. After the use it is gone from the
  // middle of the stack, leaving "other" below and "Sub" on top.
  bring_menu_forward(find_menu_by_handle(parent));
  state().cursor = 0;
  press(SC_ENTER);
  ASSERT_EQ(topmenu, 1);
  EXPECT_EQ(menu_stack[0].Handle, other);
  EXPECT_EQ(top().Name, "Sub");
  EXPECT_EQ(control_state[CTL_USE], 0);
}

// A sub-menu opens and a text box shows after the rest of the use, the
// closing too: a close-when-selected item that opens its own menu opens it
// again, and its text box comes once its menu is gone.
TEST_F(MenuStack, SubMenusAndTextBoxesComeAfterTheRestOfTheUse) {
  constexpr int CLOSE = 2;  // the close-when-selected bit
  write_menus({MenuBytes{}, MenuBytes{.name = "Own"}},
              {ItemBytes{.member = 2, .caption = "again", .type = MI_SUBMENU, .subtype = 1, .flags = CLOSE},
               ItemBytes{.member = 2, .caption = "box", .position = 1, .type = MI_TEXTBOX, .subtype = 4, .flags = CLOSE}});
  const int first = add_menu(1, false);
  press(SC_ENTER);
  ASSERT_EQ(topmenu, 0) << "open again";
  EXPECT_EQ(top().Record, 1);
  // A new handle shows that the old copy closed and a fresh one opened; a menu merely brought
  // forward would have kept its handle.
  EXPECT_NE(top().Handle, first);
  state().cursor = 1;
  press(SC_ENTER);
  EXPECT_EQ(topmenu, -1);
  EXPECT_EQ(hook_log.textboxes, (std::vector<int>{4}));
  // The hook notes how many menus were open when the text box came: one box, with none open.
  EXPECT_EQ(hook_log.menus_at_textbox, (std::vector<int>{0})) << "shown after its menu closed";
}

TEST_F(MenuStack, SpecialScreens) {
  open_with({});
  MenuDef& m = top();
  for (int code : {SPECIAL_VOLUME, SPECIAL_QUIT, SPECIAL_LOAD}) append_menu_item(m, "", MI_SPECIAL, code);
  init_menu_state(state(), m);
  const int saved_volume = music_volume;
  // From 14, two steps up stop at the limit of 15, and sixteen steps down are one more than
  // needed, so both ends of the range are tested.
  music_volume = 14;
  press(SC_RIGHT);
  press(SC_RIGHT);
  EXPECT_EQ(music_volume, 15);
  for (int i = 0; i < 16; ++i) press(SC_LEFT);
  EXPECT_EQ(music_volume, 0);
  m.Items[0]->Disabled = -1;
  press(SC_RIGHT);
  EXPECT_EQ(music_volume, 0) << "disabled";
  music_volume = saved_volume;
  EXPECT_FALSE(activate_menu_item(m, *m.Items[0], true)) << "the volume item is not activated";

  state().cursor = 1;
  press(SC_ENTER);
  EXPECT_EQ(hook_log.quit_prompts, 1);
  // The load picker is a stand-in that finds no saved game: nothing is loaded.
  state().cursor = 2;
  press(SC_ENTER);
  // Finding no saved game leaves no load pending, and the menu stays open.
  EXPECT_EQ(deferred_loadgame, 0);
  EXPECT_EQ(topmenu, 0);
}

}  // namespace
