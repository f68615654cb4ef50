// The demo's menus: the main menu (record 0), the built-in default main menu
// as the upgrade gives a package without menus; and the gift menu (record 1),
// which a script opens to show the money and potions it counted into globals 3
// and 4.
#include "data/general_data.h"
#include "data/menus.h"
#include "menus/menu_defs.h"
#include "platform/platform.h"
#include "tools/make_demo.h"

bool make_demo_menus(Demo& d) {
  MenuDef menu;
  create_default_main_menu(menu);
  MenuFiles files{plat_path_join(d.out_folder, "menus.bin"), plat_path_join(d.out_folder, "menuitem.bin")};
  gen[GEN_LAST_MENUITEM] = -1;  // no item records yet: saving appends them
  SaveMenuData(files, menu, 0);
  MenuDef gift;
  ClearMenuData(gift);
  gift.Name = "Gift";
  append_menu_item(gift, "Gold: ${V3}", MI_CAPTION, 0);
  append_menu_item(gift, "Potions: ${V4}", MI_CAPTION, 0);
  SaveMenuData(files, gift, 1);
  DeleteMenuItems(gift);
  d.lumps.push_back("menus.bin");
  d.lumps.push_back("menuitem.bin");
  d.gen[GEN_LAST_MENU] = 1;
  d.gen[GEN_LAST_MENUITEM] = gen[GEN_LAST_MENUITEM];
  return plat_is_file(files.menus_file) && gen[GEN_LAST_MENUITEM] >= 0;
}
