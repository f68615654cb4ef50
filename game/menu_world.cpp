#include "game/menu_world.h"

#include "game/hero_movement.h"
#include "world/map_properties.h"
#include "game/npc_use.h"
#include "world/party.h"
#include "game/quit_prompt.h"
#include "world/tag_caches.h"
#include "game/textbox_show.h"
#include "world/textbox_state.h"
#include "game/tick.h"
#include "menus/menu_hooks.h"
#include "script/script_services.h"

void menu_world_install() {
  MenuHooks h = default_menu_hooks();
  h.map_allows_overview = [] { return gmap[GMAP_MENU_MAP] != 0; };
  h.map_allows_saving = [] { return gmap[GMAP_MENU_SAVE] != 0; };
  h.leader_position = [](int& x, int& y) {
    x = caterpillar_x[0];
    y = caterpillar_y[0];
  };
  h.embed_text_codes = [](std::string& text) { embed_text_codes(text, 0); };
  h.textbox_fully_shown = [] { return textbox_state.fully_shown != 0; };
  h.advance_textbox = advance_textbox;
  h.show_textbox = [](int box) { show_textbox(box); };
  h.check_party_dead = [] { dead_flag = party_all_dead(); };
  h.refresh_tags = [] {
    update_hero_tags();
    update_item_tags();
    update_npc_visibility();
  };
  h.quit_prompt = quit_prompt;
  h.load_game_later = [](int slot) { deferred_loadgame = slot + 1; };
  h.start_script = [](int id, bool newcall, const std::string& trigger) {
    return start_script(id, current_script_index + 1, newcall, trigger, 1) == 1;
  };
  h.set_script_arg = set_script_arg;
  h.script_error = Scripterr;
  set_menu_hooks(h);
}
