#include "game/exit.h"

#include <cstdlib>

#include "data/debug_log.h"
#include "data/game_paths.h"
#include "game/game_state.h"
#include "gfx/screen_fades.h"
#include "data/temp_folder.h"
#include "data/tilemap.h"
#include "data/wordstack.h"
#include "game/world/working_files.h"
#include "gfx/audio/audio.h"
#include "gfx/pages.h"
#include "platform/platform.h"

void remove_working_files_and_folders() {
  delete_working_files_in(working_folder, temp_folder, package_is_folder);
  if (!temp_folder.empty()) {
    plat_remove_dir(plat_path_join(temp_folder, "playing.tmp"));
    plat_remove_dir(temp_folder);
  }
  if (!package_is_folder && !working_folder.empty()) plat_remove_dir(working_folder);
}

// The window can close in the middle of a game: what the game holds goes back
// to the caches before they are emptied, so nothing is left behind.
void release_game_resources() { game_state_reset_all(); }

void exit_program(bool fade, int status) {
  if (fade) fade_out(0, 0, 0);
  foemap_close();
  release_game_resources();
  wordstack_free();
  audio_shutdown();
  remove_working_files_and_folders();
  graphics_stop();
  end_debug_log();
  end_program(status);
}
