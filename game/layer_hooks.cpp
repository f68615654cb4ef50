#include "game/layer_hooks.h"

#include "script/commands/command_families.h"
#include "game/exit.h"
#include "game/menu_world.h"
#include "game/script_world.h"
#include "gfx/input.h"
#include "gfx/notice_boxes.h"
#include "gfx/record_pages.h"
#include "script/plot_slices.h"
#include "script/script_args.h"
#include "data/debug_log.h"
#include "data/records.h"
#include "menus/menu_hooks.h"
#include "menus/menu_services.h"
#include "script/script_errors.h"
#include "script/script_commands.h"
#include "script/script_hooks.h"
#include "slices/slice.h"
#include "game/world/party.h"

// A closed window, a stop signal or a lost display: the orderly exit with that status.
static void end_on_request(int status) { exit_program(false, status); }

void layer_hooks_install() {
  // data -> gfx: the fatal-error screen draws, waits for its key and stops the program's devices.
  fatal_error_screen_install();
  // data -> gfx: the record buffer loads into and stores from video pages.
  record_pages_install();
  // gfx -> game: a closed window, a stop signal or a lost display end the program cleanly.
  set_stop_request_hook(end_on_request);
  // slices -> script: slice errors reach the running script; deleted slices leave its handle table.
  set_slice_error_hook(report_script_error);
  set_slice_table_release_hook(release_plot_slice);
  // world -> menus: a hero joining may be named on the naming screen.
  set_name_hero_hook(name_hero);
  // menus -> game: advancing and showing text boxes, the quit prompt.
  menu_world_install();
  // script -> game: the deferred text box, door, battle, teleport and NPC use.
  script_world_install();
  // script -> commands: the command families perform each command node.
  set_command_performer(perform_command);
}

void layer_hooks_remove() {
  set_fatal_error_screen(FatalErrorScreen{});
  set_record_page_hook(nullptr);
  set_stop_request_hook(nullptr);
  set_slice_error_hook(nullptr);
  set_slice_table_release_hook(nullptr);
  set_name_hero_hook(nullptr);
  set_menu_hooks(default_menu_hooks());
  set_script_hooks(default_script_hooks());
  set_command_performer(nullptr);
  set_scripterr_exit_hook(nullptr);
  set_scripterr_dialog_hook(nullptr);
}
