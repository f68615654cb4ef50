// Stand-in until shops and inns are built: nothing is bought, an inn is always left.
#include "menus/menu_services.h"

void shop_menu(int, int&, int) {}
int inn_screen(int& choice, int, int&, int) {
  choice = 1;
  return 0;
}
