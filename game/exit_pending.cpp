// Stand-in until the working files and the exit sequence are built: there are
// no working files yet, so the program only stops its services.
#include <cstdlib>

#include "data/debug_log.h"
#include "game/exit.h"
#include "gfx/audio/audio.h"
#include "gfx/pages.h"

void exit_program(bool) {
  audio_shutdown();
  graphics_stop();
  end_debug_log();
  std::exit(0);
}
