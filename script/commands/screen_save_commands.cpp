// Shops, the items screen and the map overview, run to their end inside the
// command, and saving and loading games.
#include "script/commands/command_families.h"

#include "game/world/caterpillar.h"
#include "game/world/game_flags.h"
#include "game/world/party.h"
#include "game/world/walkabouts.h"
#include "data/general_data.h"
#include "gfx/screen_fades.h"
#include "menus/items_screen.h"
#include "menus/map_overview.h"
#include "menus/save_slot_menu.h"
#include "menus/saved_games.h"
#include "menus/shop_menu.h"
#include "script/script_services.h"

namespace {

// Runs shops, menus and saving directly inside the command, while loading is only requested: the
// slot goes into deferred_loadgame and the script is put into a wait. Scripts count save slots
// from 1 and save_sav_slot from 0, so the helpers convert between the two.
constexpr int SAVE_MODE = 0, LOAD_MODE = 1;
constexpr int SAVED_GAME_MARK = 3;  // the first word of a slot holding a game
constexpr int QUIT_TO_EXIT = 2;

int arg(int k) { return command_args[k]; }
bool valid_slot_number(int n) { return n >= 1 && n <= 32; }

void save_menu(int id) {
  // Adding one turns the menu's slot 0 into 1 and its -1 into 0, so a positive result means a
  // chosen slot.
  script_result = save_slot_menu(SAVE_MODE) + 1;
  // Command 155 saves whatever its argument; 170 saves only when the argument is not 0, and
  // otherwise just reports the choice.
  if (script_result > 0 && (id == 155 || arg(0) != 0)) save_sav_slot(script_result - 1);
}

void load_menu() {
  script_result = save_slot_menu(LOAD_MODE) + 1;
  if (arg(0) == 0) return;
  // After the added one, -1 stands for a menu result of -2, which is kept apart from the 0 that
  // does nothing.
  if (script_result == -1) {
    quit_flag = QUIT_TO_EXIT;
    begin_command_wait(0);
    fade_out(0, 0, 0);
  } else if (script_result > 0) {
    deferred_loadgame = script_result;
    begin_command_wait(0);
  }
}

}  // namespace

bool screen_save_commands(int id) {
  switch (id) {
    case 37:  // useshop
      if (arg(0) < 0 || arg(0) > gen[GEN_LAST_SHOP]) return true;
      shop_menu(arg(0), fade_in_pending, 0);
      reload_walkabout_sprites();
      return true;
    case 151: map_overview(caterpillar_x[0], caterpillar_y[0]); return true;  // showminimap
    case 153: deferred_textbox = items_menu(); return true;                   // itemsmenu
    case 155: case 170: save_menu(id); return true;                          // savemenu
    case 166:                                                                // saveinslot
      if (valid_slot_number(arg(0))) save_sav_slot(arg(0) - 1);
      return true;
    case 167: script_result = last_save_slot; return true;  // lastsaveslot
    case 174:                                               // loadfromslot
      // The range test comes first, so the slot's first word is read only for slots 1 to 32.
      if (!valid_slot_number(arg(0)) || save_slot_word(arg(0) - 1) != SAVED_GAME_MARK) return true;
      // Stays counted from 1, unlike the number given to save_sav_slot.
      deferred_loadgame = arg(0);
      begin_command_wait(0);
      return true;
    case 234: load_menu(); return true;
    default: return false;
  }
}
