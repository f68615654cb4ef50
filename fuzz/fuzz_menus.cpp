// Menu records: "menus.bin" record n with its items from "menuitem.bin", at the
// record sizes "binsize.bin" gives and with the last menu and item numbers from
// gen; then the menu is saved back over both files, as the upgrade saves menus.
#include <algorithm>

#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/menus.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzReader in(data, size);
  int n = in.range(-2, 40);
  gen[GEN_LAST_MENU] = in.word();
  gen[GEN_LAST_MENUITEM] = in.word();
  int binsize_bytes = in.range(0, 16);
  fuzz_write(fuzz_working() + "/binsize.bin", in.take(static_cast<size_t>(binsize_bytes)));
  int menus_bytes = in.range(0, 4096);
  const MenuFiles files = {working_lump("menus.bin"), working_lump("menuitem.bin")};
  fuzz_write(files.menus_file, in.take(static_cast<size_t>(menus_bytes)));
  fuzz_write(files.menuitem_file, in.rest());
  MenuDef menu;
  LoadMenuData(files, menu, n);
  SortMenuItems(menu);
  SaveMenuData(files, menu, std::max(n, 0));
  gen[GEN_LAST_MENU] = 0;
  gen[GEN_LAST_MENUITEM] = 0;
  fuzz_end_input();
  return 0;
}
