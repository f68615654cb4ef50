#include "game/menu_world.h"

#include "game/quit_prompt.h"
#include "game/textbox_show.h"
#include "menus/menu_hooks.h"
#include "script/script_services.h"

void menu_world_install() {
  MenuHooks h = default_menu_hooks();
  h.embed_text_codes = [](std::string& text) { embed_text_codes(text, 0); };
  h.advance_textbox = advance_textbox;
  h.show_textbox = [](int box) { show_textbox(box); };
  h.quit_prompt = quit_prompt;
  h.load_game_later = [](int slot) { deferred_loadgame = slot + 1; };
  h.start_script = [](int id, bool newcall, const std::string& trigger) {
    return start_script(id, current_script_index + 1, newcall, trigger, 1) == 1;
  };
  h.set_script_arg = set_script_arg;
  h.script_error = Scripterr;
  set_menu_hooks(h);
}
