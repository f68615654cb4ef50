/*
 * Keeps menu records usable while they are open: scripts reach their fields by number, items are
 * added, removed and swapped, and captions are worked out for display. A menu holds its items
 * twice, in the linked ItemList and in the Items array that drawing and indexes use, so each
 * change to the list is followed by an update of the array. Hidden items are kept at the end of
 * Items, and init_menu_state relies on that when it turns the count of visible items into the
 * cursor's range. Menu names come through a cache, which falls back to the menu files.
 */
#include "menus/menu_defs.h"

#include <algorithm>
#include <array>

#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/names.h"
#include "data/string_cache.h"
#include "script/text_codes.h"

namespace {

// Fields 12.. of a menu; 15 (the flags) is packed apart.
constexpr int MENU_FIRST_FIELD = 12;
constexpr int MENU_FLAGS_FIELD = 15;
// Entry i is field 12 + i, so the order here is the numbering scripts use and must not change. The
// null entry holds the place of the flags: without it, field 16 (OffsetX) would move down to 15.
constexpr int MenuDef::* kMenuFields[] = {
    &MenuDef::BoxStyle, &MenuDef::TextColour, &MenuDef::MaxRows, nullptr,          &MenuDef::OffsetX,
    &MenuDef::OffsetY,  &MenuDef::AnchorX,    &MenuDef::AnchorY, &MenuDef::Align,  &MenuDef::MinChars,
    &MenuDef::MaxChars, &MenuDef::Border};

// Fields 22.. of an item; 28 (the flags) is packed apart.
constexpr int ITEM_FIRST_FIELD = 22;
constexpr int ITEM_FLAGS_FIELD = 28;
// Works like the menu table, starting at 22. The extras follow directly at 29 and are reached by
// index instead.
constexpr int MenuDefItem::* kItemFields[] = {&MenuDefItem::Type,   &MenuDefItem::Subtype,   &MenuDefItem::Tag1,
                                              &MenuDefItem::Tag2,   &MenuDefItem::SetTag,    &MenuDefItem::ToggleTag,
                                              nullptr};
constexpr int ITEM_EXTRA_FIELD = 29;

constexpr int DEFAULT_MENU_ROWS = 18;
constexpr int SPECIAL_CAPTION_CHARS = 10;

// Null for a number outside the table and for the flags' place. Callers therefore handle the flags
// before they look here, and log any other null.
int MenuDef::* menu_field(int n) {
  int i = n - MENU_FIRST_FIELD;
  if (i < 0 || i >= static_cast<int>(std::size(kMenuFields))) return nullptr;
  return kMenuFields[i];
}

int MenuDefItem::* item_field(int n) {
  int i = n - ITEM_FIRST_FIELD;
  if (i < 0 || i >= static_cast<int>(std::size(kItemFields))) return nullptr;
  return kItemFields[i];
}

bool item_extra(int n) { return n >= ITEM_EXTRA_FIELD && n < ITEM_EXTRA_FIELD + MENU_ITEM_EXTRAS; }

void bad_offset(const char* routine, int n) {
  debug(std::string(routine) + ": " + std::to_string(n) + " is an invalid integer offset");
}

// Logs the bad index under the caller's name, so callers just return.
bool valid_index(const char* routine, const MenuDef& menu, int index) {
  if (index >= 0 && index < static_cast<int>(menu.Items.size())) return true;
  debug(std::string(routine) + ": invalid item index " + std::to_string(index));
  return false;
}

// Header element and 32 slots, keyed by menu number, for the current game.
std::array<StringCacheEntry, 33> empty_name_cache() {
  std::array<StringCacheEntry, 33> cache;
  // Starts at 1 because element 0 is the header, not a slot.
  for (size_t i = 1; i < cache.size(); ++i) cache[i].id = STRINGCACHE_EMPTY;
  return cache;
}
std::array<StringCacheEntry, 33> menu_name_cache = empty_name_cache();

}  // namespace

MenuFiles menu_files() { return {working_lump("menus.bin"), working_lump("menuitem.bin")}; }

int read_menu_int(const MenuDef& menu, int n) {
  if (n == MENU_FLAGS_FIELD) {
    int bits[1];
    MenuBitsToArray(menu, bits);
    return bits[0];
  }
  if (int MenuDef::* f = menu_field(n)) return menu.*f;
  bad_offset("read_menu_int", n);
  return 0;
}

// Stores any value unchecked. Limits are applied where the fields are used, as in init_menu_state
// and the layout of the box.
void write_menu_int(MenuDef& menu, int n, int value) {
  if (n == MENU_FLAGS_FIELD) {
    const int bits[1] = {value};
    MenuBitsFromArray(menu, bits);
  } else if (int MenuDef::* f = menu_field(n)) {
    menu.*f = value;
  } else {
    bad_offset("write_menu_int", n);
  }
}

// The flags are packed from separate members on each read, so the result is a copy: changing a
// flag means writing the whole value back.
int read_menu_item_int(const MenuDefItem& item, int n) {
  if (n == ITEM_FLAGS_FIELD) {
    int bits[1];
    MenuItemBitsToArray(item, bits);
    return bits[0];
  }
  if (int MenuDefItem::* f = item_field(n)) return item.*f;
  if (item_extra(n)) return item.Extra[n - ITEM_EXTRA_FIELD];
  bad_offset("read_menu_item_int", n);
  return 0;
}

void write_menu_item_int(MenuDefItem& item, int n, int value) {
  if (n == ITEM_FLAGS_FIELD) {
    const int bits[1] = {value};
    MenuItemBitsFromArray(item, bits);
  } else if (int MenuDefItem::* f = item_field(n)) {
    item.*f = value;
  } else if (item_extra(n)) {
    item.Extra[n - ITEM_EXTRA_FIELD] = value;
  } else {
    bad_offset("write_menu_item_int", n);
  }
}

bool menu_item_hidden(const MenuDefItem& item) { return item.Disabled && item.HideIfDisabled; }

int count_visible_menu_items(const MenuDef& menu) {
  int n = 0;
  for (const MenuDefItem* item : menu.Items)
    if (!menu_item_hidden(*item)) ++n;
  return n;
}

// The list owns the new item. The result is the count minus 1, which is not always the item's
// index: after A, B and a hidden C, the new item goes in at index 2 while 3 is returned.
int append_menu_item(MenuDef& menu, const std::string& caption, int type, int subtype) {
  auto* item = new MenuDefItem;
  item->Caption = caption;
  item->Type = type;
  item->Subtype = subtype;
  listinsertbefore(menu.ItemList, nullptr, item);
  // A new item is shown, so it goes before the trailing run of hidden ones.
  auto at = menu.Items.end();
  while (at != menu.Items.begin() && menu_item_hidden(**(at - 1))) --at;
  menu.Items.insert(at, item);
  return static_cast<int>(menu.Items.size()) - 1;
}

// The item is unlinked before it is freed. Until SortMenuItems has run, Items still holds the
// freed pointer, so nothing may read it in between. A null item changes nothing.
void delete_menu_item(MenuDef& menu, MenuDefItem* item) {
  if (!item) return;
  listremove(menu.ItemList, item);
  delete item;
  SortMenuItems(menu);
}

void remove_menu_item(MenuDef& menu, int index) {
  if (!valid_index("remove_menu_item", menu, index)) return;
  delete_menu_item(menu, menu.Items[static_cast<size_t>(index)]);
}

void swap_menu_items(MenuDef& menu_a, int index_a, MenuDef& menu_b, int index_b) {
  // Both indexes are checked before anything moves, so a bad one leaves both menus as they were.
  if (!valid_index("swap_menu_items", menu_a, index_a) || !valid_index("swap_menu_items", menu_b, index_b)) return;
  listswap(menu_a.ItemList, menu_a.Items[static_cast<size_t>(index_a)], menu_b.ItemList,
           menu_b.Items[static_cast<size_t>(index_b)]);
  SortMenuItems(menu_a);
  SortMenuItems(menu_b);
}

// Keeps the old cursor and top where they still fit. With 25 visible items and MaxRows 10, last is
// 24, size 9, and top at most 15.
void init_menu_state(MenuState& state, MenuDef& menu) {
  state.first = 0;
  state.last = count_visible_menu_items(menu) - 1;
  state.size = (menu.MaxRows > 0 ? menu.MaxRows : DEFAULT_MENU_ROWS) - 1;
  // Not std::clamp, because an empty menu has last -1 below first 0, which clamp does not allow.
  // This order of min and max then gives cursor -1, meaning none.
  state.cursor = std::min(std::max(state.cursor, state.first), state.last);
  state.top = std::clamp(state.top, 0, std::max(state.last - state.size, 0));
}

std::string special_screen_caption(int code) {
  auto text = [](int n, const char* fallback) { return read_global_string(n, fallback, SPECIAL_CAPTION_CHARS); };
  switch (code) {
    case SPECIAL_ITEMS: return text(60, "Items");
    case SPECIAL_SPELLS: return text(61, "Spells");
    case SPECIAL_STATUS: return text(62, "Status");
    case SPECIAL_EQUIP: return text(63, "Equip");
    case SPECIAL_ORDER: return text(64, "Order");
    case SPECIAL_TEAM: return text(65, "Team");
    case SPECIAL_ORDER_OR_TEAM:
      // One option bit decides whether this item reads as the team screen or the order screen.
      return (gen[GEN_OPTION_BITS] >> OPT_TEAM_NOT_ORDER) & 1 ? text(65, "Team") : text(64, "Order");
    case SPECIAL_MAP:
    case SPECIAL_MAP_ALWAYS: return text(68, "Map");
    case SPECIAL_SAVE:
    case SPECIAL_SAVE_ALWAYS: return text(66, "Save");
    case SPECIAL_LOAD: return "Load";
    case SPECIAL_QUIT: return text(67, "Quit");
    case SPECIAL_VOLUME: return text(69, "Volume");
    default: return "";
  }
}

// Works on a copy, so the stored caption stays empty or keeps its codes. The default is filled in
// first, then codes are expanded, and the cut comes last so that it measures the text as shown.
std::string menu_item_caption(const MenuDefItem& item, const MenuDef& menu) {
  std::string caption = item.Caption;
  if (caption.empty()) {
    switch (item.Type) {
      case MI_SPECIAL: caption = special_screen_caption(item.Subtype); break;
      case MI_SUBMENU:
        caption = get_menu_name(item.Subtype);
        // A submenu without a name still gets a readable caption, such as "Menu 3".
        if (caption.empty()) caption = "Menu " + std::to_string(item.Subtype);
        break;
      case MI_TEXTBOX: caption = "Text Box " + std::to_string(item.Subtype); break;
      case MI_SCRIPT: caption = script_name(item.Subtype); break;
      default: break;
    }
  }
  embed_text_codes(caption, 0);
  if (menu.MaxChars > 0 && static_cast<int>(caption.size()) > menu.MaxChars) {
    size_t keep = static_cast<size_t>(menu.MaxChars);
    // Right-aligned menus keep the end of the text, others the start: "Equipment" cut to 5 gives
    // "pment" or "Equip".
    caption = menu.Align == 1 ? caption.substr(caption.size() - keep) : caption.substr(0, keep);
  }
  return caption;
}

// The captions are left empty, so menu_item_caption supplies the defaults at display time and
// follows changes to the global strings.
void create_default_main_menu(MenuDef& menu) {
  ClearMenuData(menu);
  for (int code : {SPECIAL_ITEMS, SPECIAL_SPELLS, SPECIAL_STATUS, SPECIAL_EQUIP, SPECIAL_ORDER_OR_TEAM, SPECIAL_MAP,
                   SPECIAL_SAVE, SPECIAL_QUIT, SPECIAL_VOLUME}) {
    append_menu_item(menu, "", MI_SPECIAL, code);
    // The item just appended is the last in the list. The map and save items vanish when disabled,
    // while the others stay visible in the disabled colour.
    if (code == SPECIAL_MAP || code == SPECIAL_SAVE)
      static_cast<MenuDefItem*>(menu.ItemList.last)->HideIfDisabled = -1;
  }
  menu.Translucent = -1;
  menu.MinChars = 14;
}

std::string get_menu_name(int n) {
  // An empty result counts as a miss, which is why empty names are not stored below. A menu
  // without a name is loaded again on each call.
  std::string name = stringcacheget(menu_name_cache, n, game_prefix);
  if (!name.empty()) return name;
  MenuDef menu;
  LoadMenuData(menu_files(), menu, n, true);
  if (!menu.Name.empty()) stringcacheput(menu_name_cache, n, menu.Name);
  return menu.Name;
}

void menu_names_reset() { menu_name_cache = empty_name_cache(); }
