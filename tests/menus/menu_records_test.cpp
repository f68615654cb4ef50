// Open menus as records: fields read and written by number from a menu loaded
// from hand-written bytes, captions, the item list operations, the view state
// and the cached menu names.
#include <string>
#include <vector>

#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/names.h"
#include "tests/menus/menu_fixture.h"
#include "script/script_services.h"

namespace {

using MenuRecords = MenuTest;

// Follows Items, the sorted order in which hidden items come last, and gives each caption as it
// would be shown.
std::vector<std::string> captions(const MenuDef& menu) {
  std::vector<std::string> out;
  for (const MenuDefItem* item : menu.Items) out.push_back(menu_item_caption(*item, menu));
  return out;
}

// Follows the linked list instead and gives the stored captions. This order differs from Items
// once an item is added while others are hidden.
std::vector<std::string> list_captions(const MenuDef& menu) {
  std::vector<std::string> out;
  for (void* p = menu.ItemList.first; p; p = list_link(menu.ItemList, p)->next)
    out.push_back(static_cast<MenuDefItem*>(p)->Caption);
  return out;
}

// Menu 1 of the files, its items stored out of order among a free record and
// another menu's item.
TEST_F(MenuRecords, FieldsByNumberFromHandWrittenBytes) {
  MenuBytes shop{.name = "Shop", .box_style = 3, .text_colour = 7, .max_rows = 4, .flags = 48,
                 .layout = {-5, 6, 1, -1, 1, 12, 9, 2}};
  // Member 2 means menu 1, since 0 marks a free record. This item is stored before "First" but has
  // position 1, so loading must order by position and not by place in the file.
  ItemBytes second{.member = 2, .caption = "Second", .position = 1, .type = 4, .subtype = 21, .tag1 = 5,
                   .tag2 = -6, .set_tag = 7, .toggle_tag = 8, .flags = 2, .extra = {11, -12, 13}};
  ItemBytes first{.member = 2, .caption = "First", .position = 0, .type = 1, .subtype = 8, .flags = 1};
  write_menus({MenuBytes{.name = "Main"}, shop},
              {ItemBytes{.member = 1, .caption = "Other"}, second, ItemBytes{}, first});
  add_menu(1, false);
  ASSERT_EQ(topmenu, 0);
  MenuDef& m = menu_stack[0];
  EXPECT_EQ(m.Name, "Shop");
  const int want[] = {3, 7, 4, 48, -5, 6, 1, -1, 1, 12, 9, 2};
  // Menu field numbers are one higher than the word's index in the record: field 12 is word 11.
  // Item field numbers, read further down, equal the word index.
  for (int n = 12; n <= 23; ++n) EXPECT_EQ(read_menu_int(m, n), want[n - 12]) << n;
  EXPECT_TRUE(m.NoBox && m.CancelDisabled) << "48 is bits 4 and 5";
  ASSERT_EQ(list_captions(m), (std::vector<std::string>{"First", "Second"}));
  const MenuDefItem& item = *static_cast<MenuDefItem*>(m.ItemList.last);
  const int item_want[] = {4, 21, 5, -6, 7, 8, 2, 11, -12, 13};
  for (int n = 22; n <= 31; ++n) EXPECT_EQ(read_menu_item_int(item, n), item_want[n - 22]) << n;

  write_menu_int(m, 15, 0x1FF | 0x200);
  EXPECT_EQ(read_menu_int(m, 15), 0x1FF) << "only bits 0-8 are flags";
  EXPECT_TRUE(m.AdvanceTextBoxWhenClosed);
  write_menu_int(m, 23, 40);
  EXPECT_EQ(m.Border, 40);
  MenuDefItem& writable = *static_cast<MenuDefItem*>(m.ItemList.first);
  // 3 sets bits 0 and 1, one for each flag checked next.
  write_menu_item_int(writable, 28, 3);
  EXPECT_TRUE(writable.HideIfDisabled && writable.CloseWhenSelected);
  write_menu_item_int(writable, 31, -9);
  EXPECT_EQ(writable.Extra[2], -9);

  // The numbers below lie just outside the valid ranges, 12 to 23 for menus and 22 to 31 for
  // items. A bad read gives 0, and each bad call logs one line.
  LogCapture log;
  EXPECT_EQ(read_menu_int(m, 11), 0);
  EXPECT_EQ(read_menu_int(m, 24), 0);
  write_menu_int(m, 24, 1);
  EXPECT_EQ(read_menu_item_int(item, 21), 0);
  write_menu_item_int(writable, 32, 1);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"read_menu_int: 11 is an invalid integer offset",
                                                   "read_menu_int: 24 is an invalid integer offset",
                                                   "write_menu_int: 24 is an invalid integer offset",
                                                   "read_menu_item_int: 21 is an invalid integer offset",
                                                   "write_menu_item_int: 32 is an invalid integer offset"}));
}

TEST_F(MenuRecords, CaptionsOfEachKind) {
  write_menus({MenuBytes{.name = "Main"}, MenuBytes{.name = "Magic"}, MenuBytes{}, MenuBytes{}}, {});
  // Entries are 11 bytes, a length and up to 10 characters, so entry 60 starts at byte 660. The
  // string ends right after "Bags", which leaves later entries to their defaults.
  global_strings.assign(11 * 60 + 5, '\0');  // entries past 60 take their defaults
  global_strings[11 * 60] = 4;
  global_strings.replace(11 * 60 + 1, 4, "Bags");
  // A caption of the item's own wins over the one its type would give. A limit of 0 means no cut.
  // Alignment 1 keeps the end of the text, so "Menu 3" cut to 2 becomes " 3", while -1 and 0 keep
  // the start.
  struct Case {
    const char* name;
    std::string caption;
    int type, subtype, max_chars, align;
    const char* want;
  } cases[] = {
      {"own caption", "Hello", 2, 1, 0, 0, "Hello"},
      {"codes expanded", "g${V5}", 0, 0, 0, 0, "g42"},
      {"special from the global strings", "", 1, 0, 0, 0, "Bags"},
      {"special default", "", 1, 3, 0, 0, "Equip"},
      {"load is fixed", "", 1, 9, 0, 0, "Load"},
      {"unknown special", "", 1, 14, 0, 0, ""},
      {"named sub-menu", "", 2, 1, 0, 0, "Magic"},
      {"unnamed sub-menu", "", 2, 3, 0, 0, "Menu 3"},
      {"menu past the last", "", 2, 40, 0, 0, "Menu 40"},
      {"unnamed, cut from the right", "", 2, 3, 2, 1, " 3"},
      {"text box", "", 3, 7, 0, 0, "Text Box 7"},
      {"cut from the left", "Twelve chars", 0, 0, 5, -1, "Twelv"},
      {"centred cuts from the left", "Twelve chars", 0, 0, 5, 0, "Twelv"},
      {"short enough", "Tiny", 0, 0, 5, 1, "Tiny"},
  };
  // The code ${V5} in a caption is replaced by this value when the caption is asked for.
  script_globals[5] = 42;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuDef menu;
    menu.MaxChars = c.max_chars;
    menu.Align = c.align;
    MenuDefItem item;
    item.Caption = c.caption;
    item.Type = c.type;
    item.Subtype = c.subtype;
    EXPECT_EQ(menu_item_caption(item, menu), c.want);
  }
  EXPECT_EQ(special_screen_caption(SPECIAL_ORDER_OR_TEAM), "Order");
  // The option bit is looked at on each call, so the same screen changes its caption at once.
  gen[GEN_OPTION_BITS] = 1 << OPT_TEAM_NOT_ORDER;
  EXPECT_EQ(special_screen_caption(SPECIAL_ORDER_OR_TEAM), "Team");
}

TEST_F(MenuRecords, AppendGoesBeforeTheHiddenItemsDeleteAndSwapResort) {
  MenuDef menu;
  for (const char* c : {"A", "B", "C"}) append_menu_item(menu, c, 0, 0);
  // Setting the flags does not move anything, so the sort after it is needed before the order can
  // be relied on.
  for (MenuDefItem* item : {menu.Items[1], menu.Items[2]}) item->Disabled = item->HideIfDisabled = -1;
  SortMenuItems(menu);
  // Four items give 3, although D stands at index 1 of Items, ahead of the hidden B and C. In the
  // linked list it is the last.
  EXPECT_EQ(append_menu_item(menu, "D", 3, 9), 3) << "the count minus 1, not the new item's index";
  EXPECT_EQ(captions(menu), (std::vector<std::string>{"A", "D", "B", "C"}));
  EXPECT_EQ(list_captions(menu), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(count_visible_menu_items(menu), 2);
  const MenuDefItem& d = *menu.Items[1];
  EXPECT_EQ(d.Type, 3);
  EXPECT_EQ(d.Subtype, 9);
  EXPECT_EQ(d.Handle, 0);

  MenuDef other;
  append_menu_item(other, "X", 0, 0);
  // The items change menus and take over each other's places, in the linked list as well as in
  // Items.
  swap_menu_items(menu, 0, other, 0);
  EXPECT_EQ(captions(menu), (std::vector<std::string>{"X", "D", "B", "C"}));
  EXPECT_EQ(captions(other), (std::vector<std::string>{"A"}));
  // The index counts in Items, where 1 is D. In the linked list D is last and index 1 would be B,
  // which stays.
  remove_menu_item(menu, 1);
  EXPECT_EQ(list_captions(menu), (std::vector<std::string>{"X", "B", "C"}));
  LogCapture log;
  // Three items are left, so 3 is one past the end. The other menu has a single item, so index 1
  // fails there too. Both calls must leave the list as it was.
  remove_menu_item(menu, 3);
  swap_menu_items(menu, 0, other, 1);
  EXPECT_EQ(log.lines(), (std::vector<std::string>{"remove_menu_item: invalid item index 3",
                                                   "swap_menu_items: invalid item index 1"}));
  EXPECT_EQ(list_captions(menu), (std::vector<std::string>{"X", "B", "C"}));
}

TEST_F(MenuRecords, InitMenuStateKeepsCursorAndTopInRange) {
  // The last index is the number of shown items minus 1, and size is the rows per page minus 1,
  // with 18 rows when the menu sets none. The top goes no further than last - size: 29 - 17 turns
  // 25 into 12, and 3 - 1 turns 9 into 2. With nothing shown the cursor is -1 and the top 0.
  struct Case {
    const char* name;
    int items, hidden, max_rows, cursor, top;
    int last, size, want_cursor, want_top;
  } cases[] = {
      {"no shown item", 2, 2, 0, 1, 1, -1, 17, -1, 0},
      {"default page", 30, 0, 0, 29, 25, 29, 17, 29, 12},
      {"cursor past the end", 3, 0, 2, 7, 0, 2, 1, 2, 0},
      {"negative cursor", 3, 0, 2, -4, -3, 2, 1, 0, 0},
      {"top past the last page", 5, 1, 2, 1, 9, 3, 1, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MenuDef menu;
    menu.MaxRows = c.max_rows;
    for (int i = 0; i < c.items; ++i) append_menu_item(menu, "x", 0, 0);
    // The hidden items stand first here, so last must come from counting the shown ones.
    for (int i = 0; i < c.hidden; ++i) menu.Items[static_cast<size_t>(i)]->Disabled = menu.Items[i]->HideIfDisabled = -1;
    MenuState st;
    // Set before the call, because init_menu_state corrects the values it finds instead of
    // starting afresh.
    st.cursor = c.cursor;
    st.top = c.top;
    init_menu_state(st, menu);
    EXPECT_EQ(st.first, 0);
    EXPECT_EQ(st.last, c.last);
    EXPECT_EQ(st.size, c.size);
    EXPECT_EQ(st.cursor, c.want_cursor);
    EXPECT_EQ(st.top, c.want_top);
  }
}

TEST_F(MenuRecords, DefaultMainMenu) {
  MenuDef menu;
  // An item already in the menu must be gone afterwards, not stay in front of the new ones.
  append_menu_item(menu, "old", 0, 0);
  create_default_main_menu(menu);
  EXPECT_EQ(menu.Record, -1);
  EXPECT_EQ(captions(menu), (std::vector<std::string>{"Items", "Spells", "Status", "Equip", "Order", "Map", "Save",
                                                      "Quit", "Volume"}));
  for (const MenuDefItem* item : menu.Items) {
    EXPECT_EQ(item->Type, MI_SPECIAL);
    // Comparing two truth values checks both ways: Map and Save hide when disabled, and no other
    // item does.
    EXPECT_EQ(item->HideIfDisabled != 0, item->Subtype == SPECIAL_MAP || item->Subtype == SPECIAL_SAVE)
        << item->Subtype;
  }
  EXPECT_TRUE(menu.Translucent);
  EXPECT_EQ(menu.MinChars, 14);
  EXPECT_EQ(read_menu_int(menu, 15), 1) << "translucent is the only flag";
}

// A named menu is read once; an unnamed one on every call; another game's
// names are not kept; 32 other names push one out.
TEST_F(MenuRecords, MenuNamesAreCachedPerGame) {
  std::vector<MenuBytes> menus(40);
  for (int i = 0; i < 40; ++i) menus[static_cast<size_t>(i)].name = "M" + std::to_string(i);
  menus[3].name.clear();
  write_menus(menus, {});
  EXPECT_EQ(get_menu_name(1), "M1");
  EXPECT_EQ(get_menu_name(3), "");
  menus[1].name = "Renamed";
  menus[3].name = "Late";
  // Rewriting the file does not touch the cache, so the old name of menu 1 is proof that it was
  // not read again.
  write_menus(menus, {});
  EXPECT_EQ(get_menu_name(1), "M1") << "cached";
  EXPECT_EQ(get_menu_name(3), "Late") << "an empty name is read again";
  // Menus 4 to 35 are 32 names, enough to drop menu 1, whose next lookup reads the file.
  for (int i = 4; i < 36; ++i) get_menu_name(i);
  EXPECT_EQ(get_menu_name(1), "Renamed") << "pushed out by 32 others";
  menus[1].name = "Again";
  write_menus(menus, {});
  // The menu file lies in the working folder, so it stays the same for the new prefix. Only the
  // changed game can make "Again" replace the cached "Renamed".
  game_prefix = dir.file("other");
  EXPECT_EQ(get_menu_name(1), "Again") << "another game empties the cache";
}

}  // namespace
