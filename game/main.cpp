#include "game/main.h"

#include <ctime>

#include "data/debug_log.h"
#include "game/exit.h"
#include "game/game_state.h"
#include "gfx/audio/audio.h"
#include "gfx/pages.h"
#include "package/documents.h"

static const char* const GAME_VERSION_BANNER = "rpgplayer game player, version 1.0";

// The date as mm-dd-yyyy and the time as hh:mm:ss, in local time.
static std::string start_date_line() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%m-%d-%Y %H:%M:%S", &local);
  return buf;
}

int game_main(int, char**) {
  archive_debug_log();
  debug_minor(GAME_VERSION_BANNER);
  debug_minor(start_date_line());
  find_documents_folder();
  graphics_start();
  audio_open();
  music_volume = song_getvolume();
  game_state_allocate();

  debug("no game package to play");
  exit_program(false);
}
