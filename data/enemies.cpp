/*
 * Moves one enemy record at a time between a caller's array of words and either the package's lump
 * or the working copy in the temporary folder, as a flag chooses.
 */
#include "data/enemies.h"

#include <algorithm>
#include <string>

#include "data/debug_log.h"
#include "data/game_paths.h"
#include "data/general_data.h"
#include "data/records.h"
#include "data/temp_folder.h"

static std::string enemy_file(bool working_copy) {
  return working_copy ? temp_folder + "dt1.tmp" : game_lump(".dt1");
}

void loadenemydata(std::span<int> array, int n, bool from_working_copy) {
  // Zeroed before the range check, so a refused n leaves no earlier enemy's words behind.
  std::fill_n(array.begin(), std::min(array.size(), static_cast<size_t>(ENEMY_WORDS)), 0);
  if (n < 0 || n > gen[GEN_LAST_ENEMY]) {
    debug("loadenemydata: fail on record: " + std::to_string(n));
    return;
  }
  loadrecord_file(array, enemy_file(from_working_copy), ENEMY_WORDS, n, true);
}

void saveenemydata(std::span<const int> array, int n, bool to_working_copy) {
  storerecord_file(array, enemy_file(to_working_copy), ENEMY_WORDS, n);
}
