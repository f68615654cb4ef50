#include "game/main.h"

#include "data/debug_log.h"

int game_main(int, char**) {
  archive_debug_log();
  debug_minor("game starting");
  end_debug_log();
  return 0;
}
