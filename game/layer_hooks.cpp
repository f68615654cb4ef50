#include "game/layer_hooks.h"

#include "battle/battle.h"
#include "battle/battle_display.h"
#include "game/script_timers.h"
#include "menus/menu_draw.h"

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

// The battle's item list: rows of three slots, first row 0.
static void battle_list_scrollbar(int cursor_row, int top_row, int last_row, int page_size, int x, int y, int w, int h,
                                  int page) {
  MenuState rows;
  rows.cursor = cursor_row;
  rows.top = top_row;
  rows.last = last_row;
  rows.size = page_size;
  draw_list_scrollbar(rows, {x, y, w, h}, 0, page);
}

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
  // battle -> menus: the battle's item list has the menus' scroll bar.
  set_list_scrollbar_drawer(battle_list_scrollbar);
  // battle -> game: the script timers run in the battle's ticks.
  set_battle_timer_tick(tick_script_timers_battle);
  // script -> commands: the command families perform each command node.
  set_command_performer(perform_command);
}
