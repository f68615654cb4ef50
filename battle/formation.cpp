/*
 * Reads one formation record into the caller's array, which is cleared first so that a refused
 * index leaves no enemies.
 */
#include "battle/formation.h"

#include <algorithm>
#include <span>
#include <string>

#include "data/debug_log.h"
#include "data/records.h"
#include "data/temp_folder.h"

void load_formation(int n, int* formation) {
  std::fill_n(formation, FORMATION_INTS, 0);
  if (n < 0) {
    debug("load_formation: bad formation " + std::to_string(n));
    return;
  }
  // Names the destination, so it has to precede the load.
  record_buffer_setup(std::span<int>(formation, FORMATION_WORDS), FORMATION_BYTES, -1);
  record_buffer_load(temp_folder + "for.tmp", n, 0);
}
