/*
 * Replaces the text box and quit prompt entries of the default menu hooks with the game's
 * functions.
 */
#include "game/menu_world.h"

#include "game/quit_prompt.h"
#include "game/textbox_show.h"
#include "menus/menu_hooks.h"

void menu_world_install() {
  MenuHooks h = default_menu_hooks();
  h.advance_textbox = advance_textbox;
  h.show_textbox = [](int box) { show_textbox(box); };
  h.quit_prompt = quit_prompt;
  set_menu_hooks(h);
}
