#include "game/main.h"

#include <cstdlib>
#include <ctime>

#include "data/debug_log.h"
#include "data/temp_folder.h"
#include "data/util.h"
#include "game/command_line.h"
#include "game/game_state.h"
#include "gfx/backends/backend.h"
#include "platform/platform.h"
#include "game/exit.h"
#include "game/layer_hooks.h"
#include "game/package_loop.h"
#include "gfx/audio/audio.h"
#include "gfx/input.h"
#include "gfx/pages.h"
#include "data/documents.h"
#include "slices/slice.h"

std::string game_version_banner() { return "rpgplayer game player, version 1.0"; }

std::string date_time_text() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%m-%d-%Y %H:%M:%S", &local);
  return buf;
}

// Esc on the fatal-error screen: the game's sprites go back to the caches
// before graphics stop empty them, then the working files go.
static void fatal_exit_cleanup() {
  release_game_resources();
  remove_working_files_and_folders();
}

int game_main(int argc, char** argv) {
  plat_catch_stop_signals();
  backend_table_init();
  archive_debug_log();
  debug_minor(game_version_banner());
  debug_minor(date_time_text());
  random_seed_from_clock();
  start_folder = plat_current_folder();
  parse_command_line(argc, argv);
  find_documents_folder();
  temp_folder = find_temp_folder();
  set_fatal_exit_cleanup(fatal_exit_cleanup);
  set_fatal_exit_hook(end_program);
  // Ends that bypass exit_program (a start-up error after this point) leave nothing behind either.
  static bool removal_at_exit = std::atexit(remove_working_files_and_folders) == 0;  // once per process
  (void)removal_at_exit;
  layer_hooks_install();
  graphics_start();
  audio_open();
  music_volume = song_getvolume();
  game_state_reset_all();
  SetupSliceModule();
  package_loop_init(argc > 0 ? argv[0] : "");
  package_loop();
}
