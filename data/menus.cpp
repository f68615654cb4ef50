/*
 * Keeps a menu's items in memory and turns its flags into bit words and back. The items hang in an
 * owning list through links inside the items themselves, while the display array only points at
 * the same objects. Freeing items, or changing which are hidden, therefore leaves that array out
 * of date until it is cleared or sorted again. Loading unpacks a flag word after reading it, and
 * saving packs one before writing it.
 */
#include "data/menus.h"

#include <cstddef>

#include "data/bitset.h"
#include "data/debug_log.h"

namespace {

// Measured once on a real object and then reused, so that every listinit here gets the same link
// offset.
int item_link_offset() {
  static const int offset = [] {
    MenuDefItem probe;
    return static_cast<int>(reinterpret_cast<char*>(&probe.Link) - reinterpret_cast<char*>(&probe));
  }();
  return offset;
}

void free_items(List& list) {
  void* p = list.first;
  while (p) {
    // The link lies inside the item, so the next pointer must be taken before the delete.
    void* next = list_link(list, p)->next;
    delete static_cast<MenuDefItem*>(p);
    p = next;
  }
  listinit(list, item_link_offset());
}

// The place in this table is the bit number: Translucent is bit 0, AdvanceTextBoxWhenClosed bit 8.
// Reordering it would change the meaning of stored menus.
constexpr int MenuDef::* kFlags[MENU_FLAGS] = {
    &MenuDef::Translucent,    &MenuDef::NoScrollbar,  &MenuDef::AllowGameplay,
    &MenuDef::SuspendPlayer,  &MenuDef::NoBox,        &MenuDef::CancelDisabled,
    &MenuDef::NoPlayerKeys,   &MenuDef::PreventMainMenu, &MenuDef::AdvanceTextBoxWhenClosed};

constexpr int MenuDef::* kStoredValues[] = {
    &MenuDef::BoxStyle, &MenuDef::TextColour, &MenuDef::MaxRows, &MenuDef::OffsetX,  &MenuDef::OffsetY,
    &MenuDef::AnchorX,  &MenuDef::AnchorY,    &MenuDef::Align,   &MenuDef::MinChars, &MenuDef::MaxChars,
    &MenuDef::Border};

constexpr int MenuDefItem::* kItemFlags[MENU_ITEM_FLAGS] = {&MenuDefItem::HideIfDisabled,
                                                            &MenuDefItem::CloseWhenSelected};

template <typename Record, size_t N>
void pack_flags(const char* routine, const Record& record, int Record::* const (&flags)[N], std::span<int> bits) {
  if (bits.empty()) {
    debug(std::string(routine) + ": no bit array");
    return;
  }
  bits[0] = 0;
  for (size_t b = 0; b < N; ++b) setbit(bits, 0, static_cast<int>(b), record.*flags[b]);
}

template <typename Record, size_t N>
void unpack_flags(const char* routine, Record& record, int Record::* const (&flags)[N], std::span<const int> bits) {
  if (bits.empty()) {
    debug(std::string(routine) + ": no bit array");
    return;
  }
  // A set bit becomes -1 and a clear one 0, whatever non-zero value was packed.
  for (size_t b = 0; b < N; ++b) record.*flags[b] = readbit(bits, 0, static_cast<int>(b)) ? -1 : 0;
}

}  // namespace

MenuItemList::MenuItemList() { listinit(*this, item_link_offset()); }

MenuItemList::~MenuItemList() { free_items(*this); }

// Only the list head is taken over; the items stay where they are. The source is made empty so
// that its destructor does not free them too.
MenuItemList::MenuItemList(MenuItemList&& other) noexcept : List(other) { listinit(other, item_link_offset()); }

MenuItemList& MenuItemList::operator=(MenuItemList&& other) noexcept {
  if (this != &other) {
    free_items(*this);
    static_cast<List&>(*this) = other;
    listinit(other, item_link_offset());
  }
  return *this;
}

void DeleteMenuItems(MenuDef& menu) {
  free_items(menu.ItemList);
  // These pointers now lead to freed items, so they must go as well.
  menu.Items.clear();
}

void ClearMenuData(MenuDef& menu) {
  menu.Record = -1;
  menu.Handle = 0;
  menu.Name.clear();
  for (auto field : kStoredValues) menu.*field = 0;
  for (auto flag : kFlags) menu.*flag = 0;
  DeleteMenuItems(menu);
}

void ClearMenuItem(MenuDefItem& item) {
  item.Caption.clear();
  item.Type = item.Subtype = 0;
  item.Tag1 = item.Tag2 = item.SetTag = item.ToggleTag = 0;
  for (int& e : item.Extra) e = 0;
  item.HideIfDisabled = item.CloseWhenSelected = 0;
}

void MenuBitsToArray(const MenuDef& menu, std::span<int> bits) { pack_flags("MenuBitsToArray", menu, kFlags, bits); }

void MenuBitsFromArray(MenuDef& menu, std::span<const int> bits) {
  unpack_flags("MenuBitsFromArray", menu, kFlags, bits);
}

void MenuItemBitsToArray(const MenuDefItem& item, std::span<int> bits) {
  pack_flags("MenuItemBitsToArray", item, kItemFlags, bits);
}

void MenuItemBitsFromArray(MenuDefItem& item, std::span<const int> bits) {
  unpack_flags("MenuItemBitsFromArray", item, kItemFlags, bits);
}

void SortMenuItems(MenuDef& menu) {
  menu.Items.clear();
  // Hidden items go last so that the menu can show just the first run.
  for (bool hidden_pass : {false, true}) {
    for (void* p = menu.ItemList.first; p; p = list_link(menu.ItemList, p)->next) {
      MenuDefItem* item = static_cast<MenuDefItem*>(p);
      // With items A, B, C and only B hidden, the passes give A, C, B. An item that is disabled
      // but lacks HideIfDisabled keeps its place.
      bool hidden = item->HideIfDisabled && item->Disabled;
      if (hidden == hidden_pass) menu.Items.push_back(item);
    }
  }
}
