/*
 * Starts the hooks as empty functions, so calls made before installation simply return.
 */
#include "menus/menu_hooks.h"

MenuHooks default_menu_hooks() {
  MenuHooks h;
  h.advance_textbox = [] {};
  h.show_textbox = [](int) {};
  h.quit_prompt = [] {};
  return h;
}

MenuHooks menu_hooks = default_menu_hooks();

void set_menu_hooks(const MenuHooks& hooks) { menu_hooks = hooks; }
