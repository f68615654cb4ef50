/*
 * Checks how menus and their items are loaded, ordered and saved. A menu is one record in
 * menus.bin, while its items are scattered over menuitem.bin and name their menu by number plus
 * one, so loading scans that file and saving picks records to reuse. Each MenuDef keeps its items
 * twice: ItemList holds them in stored order, and Items holds pointers in display order, rebuilt
 * by SortMenuItems. Expected bytes are built by hand from the layout, so a mistake shared by the
 * load and save code cannot hide. gen holds the last valid menu and item record numbers.
 */
#include "data/menus.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "data/binsize.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "tests/support/data/log_capture.h"
#include "tests/support/test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Stores the low 16 bits, low byte first: -20 becomes EC FF. at() throws if the word would fall
// outside the record.
void put_word(Bytes& b, size_t at, int v) {
  b.at(at) = static_cast<uint8_t>(v & 0xFF);
  b.at(at + 1) = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// One byte per character with no terminator; the length is stored separately.
void put_text(Bytes& b, size_t at, const std::string& t) {
  for (size_t i = 0; i < t.size(); ++i) b.at(at + i) = static_cast<uint8_t>(t[i]);
}

// A "menus.bin" record from the layout: the name, then BoxStyle, TextColour,
// MaxRows, the flag word and the eight layout words; the last word is spare.
Bytes menu_record(const std::string& name, const std::vector<int>& words, int spare = 0, size_t size = 48) {
  // The name length is at byte 0 and its text at 2 to 21. The twelve words fill bytes 22 to 45, so
  // the flag word, the fourth, is at 28. A size above 48 leaves zero bytes behind the layout.
  Bytes r(size, 0);
  put_word(r, 0, static_cast<int>(name.size()));
  put_text(r, 2, name);
  for (size_t k = 0; k < words.size(); ++k) put_word(r, 22 + 2 * k, words[k]);
  put_word(r, 46, spare);
  return r;
}

// The fields of one item record, with defaults that describe a free one.
struct ItemBytes {
  int member = 0;  // menu + 1, 0 free
  std::string caption;
  int position = 0;
  std::vector<int> words = {};  // Type, Subtype, Tag1, Tag2, SetTag, ToggleTag
  int flags = 0;
  std::vector<int> extra = {};
};

// A "menuitem.bin" record from the layout.
Bytes item_record(const ItemBytes& i, size_t size = 64) {
  // The caption has bytes 4 to 41, the position is at 42, the six words run from 44 to 55, the
  // flags are at 56, and three extra words end the record at byte 64.
  Bytes r(size, 0);
  put_word(r, 0, i.member);
  put_word(r, 2, static_cast<int>(i.caption.size()));
  put_text(r, 4, i.caption);
  put_word(r, 42, i.position);
  for (size_t k = 0; k < i.words.size(); ++k) put_word(r, 44 + 2 * k, i.words[k]);
  put_word(r, 56, i.flags);
  for (size_t k = 0; k < i.extra.size(); ++k) put_word(r, 58 + 2 * k, i.extra[k]);
  return r;
}

Bytes records(const std::vector<Bytes>& list) {
  Bytes all;
  for (const Bytes& r : list) all.insert(all.end(), r.begin(), r.end());
  return all;
}

// Item record r of a 64-byte file as its Member, position and caption.
struct SavedItem {
  int member, position;
  std::string caption;
};
SavedItem saved_item(const Bytes& file, size_t r) {
  const uint8_t* p = file.data() + 64 * r;
  // Both numbers are read as unsigned, so a stored position of -1 would appear as 65535. The
  // caption length is taken from its low byte, which is enough for the short captions used here.
  return {p[0] | (p[1] << 8), p[42] | (p[43] << 8), std::string(p + 4, p + 4 + p[2])};
}

std::vector<std::string> captions_in_list(const MenuDef& menu) {
  std::vector<std::string> out;
  // The links are stored inside the items, so list_link has to find an item's link before the walk
  // can go on.
  for (void* p = menu.ItemList.first; p; p = list_link(menu.ItemList, p)->next)
    out.push_back(static_cast<MenuDefItem*>(p)->Caption);
  return out;
}

std::vector<std::string> captions_in_display(const MenuDef& menu) {
  std::vector<std::string> out;
  for (const MenuDefItem* item : menu.Items) out.push_back(item->Caption);
  return out;
}

MenuDefItem* new_item(MenuDef& menu, const std::string& caption) {
  MenuDefItem* item = new MenuDefItem;
  item->Caption = caption;
  // Inserting before null appends. The menu owns the item from here on. Items is not updated, so
  // tests that look at the display order call SortMenuItems first.
  listinsertbefore(menu.ItemList, nullptr, item);
  return item;
}

class MenuFileTest : public TempDirTest {
 protected:
  void SetUp() override {
    working_folder = dir.path();
    // gen is shared by all tests, so values left by an earlier one are wiped before the bounds are
    // set.
    for (int& g : gen) g = 0;
    // Menus 0 to 2 are valid.
    gen[GEN_LAST_MENU] = 2;
    files = {dir.file("menus.bin"), dir.file("menuitem.bin")};
  }
  void TearDown() override { working_folder.clear(); }
  MenuFiles files;
};

TEST_F(MenuFileTest, LoadsAHandWrittenMenuAndItsItems) {
  // No "binsize.bin": the package has not recorded these sizes, the current ones apply.
  const std::vector<int> words = {3, 15, 6, static_cast<int>(0xFE00 | 0x0155), -20, 30, -1, 1, 1, 14, 12, -4};
  write_file(files.menus_file, records({menu_record("Other", {}), menu_record("Main menu", words, 0x7777)}));
  // Matches the five records, 0 to 4, so no count correction is logged.
  gen[GEN_LAST_MENUITEM] = 4;
  write_file(files.menuitem_file,
             records({item_record({2, "Second", 1, {4, 12, -7, 8, 9, -10}, 0, {100, -200, 300}}),
                      item_record({1, "Of menu 0", 0}), item_record({0, "Free", 0}),
                      item_record({2, "First", 0, {1, 3}, 0xFFFD}), item_record({3, "Of menu 2", 0})}));
  MenuDef menu;
  LogCapture log;
  // Member 2 means menu 1. It is found in record 0 with position 1 and in record 3 with position
  // 0; records for menus 0 and 2 and the free one are passed over.
  LoadMenuData(files, menu, 1);
  EXPECT_TRUE(log.lines().empty());
  EXPECT_EQ(menu.Record, 1);
  EXPECT_EQ(menu.Name, "Main menu");
  EXPECT_EQ(menu.BoxStyle, 3);
  EXPECT_EQ(menu.TextColour, 15);
  EXPECT_EQ(menu.MaxRows, 6);
  // 0x155: bits 0, 2, 4, 6, 8; bits 9-15 are not flags.
  EXPECT_EQ(menu.Translucent, -1);
  EXPECT_EQ(menu.NoScrollbar, 0);
  EXPECT_EQ(menu.AllowGameplay, -1);
  EXPECT_EQ(menu.SuspendPlayer, 0);
  EXPECT_EQ(menu.NoBox, -1);
  EXPECT_EQ(menu.CancelDisabled, 0);
  EXPECT_EQ(menu.NoPlayerKeys, -1);
  EXPECT_EQ(menu.PreventMainMenu, 0);
  EXPECT_EQ(menu.AdvanceTextBoxWhenClosed, -1);
  EXPECT_EQ(menu.OffsetX, -20);
  EXPECT_EQ(menu.OffsetY, 30);
  EXPECT_EQ(menu.AnchorX, -1);
  EXPECT_EQ(menu.AnchorY, 1);
  EXPECT_EQ(menu.Align, 1);
  // Loaded as stored, although the minimum is larger than the maximum: loading does not reconcile
  // the two.
  EXPECT_EQ(menu.MinChars, 14);
  EXPECT_EQ(menu.MaxChars, 12);
  EXPECT_EQ(menu.Border, -4);

  // Items come in the order of their positions, not of their records.
  EXPECT_EQ(captions_in_list(menu), (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(captions_in_display(menu), (std::vector<std::string>{"First", "Second"}));
  const MenuDefItem& first = *menu.Items[0];
  EXPECT_EQ(first.Type, 1);
  EXPECT_EQ(first.Subtype, 3);
  EXPECT_EQ(first.HideIfDisabled, -1);  // 0xFFFD: bit 0 set, bit 1 clear
  EXPECT_EQ(first.CloseWhenSelected, 0);
  const MenuDefItem& second = *menu.Items[1];
  EXPECT_EQ(second.Type, 4);
  EXPECT_EQ(second.Subtype, 12);
  EXPECT_EQ(second.Tag1, -7);
  EXPECT_EQ(second.Tag2, 8);
  EXPECT_EQ(second.SetTag, 9);
  EXPECT_EQ(second.ToggleTag, -10);
  EXPECT_EQ(second.Extra[0], 100);
  EXPECT_EQ(second.Extra[1], -200);
  EXPECT_EQ(second.Extra[2], 300);
  EXPECT_EQ(second.HideIfDisabled, 0);
  // Handle and Disabled are not stored in the record and start at 0.
  EXPECT_EQ(second.Handle, 0);
  EXPECT_EQ(second.Disabled, 0);

  // Loading again replaces the items; skipping them leaves none.
  LoadMenuData(files, menu, 1);
  EXPECT_EQ(menu.ItemList.count, 2);
  LoadMenuData(files, menu, 0, true);
  EXPECT_EQ(menu.Name, "Other");
  EXPECT_EQ(menu.ItemList.count, 0);
  EXPECT_TRUE(menu.Items.empty());
}

TEST_F(MenuFileTest, RecordsAtThePackagesSizesRoundTripExactly) {
  // Must be set before the files are read, because record r starts at r times the recorded size.
  setbinsize(BINSIZE_MENUS, 50);  // longer records, as a newer package may have
  setbinsize(BINSIZE_MENUITEM, 66);
  Bytes menus = records({menu_record("Zero", {1}, 0, 50), menu_record("Shop", {2, 4, 0, 0x0030, 5, -6, 0, 0, -1, 10, 0, 8}, 0x1234, 50)});
  // Record 1 starts at byte 50, so byte 98 is the first one behind its 48 bytes of layout.
  menus[98] = 0xAB;  // past the layout: never written
  write_file(files.menus_file, menus);
  gen[GEN_LAST_MENUITEM] = 3;
  Bytes items = records({item_record({2, "Buy", 0, {2, 7, 5, -5, 6, 0}, 2, {1, 2, 3}}, 66),
                         item_record({2, "Leave", 1, {0, 1}, 3}, 66), item_record({1, "Zero's", 0}, 66),
                         item_record({}, 66)});
  // The last byte of the 66-byte record 0, which belongs to "Buy".
  items[65] = 0xCD;
  write_file(files.menuitem_file, items);

  MenuDef menu;
  LoadMenuData(files, menu, 1);
  EXPECT_EQ(menu.Name, "Shop");
  // Flag word 0x0030 has bits 4 and 5 set.
  EXPECT_EQ(menu.NoBox, -1);
  EXPECT_EQ(menu.CancelDisabled, -1);
  ASSERT_EQ(menu.Items.size(), 2u);
  EXPECT_EQ(menu.Items[1]->Caption, "Leave");
  EXPECT_EQ(menu.Items[1]->CloseWhenSelected, -1);
  EXPECT_EQ(menu.Items[0]->Extra[2], 3);

  SaveMenuData(files, menu, 1);
  // A save may change only what the layout defines, so the spare word 0x1234 and the 0xAB behind
  // the layout must both survive.
  EXPECT_EQ(read_file(files.menus_file), menus);
  EXPECT_EQ(read_file(files.menuitem_file), items);
  // The two items go back into records 0 and 1, so nothing is appended.
  EXPECT_EQ(gen[GEN_LAST_MENUITEM], 3);
}

TEST_F(MenuFileTest, TheFirstGapInPositionsIsLogged) {
  gen[GEN_LAST_MENUITEM] = 4;
  write_file(files.menus_file, menu_record("M", {}));
  write_file(files.menuitem_file,
             records({item_record({1, "three", 3}), item_record({1, "zero", 0}), item_record({1, "one", 1}),
                      item_record({1, "bad", -1}), item_record({1, "one again", 1})}));
  MenuDef menu;
  LogCapture log;
  LoadMenuData(files, menu, 0);
  // A later record with a position already taken comes after the earlier item.
  EXPECT_EQ(captions_in_list(menu), (std::vector<std::string>{"bad", "zero", "one", "one again", "three"}));
  int gaps = 0;
  // Each comparison adds 1 for a line that reports a gap.
  for (const std::string& line : log.lines()) gaps += line.find("could not be found") != std::string::npos;
  EXPECT_EQ(gaps, 1);
  EXPECT_TRUE(log.contains("menu 0 item 2 could not be found in " + files.menuitem_file));
  EXPECT_TRUE(log.contains("LoadMenuItem: item record 3 has position -1"));
}

// Items sharing a position, or at one below 0, all survive a save: each gets
// a place of its own, so none is blanked out of the file.
TEST_F(MenuFileTest, ItemsSharingAPositionOrBelowZeroAreAllSavedBack) {
  gen[GEN_LAST_MENUITEM] = 4;
  write_file(files.menus_file, menu_record("M", {}));
  write_file(files.menuitem_file,
             records({item_record({1, "b", 1}), item_record({1, "a", 0}), item_record({1, "b too", 1}),
                      item_record({1, "below", -5}), item_record({1, "a too", 0})}));
  MenuDef menu;
  LoadMenuData(files, menu, 0);
  const std::vector<std::string> order = {"below", "a", "a too", "b", "b too"};
  EXPECT_EQ(captions_in_list(menu), order);
  // The menu owns all five records, so they are filled again from record 0 up in list order, and
  // the positions -5, 0, 0, 1, 1 become 0 to 4.
  SaveMenuData(files, menu, 0);
  Bytes file = read_file(files.menuitem_file);
  ASSERT_EQ(file.size(), 5u * 64);
  for (size_t r = 0; r < 5; ++r) {
    EXPECT_EQ(saved_item(file, r).member, 1) << r;
    EXPECT_EQ(saved_item(file, r).caption, order[r]) << r;
    EXPECT_EQ(saved_item(file, r).position, static_cast<int>(r)) << r;
  }
  MenuDef back;
  // With distinct positions, a second load gives the same order without relying on ties.
  LoadMenuData(files, back, 0);
  EXPECT_EQ(captions_in_list(back), order);
}

TEST_F(MenuFileTest, AFarPositionLogsTwoLinesNotOnePerGap) {
  gen[GEN_LAST_MENUITEM] = 0;
  write_file(files.menus_file, menu_record("M", {}));
  write_file(files.menuitem_file, records({item_record({1, "far", 32767})}));
  MenuDef menu;
  LogCapture log;
  LoadMenuData(files, menu, 0);
  EXPECT_EQ(captions_in_list(menu), (std::vector<std::string>{"far"}));
  EXPECT_EQ(log.lines().size(), 2u);
  EXPECT_TRUE(log.contains("menu 0 item 0 could not be found in " + files.menuitem_file));
  // Positions 0 to 32766 are missing, 32767 in all. The first is named and the other 32766 are
  // summed up in one line.
  EXPECT_TRUE(log.contains("menu 0: 32766 more items could not be found"));
}

TEST_F(MenuFileTest, AMenuWithoutItemsLoadsEmptyAndQuietly) {
  gen[GEN_LAST_MENUITEM] = 1;
  write_file(files.menus_file, records({menu_record("A", {}), menu_record("B", {})}));
  write_file(files.menuitem_file, records({item_record({1, "of A", 0}), item_record({})}));
  MenuDef menu;
  LogCapture log;
  // Having no items is not a gap, so nothing is logged.
  LoadMenuData(files, menu, 1);
  EXPECT_EQ(menu.Name, "B");
  EXPECT_EQ(menu.ItemList.count, 0);
  EXPECT_EQ(menu.ItemList.first, nullptr);
  EXPECT_TRUE(menu.Items.empty());
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(MenuFileTest, TheItemCountFollowsTheFileLength) {
  Bytes items = records(std::vector<Bytes>(10, item_record({})));
  // This item is found only if the scan uses the corrected count, since record 9 is beyond the 3
  // stored in gen.
  put_word(items, 64 * 9, 1);  // the last whole record belongs to menu 0
  items.push_back(0x55);       // one stray byte does not make an eleventh record
  write_file(files.menus_file, menu_record("M", {}));
  write_file(files.menuitem_file, items);
  gen[GEN_LAST_MENUITEM] = 3;
  MenuDef menu;
  LogCapture log;
  LoadMenuData(files, menu, 0);
  // The file has 641 bytes, and 641 / 64 is 10 whole records, so the last one is 9. The length of
  // the file overrides gen, which is corrected too.
  EXPECT_TRUE(log.contains("menuitem.bin record count sanity check failed 3->9"));
  EXPECT_EQ(gen[GEN_LAST_MENUITEM], 9);
  EXPECT_EQ(menu.ItemList.count, 1);

  // A missing items file has no records at all.
  std::remove(files.menuitem_file.c_str());
  LoadMenuData(files, menu, 0);
  EXPECT_TRUE(log.contains("menuitem.bin record count sanity check failed 9->-1"));
  EXPECT_EQ(gen[GEN_LAST_MENUITEM], -1);
  EXPECT_EQ(menu.ItemList.count, 0);
}

TEST_F(MenuFileTest, MenuNumbersOutsideTheMenusClearTheMenu) {
  write_file(files.menus_file, records(std::vector<Bytes>(4, menu_record("Named", {1, 2, 3, 1}))));
  // Record 3 exists in the file, but gen allows only 0 to 2, so it is refused just like -1.
  for (int n : {-1, 3}) {
    MenuDef menu;
    menu.Name = "old";
    menu.Handle = 5;
    menu.MinChars = 4;
    menu.NoBox = -1;
    new_item(menu, "old item");
    // Fills Items as well, so that both the list and the display order have something to clear.
    SortMenuItems(menu);
    LogCapture log;
    LoadMenuData(files, menu, n);
    EXPECT_EQ(menu.Record, -1) << n;
    EXPECT_EQ(menu.Handle, 0) << n;
    EXPECT_EQ(menu.Name, "") << n;
    EXPECT_EQ(menu.MinChars, 0) << n;
    EXPECT_EQ(menu.NoBox, 0) << n;
    EXPECT_EQ(menu.ItemList.count, 0) << n;
    EXPECT_TRUE(menu.Items.empty()) << n;
    EXPECT_TRUE(log.lines().empty()) << n;
  }
  // A record past the end of a present file reads as zeros.
  gen[GEN_LAST_MENU] = 9;
  MenuDef menu;
  LoadMenuData(files, menu, 9);
  // 9 is within the bound, so the menu keeps its number and is merely blank, unlike a refused
  // number, which gives -1.
  EXPECT_EQ(menu.Record, 9);
  EXPECT_EQ(menu.Name, "");
  EXPECT_EQ(menu.BoxStyle, 0);
}

TEST_F(MenuFileTest, SavingReusesTheFirstFreeRecordsThenAppends) {
  // Records 0..9: menu 1's old items at 7 and 9, record 2 already free.
  std::vector<Bytes> list;
  // Record 2 is free, 7 and 9 belong to menu 1, and the other seven belong to menu 0.
  for (int r = 0; r < 10; ++r) list.push_back(item_record({r == 2 ? 0 : (r == 7 || r == 9 ? 2 : 1), "r" + std::to_string(r), r}));
  write_file(files.menuitem_file, records(list));
  gen[GEN_LAST_MENUITEM] = 9;
  MenuDef menu;
  menu.Name = "Five";
  for (const char* c : {"a", "b", "c", "d", "e"}) new_item(menu, c);
  // The menu's old records are given up and count as free, so five items take 2, 7 and 9 in rising
  // order and then 10 and 11 are appended. gen moves from 9 to 11.
  SaveMenuData(files, menu, 1);

  Bytes file = read_file(files.menuitem_file);
  ASSERT_EQ(file.size(), 12u * 64);
  EXPECT_EQ(gen[GEN_LAST_MENUITEM], 11);
  const size_t used[] = {2, 7, 9, 10, 11};
  const char* captions[] = {"a", "b", "c", "d", "e"};
  for (int k = 0; k < 5; ++k) {
    SavedItem s = saved_item(file, used[k]);
    EXPECT_EQ(s.member, 2) << k;
    // Positions come from the order in the list, since these items were never given one.
    EXPECT_EQ(s.position, k) << k;
    EXPECT_EQ(s.caption, captions[k]) << k;
  }
  EXPECT_EQ(saved_item(file, 3).caption, "r3");  // other menus' items stay

  // Saved again with fewer items, the records left over become free.
  DeleteMenuItems(menu);
  new_item(menu, "only");
  // The single item takes record 2, the first free one. The other four are blanked, but the file
  // does not shrink and gen stays at 11.
  SaveMenuItems(files, menu, 1);
  file = read_file(files.menuitem_file);
  EXPECT_EQ(saved_item(file, 2).caption, "only");
  for (size_t r : {7, 9, 10, 11}) {
    EXPECT_EQ(saved_item(file, r).member, 0) << r;
    EXPECT_EQ(saved_item(file, r).caption, "") << r;
  }
  EXPECT_EQ(gen[GEN_LAST_MENUITEM], 11);

  MenuDef back;
  gen[GEN_LAST_MENU] = 1;
  LoadMenuData(files, back, 1);
  EXPECT_EQ(back.Name, "Five");
  EXPECT_EQ(captions_in_list(back), std::vector<std::string>{"only"});
}

TEST_F(MenuFileTest, BadRecordNumbersAreRefused) {
  write_file(files.menuitem_file, records({item_record({})}));
  LogCapture log;
  MenuDef menu;
  new_item(menu, "x");
  SaveMenuData(files, menu, -1);
  EXPECT_TRUE(log.contains("SaveMenuData: bad menu -1"));
  // The number is refused before the file is opened, so none is created.
  EXPECT_FALSE(file_present(files.menus_file));
  gen[GEN_LAST_MENUITEM] = -7;  // damaged: appending starts at record 0
  SaveMenuItems(files, menu, 0);
  EXPECT_TRUE(log.contains("SaveMenuItems: bad last item record -7"));
  // One item was written at record 0, which then becomes the last one.
  EXPECT_EQ(gen[GEN_LAST_MENUITEM], 0);
  EXPECT_EQ(saved_item(read_file(files.menuitem_file), 0).caption, "x");
}

TEST(MenuRecords, HiddenDisabledItemsSortLast) {
  MenuDef menu;
  MenuDefItem* a = new_item(menu, "a");
  MenuDefItem* b = new_item(menu, "b");
  new_item(menu, "c");
  MenuDefItem* d = new_item(menu, "d");
  a->HideIfDisabled = -1;
  a->Disabled = -1;
  b->Disabled = -1;        // disabled but shown
  d->HideIfDisabled = -1;  // hidable but enabled
  // Only "a" is both disabled and hidden when disabled, so it alone moves to the end. The others
  // keep their relative order, and the stored list is not touched.
  SortMenuItems(menu);
  EXPECT_EQ(captions_in_display(menu), (std::vector<std::string>{"b", "c", "d", "a"}));
  EXPECT_EQ(captions_in_list(menu), (std::vector<std::string>{"a", "b", "c", "d"}));
  DeleteMenuItems(menu);
  // After its items are deleted the menu must have no pointers left in Items.
  SortMenuItems(menu);
  EXPECT_TRUE(menu.Items.empty());
}

TEST(MenuRecords, FlagsPackIntoTheirBits) {
  MenuDef menu;
  menu.NoBox = -1;
  menu.CancelDisabled = -1;
  int bits[1] = {0x7FFF};  // cleared before packing
  MenuBitsToArray(menu, bits);
  // 16 + 32, bits 4 and 5. Old bits in the array must not leak into the result.
  EXPECT_EQ(bits[0], 48);
  // Bits 2 and 8. NoBox is still -1 from above, so the unpacking must also reset flags whose bit
  // is clear.
  bits[0] = 0x0104;
  MenuBitsFromArray(menu, bits);
  EXPECT_EQ(menu.AllowGameplay, -1);
  EXPECT_EQ(menu.AdvanceTextBoxWhenClosed, -1);
  EXPECT_EQ(menu.NoBox, 0);

  MenuDefItem item;
  item.CloseWhenSelected = -1;
  MenuItemBitsToArray(item, bits);
  // Bit 1 alone; the 0x0104 left in the array is gone.
  EXPECT_EQ(bits[0], 2);
  bits[0] = 1;
  MenuItemBitsFromArray(item, bits);
  EXPECT_EQ(item.HideIfDisabled, -1);
  EXPECT_EQ(item.CloseWhenSelected, 0);
}

TEST(MenuRecords, ClearingAnItemKeepsItsPlace) {
  MenuDef menu;
  MenuDefItem* item = new_item(menu, "gone");
  new_item(menu, "next");
  item->Handle = 4;
  item->Type = 2;
  item->Extra[1] = 9;
  item->CloseWhenSelected = -1;
  // Clears the item's content but not its Handle or its link in the list, so the chain to "next"
  // stays whole.
  ClearMenuItem(*item);
  EXPECT_EQ(item->Caption, "");
  EXPECT_EQ(item->Type, 0);
  EXPECT_EQ(item->Extra[1], 0);
  EXPECT_EQ(item->CloseWhenSelected, 0);
  EXPECT_EQ(item->Handle, 4);
  EXPECT_EQ(captions_in_list(menu), (std::vector<std::string>{"", "next"}));
}

TEST(MenuRecords, MenusMoveTheirItemsAlong) {
  std::vector<MenuDef> stack(1);
  new_item(stack[0], "kept");
  SortMenuItems(stack[0]);
  for (int i = 0; i < 20; ++i) stack.emplace_back();  // reallocates, moving stack[0]
  EXPECT_EQ(captions_in_list(stack[0]), std::vector<std::string>{"kept"});
  // The pointers in Items must still refer to the moved menu's items after the reallocation.
  EXPECT_EQ(stack[0].Items.at(0)->Caption, "kept");
  MenuDef other;
  new_item(other, "dropped");
  // The target's old item is dropped, and the source must end up empty, or two menus would own the
  // same item.
  other = std::move(stack[0]);
  EXPECT_EQ(captions_in_list(other), std::vector<std::string>{"kept"});
  EXPECT_EQ(stack[0].ItemList.count, 0);
}

}  // namespace
