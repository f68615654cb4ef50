/*
 * Checks that the lump exists before reading it; a read that fails is as fatal as a missing file.
 */
#include "game/general_data_load.h"

#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "platform/platform.h"

void load_general_data() {
  std::string file = game_lump(".gen");
  if (!plat_is_file(file) || !gen_read_file(file)) fatal_error("general data missing from " + game_prefix);
}
