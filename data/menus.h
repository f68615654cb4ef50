// Menu definitions of the package: "menus.bin", one record per menu, and
// "menuitem.bin", one pool of item records each naming its menu. Loading a menu
// with its items, saving it with reuse of free item records, clearing, the flag
// bit packing and the display order of the items.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/list.h"

class FileHandle;

constexpr int MENU_NAME_CHARS = 20;
constexpr int MENU_ITEM_CAPTION_CHARS = 38;
constexpr int MENU_FLAGS = 9;       // bits 0-8 of the menu's flag word
constexpr int MENU_ITEM_FLAGS = 2;  // bits 0-1 of the item's flag word
constexpr int MENU_ITEM_EXTRAS = 3;

// The two files a menu is read from and written to.
struct MenuFiles {
  std::string menus_file;     // "menus.bin"
  std::string menuitem_file;  // "menuitem.bin"
};

struct MenuDefItem {
  int Handle = 0;    // given by the menu stack
  int Disabled = 0;  // computed in play from the tag conditions
  std::string Caption;
  ListLink Link;  // in its menu's ItemList
  int Type = 0;   // 0 caption, 1 special screen, 2 sub-menu, 3 text box, 4 script
  int Subtype = 0;
  int Tag1 = 0, Tag2 = 0;  // tag conditions that must both hold
  int SetTag = 0, ToggleTag = 0;
  int Extra[MENU_ITEM_EXTRAS] = {};
  int HideIfDisabled = 0, CloseWhenSelected = 0;  // flag bits 0, 1
};

// A menu's ItemList: it owns the items linked in it and frees them when it
// ends; it moves but never copies.
struct MenuItemList : List {
  MenuItemList();
  ~MenuItemList();
  MenuItemList(MenuItemList&& other) noexcept;
  MenuItemList& operator=(MenuItemList&& other) noexcept;
  MenuItemList(const MenuItemList&) = delete;
  MenuItemList& operator=(const MenuItemList&) = delete;
};

// A new menu is all zero with an empty item list.
struct MenuDef {
  int Record = 0;  // the "menus.bin" record, -1 no menu
  int Handle = 0;  // given by the menu stack
  std::string Name;
  int BoxStyle = 0;
  int TextColour = 0;  // 0: UI colour 1
  int MaxRows = 0;     // 0: the default
  int EditFlag = 0;    // kept 0
  std::vector<MenuDefItem*> Items;  // ItemList's items in display order (SortMenuItems)
  MenuItemList ItemList;            // saved order
  // The flags, in bit order 0-8.
  int Translucent = 0;
  int NoScrollbar = 0;
  int AllowGameplay = 0;  // the game runs on while the menu is on top
  int SuspendPlayer = 0;  // the party cannot walk while the menu is on top
  int NoBox = 0;
  int CancelDisabled = 0;
  int NoPlayerKeys = 0;
  int PreventMainMenu = 0;
  int AdvanceTextBoxWhenClosed = 0;
  int BoxX = 0, BoxY = 0, BoxW = 0, BoxH = 0;  // laid out in play, never stored
  int OffsetX = 0, OffsetY = 0, AnchorX = 0, AnchorY = 0;
  int Align = 0, MinChars = 0, MaxChars = 0, Border = 0;
};

// Loads menu n with its items (none when skip_items). n outside 0..gen[80]
// clears the menu instead, silently; a missing "menus.bin" reads as a zeroed
// record (logged).
void LoadMenuData(const MenuFiles& files, MenuDef& menu, int n, bool skip_items = false);
// Appends the items of menu n to the item list in the order of their stored
// positions (items sharing a position in record order), then sorts. The record
// count follows the file's length when gen[81] disagrees (logged, gen[81]
// corrected); the first missing position is logged, and how many more.
void LoadMenuItems(const MenuFiles& files, MenuDef& menu, int n);
// An item read from "menuitem.bin" with the position its record gives it.
struct PlacedMenuItem {
  int position = 0;
  std::unique_ptr<MenuDefItem> item;
};
// Reads item record r into a new item added to `placed` with its stored
// position; a negative position is logged and the item dropped.
void LoadMenuItem(FileHandle& file, std::vector<PlacedMenuItem>& placed, int r);
// Writes menu n and then its items; a negative n is logged and nothing is written.
void SaveMenuData(const MenuFiles& files, const MenuDef& menu, int n);
// Frees menu n's item records, writes its items into the first free records and
// appends the rest (gen[81] grows); logged when the file cannot be written.
void SaveMenuItems(const MenuFiles& files, const MenuDef& menu, int n);
// Writes item record r as an item of menu number `menu` (-1: a free record) at `position`.
void SaveMenuItem(FileHandle& file, const MenuDefItem& item, int r, int menu, int position);
// Record -1, no name, stored values and flags 0, no items.
void ClearMenuData(MenuDef& menu);
// Frees every item; the item list and the display array are left empty.
void DeleteMenuItems(MenuDef& menu);
// Caption, values and flags 0; handle, disabled state and link kept.
void ClearMenuItem(MenuDefItem& item);
// The nine flags to and from bits 0-8 of bits[0] (cleared first when packing).
void MenuBitsToArray(const MenuDef& menu, std::span<int> bits);
void MenuBitsFromArray(MenuDef& menu, std::span<const int> bits);
// The item's two flags to and from bits 0-1 of bits[0] (cleared first when packing).
void MenuItemBitsToArray(const MenuDefItem& item, std::span<int> bits);
void MenuItemBitsFromArray(MenuDefItem& item, std::span<const int> bits);
// Rebuilds Items from ItemList: the shown items in list order, then the hidden
// ones (HideIfDisabled and Disabled) in list order.
void SortMenuItems(MenuDef& menu);
