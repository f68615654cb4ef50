#include "menus/menu_hooks.h"

#include "data/debug_log.h"

MenuHooks default_menu_hooks() {
  MenuHooks h;
  h.embed_text_codes = [](std::string&) {};
  h.advance_textbox = [] {};
  h.show_textbox = [](int) {};
  h.quit_prompt = [] {};
  h.load_game_later = [](int) {};
  h.start_script = [](int, bool, const std::string&) { return false; };
  h.set_script_arg = [](int, int) {};
  h.script_error = [](const std::string& message, int) { debug(message); };
  return h;
}

MenuHooks menu_hooks = default_menu_hooks();

void set_menu_hooks(const MenuHooks& hooks) { menu_hooks = hooks; }
