#include "game/new_game_reset.h"

#include <algorithm>
#include <cstring>

#include "data/general_data.h"
#include "data/npcs.h"
#include "data/tags.h"
#include "game/map_states.h"
#include "gfx/boxes.h"
#include "menus/menu_stack.h"
#include "menus/shop_stock.h"
#include "script/script_instances.h"
#include "script/script_services.h"
#include "script/script_variables.h"
#include "slices/slice.h"
#include "game/world/caterpillar.h"
#include "game/world/current_map.h"
#include "game/world/inventory.h"
#include "game/world/money.h"
#include "game/world/party.h"
#include "game/world/textbox_state.h"
#include "game/world/timers.h"
#include "game/world/vehicle_state.h"
#include "game/world/walkabouts.h"
#include "game/world/walls.h"

namespace {

constexpr int RESET_TAG_WORDS = 127;  // tag words 0-126, as a saved game holds them
constexpr int PLOTSTRING_COLOUR = 15;

template <typename IntArray>
void zero(IntArray& a) {
  std::memset(&a, 0, sizeof a);
}

void clear_party() {
  zero(party_slots);
  zero(hero_stats);
  zero(battle_menus);
  zero(spell_lists);
  zero(level_mp);
  zero(hero_exp);
  for (std::string& name : hero_names) name.clear();
}

void clear_plotstrings() {
  for (PlotString& s : plotstrings) {
    s = PlotString{};
    s.colour = PLOTSTRING_COLOUR;
  }
}

}  // namespace

void reset_game_state(std::string& status_text) {
  current_map.map = 0;
  caterpillar_x[0] = caterpillar_y[0] = caterpillar_dir[0] = 0;
  current_map.battle_counter = 0;
  camera = MapCamera{};
  gold = 0;
  status_text.clear();
  reload_general_data();
  std::fill(std::begin(npc_instances), std::end(npc_instances), NPCInstance{});
  std::fill_n(tag_bits, RESET_TAG_WORDS, 0);
  clear_party();
  ClearInventory();
  zero(hero_equipment);
  shop_stock_reset();  // each shop's stock is taken again from its record
  zero(hero_locks);
  zero(script_globals);
  clear_vehicle_state(vehicle_state);
  // The box goes before the menus: closing a menu that advances the box must
  // not carry the old game into a battle or a door.
  clear_textbox();
  textbox_state.shown = textbox_state.fully_shown = textbox_state.lines_shown = 0;
  clear_plotstrings();
  close_all_menus();
  purge_map_state_files();
  kill_all_scripts();
  walkabouts_reset();
  unload_box_borders();
  script_timers_reset();
  DestroyGameSlices(0);
  SetupGameSlices();
}
