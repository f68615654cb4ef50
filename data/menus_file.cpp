// Reading and writing menus and their items in "menus.bin" and "menuitem.bin".
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

#include "data/binsize.h"
#include "data/debug_log.h"
#include "data/file_prims.h"
#include "data/general_data.h"
#include "data/menus.h"

namespace {

// Gen words count records as the number of the last one, a 16-bit value.
constexpr int64_t MAX_ITEM_RECORDS = 32768;

constexpr int MenuDef::* kStyleWords[] = {&MenuDef::BoxStyle, &MenuDef::TextColour, &MenuDef::MaxRows};
constexpr int MenuDef::* kLayoutWords[] = {&MenuDef::OffsetX, &MenuDef::OffsetY,  &MenuDef::AnchorX,
                                           &MenuDef::AnchorY, &MenuDef::Align,    &MenuDef::MinChars,
                                           &MenuDef::MaxChars, &MenuDef::Border};
constexpr int MenuDefItem::* kItemWords[] = {&MenuDefItem::Type, &MenuDefItem::Subtype, &MenuDefItem::Tag1,
                                             &MenuDefItem::Tag2, &MenuDefItem::SetTag,  &MenuDefItem::ToggleTag};

// The package's record size; a kind it does not record yet (the upgrade records
// it) is at the current size, which is what the upgrade then assumes too.
int record_size(int kind) {
  int size = getbinsize(kind);
  return size > 0 ? size : curbinsize(kind);
}

int64_t record_position(int r, int size) { return int64_t{r} * size + 1; }

// The Member word: menu number + 1, 0 for a free record.
int item_member(FileHandle& f, int r, int size) { return readword(f, record_position(r, size)); }

// Opens the file to save menu n into; false (logged) for a negative n or a file that cannot be written.
bool open_for_saving(const char* routine, int n, const std::string& file, FileHandle& f) {
  if (n < 0) {
    debug(std::string(routine) + ": bad menu " + std::to_string(n));
    return false;
  }
  if (f.open(file, FILE_READWRITE) != FILE_OK) {
    debug(std::string(routine) + ": cannot write " + file);
    return false;
  }
  return true;
}

MenuDefItem* next_item(const List& list, const MenuDefItem* item) {
  return static_cast<MenuDefItem*>(list_link(list, const_cast<MenuDefItem*>(item))->next);
}

}  // namespace

void LoadMenuData(const MenuFiles& files, MenuDef& menu, int n, bool skip_items) {
  if (n < 0 || n > gen[GEN_LAST_MENU]) {
    ClearMenuData(menu);
    return;
  }
  // A file that does not open reads as zeros.
  FileHandle f(files.menus_file, FILE_READ);
  if (!f.is_open()) debug("LoadMenuData: cannot read " + files.menus_file);
  f.seek(record_position(n, record_size(BINSIZE_MENUS)));
  menu.Name = readbytestring(f, MENU_NAME_CHARS);
  for (auto field : kStyleWords) menu.*field = readword(f, -1);
  const int bits[1] = {readword(f, -1)};
  MenuBitsFromArray(menu, bits);
  for (auto field : kLayoutWords) menu.*field = readword(f, -1);
  f.close();
  menu.Record = n;
  DeleteMenuItems(menu);
  if (!skip_items) LoadMenuItems(files, menu, n);
}

void LoadMenuItems(const MenuFiles& files, MenuDef& menu, int n) {
  // Menu -1 would take every free record for its own.
  if (n < 0) {
    debug("LoadMenuItems: bad menu " + std::to_string(n));
    return;
  }
  std::vector<PlacedMenuItem> placed;
  FileHandle f(files.menuitem_file, FILE_READ);
  const int size = record_size(BINSIZE_MENUITEM);
  int64_t count = std::min(static_cast<int64_t>(std::nearbyint(static_cast<double>(f.length()) / size)),
                           MAX_ITEM_RECORDS);
  int& last = gen[GEN_LAST_MENUITEM];
  if (count != int64_t{last} + 1) {
    debug("menuitem.bin record count sanity check failed " + std::to_string(last) + "->" +
          std::to_string(count - 1));
    last = static_cast<int>(count - 1);
  }
  for (int r = 0; r <= last; ++r)
    if (item_member(f, r, size) - 1 == n) LoadMenuItem(f, placed, r);
  f.close();
  // Items that share a position all stay, in record order: dropping one would
  // lose it from the file at the next save. The order is found by sorting, so a
  // far position costs nothing.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const PlacedMenuItem& a, const PlacedMenuItem& b) { return a.position < b.position; });
  // One line names the first gap; a package with one item at a far position
  // would otherwise write a line for each of thousands of gaps on every load.
  int64_t gaps = 0, next = 0;
  for (PlacedMenuItem& p : placed) {
    if (p.position > next) {
      if (gaps == 0)
        debug("menu " + std::to_string(n) + " item " + std::to_string(next) + " could not be found in " +
              files.menuitem_file);
      gaps += p.position - next;
    }
    next = std::max<int64_t>(next, int64_t{p.position} + 1);
    listinsertbefore(menu.ItemList, nullptr, p.item.release());
  }
  if (gaps > 1) debug("menu " + std::to_string(n) + ": " + std::to_string(gaps - 1) + " more items could not be found");
  SortMenuItems(menu);
}

void LoadMenuItem(FileHandle& file, std::vector<PlacedMenuItem>& placed, int r) {
  if (r < 0) {
    debug("LoadMenuItem: bad record " + std::to_string(r));
    return;
  }
  file.seek(record_position(r, record_size(BINSIZE_MENUITEM)) + 2);  // past the Member word
  auto item = std::make_unique<MenuDefItem>();
  item->Caption = readbytestring(file, MENU_ITEM_CAPTION_CHARS);
  int position = readword(file, -1);
  for (auto field : kItemWords) item.get()->*field = readword(file, -1);
  const int bits[1] = {readword(file, -1)};
  MenuItemBitsFromArray(*item, bits);
  for (int& e : item->Extra) e = readword(file, -1);
  // Kept, first in the menu: a dropped record would be freed by the next save.
  if (position < 0)
    debug("LoadMenuItem: item record " + std::to_string(r) + " has position " + std::to_string(position));
  placed.push_back({position, std::move(item)});
}

void SaveMenuData(const MenuFiles& files, const MenuDef& menu, int n) {
  FileHandle f;
  if (!open_for_saving("SaveMenuData", n, files.menus_file, f)) return;
  f.seek(record_position(n, record_size(BINSIZE_MENUS)));
  writebytestring(f, MENU_NAME_CHARS, menu.Name);
  for (auto field : kStyleWords) writeword(f, -1, menu.*field);
  int bits[1];
  MenuBitsToArray(menu, bits);
  writeword(f, -1, bits[0]);
  for (auto field : kLayoutWords) writeword(f, -1, menu.*field);
  f.close();
  SaveMenuItems(files, menu, n);
}

void SaveMenuItems(const MenuFiles& files, const MenuDef& menu, int n) {
  FileHandle f;
  if (!open_for_saving("SaveMenuItems", n, files.menuitem_file, f)) return;
  const int size = record_size(BINSIZE_MENUITEM);
  int& last = gen[GEN_LAST_MENUITEM];
  // Appending goes on from the last record: never from a negative one.
  if (last < -1) {
    debug("SaveMenuItems: bad last item record " + std::to_string(last));
    last = -1;
  }
  const MenuDefItem blank;
  for (int r = 0; r <= last; ++r)
    if (item_member(f, r, size) - 1 == n) SaveMenuItem(f, blank, r, -1, 0);
  const MenuDefItem* item = static_cast<const MenuDefItem*>(menu.ItemList.first);
  int position = 0;
  for (int r = 0; r <= last && item; ++r) {
    if (item_member(f, r, size) != 0) continue;
    SaveMenuItem(f, *item, r, n, position++);
    item = next_item(menu.ItemList, item);
  }
  for (; item; item = next_item(menu.ItemList, item)) SaveMenuItem(f, *item, ++last, n, position++);
}

void SaveMenuItem(FileHandle& file, const MenuDefItem& item, int r, int menu, int position) {
  if (r < 0) {
    debug("SaveMenuItem: bad record " + std::to_string(r));
    return;
  }
  file.seek(record_position(r, record_size(BINSIZE_MENUITEM)));
  writeword(file, -1, static_cast<int>((int64_t{menu} + 1) & 0xFFFF));
  writebytestring(file, MENU_ITEM_CAPTION_CHARS, item.Caption);
  writeword(file, -1, position);
  for (auto field : kItemWords) writeword(file, -1, item.*field);
  int bits[1];
  MenuItemBitsToArray(item, bits);
  writeword(file, -1, bits[0]);
  for (int e : item.Extra) writeword(file, -1, e);
}
